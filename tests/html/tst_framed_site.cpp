/*
 * Checks the framed-site generator. FramesetHtml builds the outer page that loads the top page,
 * page 0 and the bottom page. ApplyTopTemplateLine and ApplyBottomTemplateLine each rewrite one
 * template line from a FramedSiteInput. WriteFramedSite reads both templates from a folder and
 * writes all three files. Most rows feed a single line and compare the result, so these rows pin
 * down which placeholder wins when a line holds several. The file checks use temporary folders;
 * shippedTemplates runs the real templates kept under KOVRA_SOURCE_DIR.
 */
#include "commands/publish_commands.h"
#include "core/shared_state.h"
#include "html/framed_site.h"
#include "support/fake_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;

namespace {

// Every generated line ends in CR LF, so expected pages are split and compared on this separator.
const QString CRLF = QStringLiteral("\r\n");

// Fixed input shared by most checks. lastPage is the zero-based number of the last page, so the
// default of 2 means three pages and the counters below show 3. The stem html_title names every
// output file.
FramedSiteInput Input(int lastPage = 2)
{
    FramedSiteInput input;
    input.outputStem = QStringLiteral("html_title");
    input.encodedTitle = QStringLiteral("Caf&#233; &#8211; Bar");
    input.foreColorHex = QStringLiteral("#102030");
    input.backColorHex = QStringLiteral("#F0E0D0");
    input.bottomLink = QStringLiteral("https://example.org/");
    input.bottomText = QStringLiteral("by Someone");
    input.lastPage = lastPage;
    input.topLeftCaption = QStringLiteral("Previous");
    input.topRightCaption = QStringLiteral("Next");
    input.bottomLeftCaption = QStringLiteral("First");
    input.bottomRightCaption = QStringLiteral("Last");
    input.pageWord = QStringLiteral("Page");
    input.ofWord = QStringLiteral("of");
    return input;
}

// Writes raw bytes so the template checks control every line end. Returns true only when the file
// opened and every byte was written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened, so a missing output reads like an empty
// one. Checks that care test for existence first.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every placeholder text the templates may hold, used by shippedTemplates. The first two are the
// empty body attributes, which may legitimately stay in the output; the leftover check skips them
// with mid(2).
const QStringList& Placeholders()
{
    static const QStringList list{"<body background=\"\"",
                                  "bgcolor=\"\"",
                                  "color: #000000;",
                                  "DOCUMENT TITLE",
                                  "var max=max;",
                                  "pippo_",
                                  "BUTTON_TOP_LEFT",
                                  "BUTTON_TOP_RIGHT",
                                  "(Page 1 of 999)",
                                  "(Page '+j+' of '+m+')",
                                  "BOTTOM TEXT HERE",
                                  "home.home",
                                  ".tov=tov;",
                                  "end.end",
                                  "(Page 1 of 1)",
                                  "(Page 999 of 999)",
                                  "BUTTON_BOTTOM_LEFT",
                                  "BUTTON_BOTTOM_RIGHT"};
    return list;
}

} // namespace

