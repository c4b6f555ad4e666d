/*
 * Tests how publishing options are checked, put in their normal form and stored. SetOptions takes
 * a list of key and text pairs, returns an OptionProblem for each refused value and leaves that
 * option unchanged. OptionTextsOf reads each option's current text back, and CheckOptions must
 * find nothing wrong afterwards. The tests cover one value of each kind, several values at once,
 * how a mail address and a link clear each other, and the round trip through the sixteen lines of
 * an options file, including a file that ends early.
 */
#include "options/publishing_options.h"
#include "project/options_file.h"

#include <QTest>

using namespace kovra;

// Registering both enums lets QTest keep them in data columns and QFETCH read them back.
Q_DECLARE_METATYPE(kovra::OptionKey)
Q_DECLARE_METATYPE(kovra::OptionFault)

namespace {

// Searches the key and text pairs from OptionTextsOf in order and returns the text of the first
// match, or an empty string when the key has no entry.
QString TextOf(const PublishingOptions& options, OptionKey key)
{
    for (const auto& [k, text] : OptionTextsOf(options)) {
        if (k == key)
            return text;
    }
    return {};
}

// Faults are stored in the column as int, so this value, outside the OptionFault values, marks
// rows that expect no problem.
constexpr int Taken = -1; // in the fault column: no fault, the value is taken

} // namespace

class TestPublishingOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One value of each kind as it arrives from a flag, an options file line or a window field:
    // taken in its normal form, or refused with the reason while the option keeps its value.
    void oneValue_data()
    {
        QTest::addColumn<OptionKey>("key");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("taken"); // the option's text afterwards
        QTest::addColumn<int>("fault");     // an OptionFault, or Taken
        // A taken row expects the text in its normal form and an empty problem list.
        const auto taken = [](const char* label, OptionKey key, const QString& given,
                              const QString& normal) {
            QTest::newRow(label) << key << given << normal << Taken;
        };
        const auto refused = [](const char* label, OptionKey key, const QString& given,
                                OptionFault fault) {
            // A fresh PublishingOptions gives the default text, which a refused value must leave
            // in place.
            PublishingOptions start;
            QTest::newRow(label) << key << given << TextOf(start, key) << int(fault);
        };
        using K = OptionKey;
        using F = OptionFault;

        // Blanks around a whole number are trimmed; 100000 is taken and 100001 is refused.
        taken("lines", K::LinesPerPage, " 12 ", "12");
        taken("lines at the bound", K::LinesPerPage, "100000", "100000");
        // Zero, a fraction, a sign, trailing characters and an empty text all get the same fault.
        refused("lines zero", K::LinesPerPage, "0", F::NotLinesPerPage);
        refused("lines above the bound", K::LinesPerPage, "100001", F::NotLinesPerPage);
        refused("lines with a fraction", K::LinesPerPage, "12.5", F::NotLinesPerPage);
        refused("lines negative", K::LinesPerPage, "-3", F::NotLinesPerPage);
        refused("lines with markup", K::LinesPerPage, "4<script>", F::NotLinesPerPage);
        refused("lines empty", K::LinesPerPage, "", F::NotLinesPerPage);

        taken("font", K::FontSize, " 15 ", "15");
        // Unlike the line count, a font size may have a fraction; 1001 is refused.
        taken("font with a fraction", K::FontSize, "12.5", "12.5");
        refused("font zero", K::FontSize, "0", F::NotAFontSize);
        refused("font above the bound", K::FontSize, "1001", F::NotAFontSize);
        refused("font with a unit", K::FontSize, "12px", F::NotAFontSize);
        refused("font closing the style", K::FontSize, "12;}</style><script>alert(1)</script>",
                F::NotAFontSize);
        refused("font with a declaration", K::FontSize, "12;color:red", F::NotAFontSize);

        // The percent sign is added when missing, and blanks around the number or before the sign
        // are dropped; 0 and 150 are refused, 100 is taken.
        taken("width gets its percent sign", K::PageWidth, "70", "70%");
        taken("width with blanks", K::PageWidth, " 60 % ", "60%");
        taken("width whole page", K::PageWidth, "100%", "100%");
        refused("width zero", K::PageWidth, "0%", F::NotAPageWidth);
        refused("width above the page", K::PageWidth, "150", F::NotAPageWidth);
        refused("width only the sign", K::PageWidth, "%", F::NotAPageWidth);
        refused("width in pixels", K::PageWidth, "800px", F::NotAPageWidth);
        refused("width leaving the attribute", K::PageWidth, "80%' onmouseover='alert(1)",
                F::NotAPageWidth);

        // Any case is taken and stored with a capital first letter and a lower-case rest.
        taken("alignment in any case", K::Alignment, "center", "Center");
        taken("alignment with blanks", K::Alignment, " JUSTIFY ", "Justify");
        refused("alignment unknown", K::Alignment, "middle", F::NotAnAlignment);
        refused("alignment closing the style", K::Alignment, "left;}</style><script>",
                F::NotAnAlignment);

        // Six hex digits, with or without '#', are stored with '#' and in upper case; a name, five
        // digits or anything after the digits is refused.
        taken("colour", K::TextColor, "#112233", "#112233");
        taken("colour without sign, lower case", K::BackColor, "ffeedd", "#FFEEDD");
        refused("colour by name", K::TextColor, "red", F::NotAColor);
        refused("colour too short", K::TextColor, "#12345", F::NotAColor);
        refused("colour with more", K::BackColor, "#112233;}</style>", F::NotAColor);

        // A picture is a bare file name; quotes and blanks inside it are kept, and an empty text
        // means no picture.
        taken("picture", K::BackImage, "paper.gif", "paper.gif");
        taken("picture with quotes and blanks", K::BackImage, "it's a \"pic\".png",
              "it's a \"pic\".png");
        taken("no picture", K::BackImage, "", "");
        // A slash, a backslash, a line break, a control character, the name "..", a name that
        // reads as an address and a 256-character name all get NotAFileName, for sounds as well.
        refused("picture in a folder", K::BackImage, "pics/paper.gif", F::NotAFileName);
        refused("picture above the program folder", K::BackImage, "../paper.gif", F::NotAFileName);
        refused("picture with a backslash", K::BackImage, "pics\\paper.gif", F::NotAFileName);
        refused("picture with a line break", K::BackImage, "a\nb.gif", F::NotAFileName);
        refused("picture named ..", K::BackImage, "..", F::NotAFileName);
        refused("picture read as an address", K::BackImage, "javascript:alert(1).gif",
                F::NotAFileName);
        refused("picture name too long", K::BackImage, QString(252, u'a') + ".gif",
                F::NotAFileName);
        refused("sound with a control character", K::Sound, QStringLiteral("a\x01.wav"),
                F::NotAFileName);

        // Blanks and a leading "mailto:" are removed, and a blank text clears the address;
        // apostrophes and ampersands may stay.
        taken("mail", K::BottomMail, "me@example.org", "me@example.org");
        taken("mail loses its mailto", K::BottomMail, " mailto:me@example.org ", "me@example.org");
        taken("mail blank is none", K::BottomMail, "  ", "");
        taken("mail with an apostrophe and an ampersand", K::BottomMail, "o'brien&co@example.org",
              "o'brien&co@example.org");
        // Trailing attribute text, angle brackets, a missing '@' and nothing after the '@' all get
        // NotAMailAddress.
        refused("mail leaving the attribute", K::BottomMail, "x@y.z' onmouseover='alert(4)",
                F::NotAMailAddress);
        refused("mail in angle brackets", K::BottomMail, "<me@example.org>", F::NotAMailAddress);
        refused("mail without @", K::BottomMail, "nobody", F::NotAMailAddress);
        refused("mail ending in @", K::BottomMail, "nobody@", F::NotAMailAddress);

        // Web, ftp and scheme-less addresses are kept as given, query included; a blank text
        // clears the link.
        taken("link", K::BottomLink, "https://garden.example.org/", "https://garden.example.org/");
        taken("link with a query", K::BottomLink, "https://x.org/?a=1&b=2",
              "https://x.org/?a=1&b=2");
        taken("link without a scheme", K::BottomLink, "www.example.org", "www.example.org");
        taken("link to ftp", K::BottomLink, "ftp://files.example.org/", "ftp://files.example.org/");
        taken("link blank is none", K::BottomLink, " ", "");
        // A javascript scheme in any case or with an encoded colon, a data address, a quote or a
        // blank each gets NotAWebAddress.
        refused("link running script", K::BottomLink, "javascript:alert(1)", F::NotAWebAddress);
        refused("link running script, capitals", K::BottomLink, "JavaScript:alert(1)",
                F::NotAWebAddress);
        refused("link hiding its colon", K::BottomLink, "javascript&#58;alert(1)",
                F::NotAWebAddress);
        refused("link to a data page", K::BottomLink, "data:text/html,<b>x</b>", F::NotAWebAddress);
        refused("link leaving the attribute", K::BottomLink, "https://x.org/' onmouseover='x",
                F::NotAWebAddress);
        refused("link with a blank", K::BottomLink, "https://x.org/a b", F::NotAWebAddress);

        // The user's own texts: the writers escape the title, the bottom text is markup.
        taken("title as written", K::Title, "</title><script>", "</title><script>");
        taken("bottom text as written", K::BottomText, "<b>mine</b> <script>x()</script>",
              "<b>mine</b> <script>x()</script>");
    }
    void oneValue()
    {
        QFETCH(OptionKey, key);
        QFETCH(QString, given);
        QFETCH(QString, taken);
        QFETCH(int, fault);
        PublishingOptions options;
        // SetOptions returns one problem per refused pair, holding the key, the text as given and
        // the fault.
        const QList<OptionProblem> problems = SetOptions(options, {{key, given}});
        if (fault == Taken)
            QCOMPARE(problems, QList<OptionProblem>());
        else
            QCOMPARE(problems,
                     (QList<OptionProblem>{{key, given, static_cast<OptionFault>(fault)}}));
        // A refused row expects the default text, so this also checks that the option kept its
        // value.
        QCOMPARE(TextOf(options, key), taken);
        // Whatever SetOptions leaves in place, taken or default, must pass CheckOptions.
        QVERIFY(CheckOptions(options).isEmpty());
    }

    void refusedValuesLeaveTheOthersTaken()
    {
        PublishingOptions options;
        const QList<OptionProblem> problems =
            SetOptions(options, {{OptionKey::FontSize, QStringLiteral("huge")},
                                 {OptionKey::PageWidth, QStringLiteral("50")},
                                 {OptionKey::BottomMail, QStringLiteral("a b")}});
        // The problems come in the order the values were given: "huge" and "a b" are refused while
        // the width is taken.
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems.at(0).key, OptionKey::FontSize);
        QCOMPARE(problems.at(1).key, OptionKey::BottomMail);
        // The refused font size keeps the default "12", and the width gains its percent sign.
        QCOMPARE(options.fontSize, QStringLiteral("12"));
        QCOMPARE(options.pageWidth, QStringLiteral("50%"));
        QCOMPARE(options.bottomLink, MakerWebAddress()); // a refused mail empties nothing
    }

    // One address at most stands behind the bottom text.
    void oneBottomAddress_data()
    {
        QTest::addColumn<QString>("mail"); // given when not null
        QTest::addColumn<QString>("link"); // given when not null
        QTest::addColumn<QString>("mailAfter");
        QTest::addColumn<QString>("linkAfter");
        // Starting with both addresses set, a mail address given alone clears the link.
        QTest::newRow("a mail address empties the link")
            << "me@example.org" << QString() << "me@example.org"
            << "";
        QTest::newRow("a link empties the mail address") << QString() << "https://x.org/"
                                                         << ""
                                                         << "https://x.org/";
        // An empty mail text clears the mail address but, being no address, leaves the old link.
        QTest::newRow("an empty mail address empties only itself") << "" << QString() << ""
                                                                   << "https://old.example.org/";
        // When both come in the same list neither clears the other, as when an options file gives
        // every line.
        QTest::newRow("both given, both kept (an options file)") << "me@example.org"
                                                                 << "https://x.org/"
                                                                 << "me@example.org"
                                                                 << "https://x.org/";
    }
    void oneBottomAddress()
    {
        QFETCH(QString, mail);
        QFETCH(QString, link);
        QFETCH(QString, mailAfter);
        QFETCH(QString, linkAfter);
        PublishingOptions options; // both addresses set before
        options.bottomMail = QStringLiteral("old@example.org");
        options.bottomLink = QStringLiteral("https://old.example.org/");
        OptionTexts given;
        // A null string in a row means the key is not passed at all, while an empty one passes an
        // empty text.
        if (!mail.isNull())
            given.append({OptionKey::BottomMail, mail});
        if (!link.isNull())
            given.append({OptionKey::BottomLink, link});
        QVERIFY(SetOptions(options, given).isEmpty());
        QCOMPARE(options.bottomMail, mailAfter);
        QCOMPARE(options.bottomLink, linkAfter);
    }

    // The options file keeps its sixteen lines, colours as " 255 " components.
    void optionsFileLines()
    {
        PublishingOptions options;
        // 0x0A141E splits into red 10, green 20 and blue 30, the second to fourth entries; the
        // default background gives the three " 255 " entries after them.
        options.textColor = 0x0A141E;
        options.backImage = QStringLiteral("paper.gif");
        options.bottomMail = QStringLiteral("me@example.org");
        options.bottomLink.clear();
        // The eighth entry is the picture, the fifteenth and sixteenth the mail address and the
        // cleared link; the other entries hold default values.
        const QStringList expected{
            "HTML Title",      " 10 ",      " 20 ",           " 30 ", " 255 ", " 255 ",
            " 255 ",           "paper.gif", "Original",       "40",   "12",    "80%",
            "by KovraSystems", "",          "me@example.org", "",
        };
        QCOMPARE(OptionsFileLines(options), expected);

        PublishingOptions back;
        // OptionTextsFromFileLines turns the lines back into key and text pairs; setting them on
        // fresh options must give equal options, so the " 255 " forms and the empty link read back
        // as written.
        QVERIFY(SetOptions(back, OptionTextsFromFileLines(expected, back)).isEmpty());
        QCOMPARE(back, options);
    }

    void shortOptionsFileKeepsMissingComponents()
    {
        PublishingOptions current;
        // Green FF and blue 22 of this background are the parts the short file leaves untouched.
        current.backColor = 0x11FF22;
        // The file ends after the background's red.
        const QStringList lines{"T", " 1 ", " 2 ", " 3 ", " 64 "};
        // The current options supply every component and option that the lines do not reach.
        const OptionTexts texts = OptionTextsFromFileLines(lines, current);
        QVERIFY(SetOptions(current, texts).isEmpty());
        // The text colour's three entries give 0x010203; the background takes red 64, which is
        // 0x40, from the file and keeps its green and blue, giving 0x40FF22, while the alignment
        // beyond the file's end keeps "Original".
        QCOMPARE(current.textColor, Rgb(0x010203));
        QCOMPARE(current.backColor, Rgb(0x40FF22));
        QCOMPARE(current.alignment, QStringLiteral("Original"));
    }
};

// Runs the slots under a core application with no GUI; the moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPublishingOptions)
#include "tst_publishing_options.moc"