class TestFramedSite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameset()
    {
        const QString html = FramesetHtml(Input());
        QVERIFY(html.endsWith(CRLF));
        // Frame sources come from the stem: Top and Bottom are appended for the two fixed frames,
        // and the main frame opens page 0 as the stem plus _0.
        const QStringList expected{
            "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Frameset//EN' "
            "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd'>",
            "<html xmlns='http://www.w3.org/1999/xhtml'>",
            "<head>",
            "<meta http-equiv='Content-Type' content='text/html; charset=utf-8' />",
            "<title>Caf&#233; &#8211; Bar</title>",
            "</head>",
            "<frameset rows='49,*' cols='*' framespacing='0' frameborder='no' border='0'>",
            "  <frame src='html_titleTop.html' name='topFrame' scrolling='No' noresize='noresize' "
            "id='topFrame' title='topFrame' />",
            "  <frameset rows='*,38' cols='*' framespacing='0' frameborder='NO' border='0'>",
            "        <frame src='html_title_0.html' name='mainFrame' id='mainFrame' "
            "title='mainFrame' />",
            "        <frame src='html_titleBottom.html' name='bottomFrame' scrolling='NO' noresize "
            "title='bottomFrame'>",
            "    </frameset>",
            "</frameset>",
            "<noframes><body>",
            "</body>",
            "</noframes></html>",
        };
        // chopped(2) drops the final CR LF so that split yields no empty last element.
        QCOMPARE(html.chopped(2).split(CRLF), expected);
    }

    void topRows_data()
    {
        // Each row feeds one line with the default input; only lastPage varies, for the rows that
        // show page totals.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("lastPage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no placeholder") << "<p>plain</p>" << 2 << "<p>plain</p>";
        // Every colour placeholder on the line is replaced, and the space after the colon is
        // dropped with it.
        QTest::newRow("colour") << "  color: #000000; x color: #000000;" << 2
                                << "  color:#102030; x color:#102030;";
        QTest::newRow("title") << "<title>DOCUMENT TITLE</title>" << 2
                               << "<title>Caf&#233; &#8211; Bar</title>";
        // var max takes the raw lastPage, not the page count: 2 stays 2.
        QTest::newRow("max, three pages") << "var max=max;" << 2 << "var max=2;";
        QTest::newRow("max, one page") << "var max=max;" << 0 << "var max=0;";
        // pippo_ becomes the stem plus an underscore, the prefix the page file names share.
        QTest::newRow("page prefix") << "var p='pippo_';" << 2 << "var p='html_title_';";
        // bgcolor is filled only on the body line that starts with the empty background attribute.
        // A bare bgcolor elsewhere is left as it is.
        QTest::newRow("bgcolor with the empty background")
            << "<body background=\"\" bgcolor=\"\">" << 2
            << "<body background=\"\" bgcolor=\"#F0E0D0\">";
        QTest::newRow("bgcolor alone is no placeholder")
            << "<td bgcolor=\"\">" << 2 << "<td bgcolor=\"\">";
        QTest::newRow("left button") << "<a>BUTTON_TOP_LEFT</a>" << 2 << "<a>Previous</a>";
        QTest::newRow("right button") << "<a>BUTTON_TOP_RIGHT</a>" << 2 << "<a>Next</a>";
        // The counter total is lastPage + 1: 2 gives 3, and 0 gives 1.
        QTest::newRow("counter, three pages")
            << "<span>(Page 1 of 999)</span>" << 2 << "<span>(Page 1 of 3)</span>";
        QTest::newRow("counter, one page") << "(Page 1 of 999)" << 0 << "(Page 1 of 1)";
        // With the default words the script counter comes back unchanged; translatedCounterWords
        // shows the rewrite.
        QTest::newRow("script counter")
            << "return '(Page '+j+' of '+m+')';" << 2 << "return '(Page '+j+' of '+m+')';";
        // A line with several placeholders gets only one replacement, and the row placed later in
        // the table wins. So the title beats the colour, and the right button beats max.
        QTest::newRow("last matching row wins")
            << "DOCUMENT TITLE color: #000000;" << 2 << "Caf&#233; &#8211; Bar color: #000000;";
        QTest::newRow("last matching row wins, later rows")
            << "var max=max; BUTTON_TOP_RIGHT" << 2 << "var max=max; Next";
    }
    void topRows()
    {
        QFETCH(QString, line);
        QFETCH(int, lastPage);
        QFETCH(QString, expected);
        // Starting from a stale value shows that each call resets the embed output, leaving it
        // empty when no sound is set.
        QString embed = QStringLiteral("stale");
        QCOMPARE(ApplyTopTemplateLine(line, Input(lastPage), &embed), expected);
        QCOMPARE(embed, QString());
    }

    void topBackgroundPicture()
    {
        // With a picture set, the picture fills the background attribute and bgcolor stays empty.
        // Without one, the colour fills bgcolor. A null embed pointer is accepted.
        FramedSiteInput input = Input();
        input.backImagePath = QStringLiteral("sky.gif");
        QCOMPARE(ApplyTopTemplateLine(QStringLiteral("<body background=\"\" bgcolor=\"\">"), input,
                                      nullptr),
                 QStringLiteral("<body background=\"sky.gif\" bgcolor=\"\">"));
    }

    void embedLineBeforeBody()
    {
        FramedSiteInput input = Input();
        input.soundPath = QStringLiteral("tune.mid");
        // Any line starting with <body yields the embed line for the sound, and the writer puts it
        // just before that line. Any other line empties the embed output again.
        QString embed;
        QCOMPARE(ApplyTopTemplateLine(QStringLiteral("<body class='x'>"), input, &embed),
                 QStringLiteral("<body class='x'>"));
        QCOMPARE(embed,
                 QStringLiteral(
                     "<embed src='tune.mid' autostart='true' loop='true' hidden='true'></embed>"));
        // The embed line comes also when a later row rewrites the body line.
        QCOMPARE(ApplyTopTemplateLine(QStringLiteral("<body background=\"\" bgcolor=\"\">"), input,
                                      &embed),
                 QStringLiteral("<body background=\"\" bgcolor=\"#F0E0D0\">"));
        QVERIFY(!embed.isEmpty());
        ApplyTopTemplateLine(QStringLiteral("<p>"), input, &embed);
        QVERIFY(embed.isEmpty());
    }

    void translatedCounterWords()
    {
        // lastPage 4 gives a total of 5. The apostrophe in the translated word is escaped two
        // ways: as an HTML entity in page text, and with a backslash inside the single-quoted
        // script string.
        FramedSiteInput input = Input(4);
        input.pageWord = QStringLiteral("Pag.");
        input.ofWord = QStringLiteral("dell'insieme");
        QCOMPARE(ApplyTopTemplateLine(QStringLiteral("(Page 1 of 999)"), input, nullptr),
                 QStringLiteral("(Pag. 1 dell&#39;insieme 5)"));
        // In the script string an apostrophe must not end the string.
        QCOMPARE(
            ApplyTopTemplateLine(QStringLiteral("t = '(Page '+j+' of '+m+')';"), input, nullptr),
            QStringLiteral("t = '(Pag. '+j+' dell\\'insieme '+m+')';"));
    }

    void bottomRows_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("lastPage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no placeholder") << "<div class='credit'>" << 2 << "<div class='credit'>";
        QTest::newRow("colour") << "color: #000000;" << 2 << "color:#102030;";
        QTest::newRow("background") << "<body background=\"\" bgcolor=\"\">" << 2
                                    << "<body background=\"\" bgcolor=\"#F0E0D0\">";
        // home.home becomes page 0's file, and end.end becomes the stem, an underscore and
        // lastPage. With lastPage 0 both name the same file.
        QTest::newRow("first page")
            << "<a href='home.home'>" << 2 << "<a href='html_title_0.html'>";
        // .tov=tov; takes the raw lastPage, like var max in the top template.
        QTest::newRow("last page number") << "nav.tov=tov;" << 2 << "nav.tov=2;";
        QTest::newRow("last page") << "<a href='end.end'>" << 2 << "<a href='html_title_2.html'>";
        QTest::newRow("last page of one")
            << "<a href='end.end'>" << 0 << "<a href='html_title_0.html'>";
        // The first and last counters both take lastPage + 1 as their total; the last one also
        // uses it as its page number, giving (Page 3 of 3).
        QTest::newRow("first counter") << "(Page 1 of 1)" << 2 << "(Page 1 of 3)";
        QTest::newRow("last counter") << "(Page 999 of 999)" << 2 << "(Page 3 of 3)";
        QTest::newRow("last counter of one") << "(Page 999 of 999)" << 0 << "(Page 1 of 1)";
        QTest::newRow("left button") << "BUTTON_BOTTOM_LEFT</a>" << 2 << "First</a>";
        QTest::newRow("right button") << "BUTTON_BOTTOM_RIGHT</a>" << 2 << "Last</a>";
        // The bottom rules differ from the top. Among the upper rows, the first match in table
        // order is used: colour beats home.home, and .tov=tov; beats end.end. A matching button
        // row then replaces that result, with the right button tried last.
        QTest::newRow("first match of the upper group only")
            << "color: #000000; home.home" << 2 << "color:#102030; home.home";
        QTest::newRow("upper group in table order")
            << "end.end .tov=tov;" << 2 << "end.end .tov=2;";
        QTest::newRow("button row replaces the upper group")
            << "home.home BUTTON_BOTTOM_LEFT" << 2 << "home.home First";
        QTest::newRow("right button row comes last")
            << "BUTTON_BOTTOM_LEFT BUTTON_BOTTOM_RIGHT" << 2 << "BUTTON_BOTTOM_LEFT Last";
    }
    void bottomRows()
    {
        QFETCH(QString, line);
        QFETCH(int, lastPage);
        QFETCH(QString, expected);
        QCOMPARE(ApplyBottomTemplateLine(line, Input(lastPage)), expected);
    }

    void bottomText_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected");
        // A mail address gives a mailto link. A web address gives a link that opens in a new
        // window. With neither, only the styled text is written. bottomText is inserted as it
        // stands, markup included.
        QTest::newRow("mail") << "me@example.org"
                              << ""
                              << "<a href='mailto:me@example.org'><span class='style1'>by "
                                 "<b>Someone</b></span></a></div>";
        QTest::newRow("web")
            << ""
            << "https://example.org/"
            << "<a href='https://example.org/' target='_blank'><span class='style1'>by "
               "<b>Someone</b></span></a></div>";
        QTest::newRow("plain") << ""
                               << ""
                               << "<span class='style1'>by <b>Someone</b></span></div>";
    }
    void bottomText()
    {
        QFETCH(QString, mail);
        QFETCH(QString, link);
        QFETCH(QString, expected);
        FramedSiteInput input = Input();
        input.bottomMail = mail;
        input.bottomLink = link;
        input.bottomText = QStringLiteral("by <b>Someone</b>");
        // The whole line is replaced: the leading spaces, the opening div and the words after the
        // closing div are all dropped, and the result ends with </div>.
        QCOMPARE(
            ApplyBottomTemplateLine(QStringLiteral("  <div>BOTTOM TEXT HERE</div> dropped"), input),
            expected);
    }

    void writeFromSmallTemplates()
    {
        QTemporaryDir templates, output;
        // This top template mixes CR LF, lone CR and lone LF line ends, and has no break after its
        // last line. Each line comes out ending in CR LF, and the UTF-8 bytes on the last line
        // pass through unchanged.
        QVERIFY(WriteBytes(
            templates.filePath("KovraTop.bin"),
            "<html>\r\n<body background=\"\" bgcolor=\"\">\rDOCUMENT TITLE\nvar max=max;\r\n"
            "caf\xC3\xA9</html>"));
        QVERIFY(WriteBytes(templates.filePath("KovraBot.bin"), "<div>\r\nBOTTOM TEXT HERE\r\n"));
        FramedSiteInput input = Input();
        input.soundPath = QStringLiteral("tune.mid");
        const FramedSiteResult result = WriteFramedSite(templates.path(), output.path(), input);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The embed line for the sound gets a line of its own, just before the body line.
        QCOMPARE(ReadAll(output.filePath("html_titleTop.html")),
                 QByteArray(
                     "<html>\r\n"
                     "<embed src='tune.mid' autostart='true' loop='true' hidden='true'></embed>\r\n"
                     "<body background=\"\" bgcolor=\"#F0E0D0\">\r\n"
                     "Caf&#233; &#8211; Bar\r\n"
                     "var max=2;\r\n"
                     "caf\xC3\xA9</html>\r\n"));
        QCOMPARE(ReadAll(output.filePath("html_titleBottom.html")),
                 QByteArray("<div>\r\n<a href='https://example.org/' target='_blank'><span "
                            "class='style1'>by Someone</span></a></div>\r\n"));
        // The frameset file holds exactly FramesetHtml's text, encoded as UTF-8.
        QCOMPARE(QString::fromUtf8(ReadAll(output.filePath("html_title.html"))),
                 FramesetHtml(input));
    }

    void templatesWithoutPlaceholders()
    {
        QTemporaryDir templates, output;
        // Empty lines are kept, and an empty bottom template still yields an empty bottom file
        // rather than none.
        QVERIFY(WriteBytes(templates.filePath("KovraTop.bin"), "<p>a</p>\r\n\r\n<p>b</p>\r\n"));
        QVERIFY(WriteBytes(templates.filePath("KovraBot.bin"), ""));
        QVERIFY(WriteFramedSite(templates.path(), output.path(), Input()).ok);
        QCOMPARE(ReadAll(output.filePath("html_titleTop.html")),
                 QByteArray("<p>a</p>\r\n\r\n<p>b</p>\r\n"));
        QVERIFY(QFile::exists(output.filePath("html_titleBottom.html")));
        QCOMPARE(ReadAll(output.filePath("html_titleBottom.html")), QByteArray());
    }

    void missingTemplate_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("missing");
        QTest::newRow("top") << "KovraBot.bin"
                             << "KovraTop.bin";
        QTest::newRow("bottom") << "KovraTop.bin"
                                << "KovraBot.bin";
    }
    void missingTemplate()
    {
        QFETCH(QString, present);
        QFETCH(QString, missing);
        QTemporaryDir templates, output;
        QVERIFY(WriteBytes(templates.filePath(present), "x\r\n"));
        // Both templates are read before anything is written. So a missing one leaves the output
        // folder empty, and the error names the missing file.
        const FramedSiteResult result = WriteFramedSite(templates.path(), output.path(), Input());
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(missing), qPrintable(result.error));
        QVERIFY(QDir(output.path()).isEmpty()); // nothing half-written
    }

    void unwritableOutput()
    {
        QTemporaryDir templates, output;
        QVERIFY(WriteBytes(templates.filePath("KovraTop.bin"), "x\r\n"));
        QVERIFY(WriteBytes(templates.filePath("KovraBot.bin"), "y\r\n"));
        // A folder in place of the top page makes its write fail. The bottom page is not created,
        // so writing stops at the first failure.
        QVERIFY(QDir(output.path()).mkdir("html_titleTop.html"));
        const FramedSiteResult result = WriteFramedSite(templates.path(), output.path(), Input());
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains("html_titleTop.html"), qPrintable(result.error));
        QVERIFY(!QFile::exists(output.filePath("html_titleBottom.html")));
    }

    // The shipped templates keep to the placeholder contract: one placeholder a line (the body
    // line may carry the empty attributes), the bottom text alone on its line, and nothing left
    // over after generation.
    void shippedTemplates()
    {
        const QString folder = QStringLiteral(KOVRA_SOURCE_DIR "/templates");
        for (const QString& name :
             {QStringLiteral("KovraTop.bin"), QStringLiteral("KovraBot.bin")}) {
            const QByteArray bytes = ReadAll(folder + u'/' + name);
            QVERIFY2(!bytes.isEmpty(), qPrintable(name));
            // The CR LF count equals both the LF count and the CR count only when no lone CR or LF
            // occurs, so splitting on CR LF gives whole lines.
            QCOMPARE(bytes.count("\r\n"), bytes.count('\n')); // CR LF line ends only
            QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
            for (const QString& line : QString::fromUtf8(bytes).split(CRLF)) {
                // found counts the distinct placeholders on a line, not repeats. Only the body
                // line may hold two, because a line gets only one replacement.
                int found = 0;
                for (const QString& placeholder : Placeholders())
                    found += line.contains(placeholder) ? 1 : 0;
                const bool bodyLine =
                    line.startsWith(QLatin1String("<body background=\"\" bgcolor=\"\""));
                QVERIFY2(found <= (bodyLine ? 2 : 1), qPrintable(line));
            }
        }
        // The bottom text must fill a line by itself, since its whole line is replaced.
        QVERIFY(QString::fromUtf8(ReadAll(folder + "/KovraBot.bin"))
                    .split(CRLF)
                    .contains("BOTTOM TEXT HERE"));

        QTemporaryDir output;
        FramedSiteInput input = Input();
        // A sound is set so the top output must carry the embed line; the count check below allows
        // exactly one.
        input.soundPath = QStringLiteral("tune.mid");
        input.pageWord = QStringLiteral("Seite"); // words unlike the placeholders' own
        input.ofWord = QStringLiteral("von");
        const FramedSiteResult result = WriteFramedSite(folder, output.path(), input);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QString top = QString::fromUtf8(ReadAll(output.filePath("html_titleTop.html")));
        const QString bottom = QString::fromUtf8(ReadAll(output.filePath("html_titleBottom.html")));
        // The empty background and bgcolor attributes are the only ones that may stay: the
        // picture fills one, the page colour the other.
        for (const QString& placeholder : Placeholders().mid(2)) {
            QVERIFY2(!top.contains(placeholder), qPrintable(placeholder));
            QVERIFY2(!bottom.contains(placeholder), qPrintable(placeholder));
        }
        // Each expected piece is the filled form of a placeholder: values from the input, counters
        // with the translated words, and totals of lastPage + 1.
        for (const char* expected :
             {"var max=2;", "'html_title_'", "color:#102030;", "(Seite 1 von 3)", "Previous",
              "Next", "bgcolor=\"#F0E0D0\"", "Caf&#233; &#8211; Bar", "'(Seite '+j+' von '+m+')'"})
            QVERIFY2(top.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(top.count(QStringLiteral("<embed src='tune.mid'")), 1);
        for (const char* expected :
             {"html_title_0.html", "html_title_2.html", "tov=2;", "(Seite 1 von 3)",
              "(Seite 3 von 3)", "First", "Last", "color:#102030;",
              "target='_blank'><span class='style1'>by Someone</span></a></div>"})
            QVERIFY2(bottom.contains(QString::fromUtf8(expected)), expected);

        // The same output folder is written over, now with a picture. Both pages must carry it in
        // the background attribute, with bgcolor left empty.
        input.backImagePath = QStringLiteral("sky.gif");
        QVERIFY(WriteFramedSite(folder, output.path(), input).ok);
        for (const char* name : {"html_titleTop.html", "html_titleBottom.html"}) {
            const QByteArray bytes = ReadAll(output.filePath(QString::fromUtf8(name)));
            QVERIFY2(bytes.contains("<body background=\"sky.gif\" bgcolor=\"\">"), name);
        }
    }

    void inputFromTheSharedRecord()
    {
        SharedState state;
        ResetStartValues(state);
        state.outputStem = QStringLiteral("t");
        state.pageCount = 7; // stale: the text decides
        // Captions and counter words come from the shared message table, so changed messages show
        // up in the input.
        state.messages.set(116, QStringLiteral("Prev"));
        state.messages.set(124, QStringLiteral("Seite"));
        test::FakeView view;
        view.options[OptionField::Title] = QStringLiteral("A-B");
        // Two page markers in the view text make lastPage 2, whatever pageCount holds.
        view.text = QStringLiteral("a<newpage>b<newpage>c");
        const FramedSiteInput input = FramedSiteInputFrom(state, view);
        // Building the input also stores the encoded title back into the shared state, with the
        // hyphen turned into the en dash entity.
        QCOMPARE(state.encodedTitle, QStringLiteral("A&#8211;B"));
        QCOMPARE(input.encodedTitle, state.encodedTitle);
        QCOMPARE(input.lastPage, 2);
        QCOMPARE(input.topLeftCaption, QStringLiteral("Prev"));
        QCOMPARE(input.pageWord, QStringLiteral("Seite"));
        QCOMPARE(input.bottomText, QStringLiteral("by KovraSystems"));
        QCOMPARE(input.bottomLink, MakerWebAddress());
    }
};

QTEST_GUILESS_MAIN(TestFramedSite)
#include "tst_framed_site.moc"
