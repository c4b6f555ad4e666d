/*
 * Drives the markup commands that put HTML into the editor, with FakeView in place of the window.
 * A test sets the view's text and selection, queues answers for its file, colour, text and choice
 * dialogs or fills a frame's fields, calls one command, then checks the resulting text, the
 * SharedState fields and what the view showed or asked. FillMessages gives the entries these
 * commands read known texts, so captions, dialog titles and questions can be compared whole.
 * Picture and sound tests copy real files into a QTemporaryDir set as state.programFolder.
 */
#include "commands/markup_commands.h"
#include "core/message_entries.h"
#include "core/shared_state.h"
#include "editing/markup.h"
#include "support/fake_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;
using kovra::test::FakeView;

namespace {

// Frame captions that choose which link form a command builds; tests pass them through Padded to
// check that matching ignores blanks around them.
const QString MailCaption = QStringLiteral("Mail Link");
const QString WebCaption = QStringLiteral("Web Link");
const QString BottomMailCaption = QStringLiteral("E-mail Address");
const QString BottomWebCaption = QStringLiteral("Web Address");

// Only the texts matter: each is something a test compares or matches, and the %1, %2, %3
// templates are filled in by the commands.
void FillMessages(SharedState& state)
{
    state.messages.set(43, BottomMailCaption);
    state.messages.set(44, BottomWebCaption);
    state.messages.set(84, MailCaption);
    state.messages.set(85, WebCaption);
    state.messages.set(88, QStringLiteral("Choose a File"));
    state.messages.set(89, QStringLiteral("Files"));
    state.messages.set(102, QStringLiteral("Choose a Background Image"));
    state.messages.set(103, QStringLiteral("Choose a Background Sound"));
    state.messages.set(104, QStringLiteral("Background Sound"));
    state.messages.set(111, QStringLiteral("Images"));
    state.messages.set(135, QStringLiteral("Text"));
    state.messages.set(Msg::Cancel, QStringLiteral("Cancel"));
    state.messages.set(KeptWorkEntry::NameTaken, QStringLiteral("%1 in %2 is not %3"));
    state.messages.set(KeptWorkEntry::ReplaceIt, QStringLiteral("Replace"));
    state.messages.set(KeptWorkEntry::UseTheOneThere, QStringLiteral("Use it"));
    state.messages.set(KeptWorkEntry::NotCopied, QStringLiteral("%1 not copied into %2: %3"));
    state.messages.set(KeptWorkEntry::PictureIsSet, QStringLiteral("Picture %1"));
    state.messages.set(KeptWorkEntry::SoundIsSet, QStringLiteral("Sound %1"));
    state.messages.set(KeptWorkEntry::ChooseAnother, QStringLiteral("Another"));
    state.messages.set(KeptWorkEntry::RemovePicture, QStringLiteral("Remove picture"));
    state.messages.set(KeptWorkEntry::RemoveSound, QStringLiteral("Remove sound"));
    state.messages.set(KeptWorkEntry::PictureRemoved, QStringLiteral("Picture removed"));
    state.messages.set(KeptWorkEntry::SoundRemoved, QStringLiteral("Sound removed"));
}

QString Padded(const QString& text)
{
    return QStringLiteral("  ") + text + QStringLiteral("  ");
}

// True only when every byte was written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty array when the file cannot be opened; every expected stored content in these tests is
// non-empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMarkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without a trailing tag, the leading one goes in front of the selection or at the caret; with
    // one, the pair frames the whole selection, line breaks included.
    void wrapSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected"); // empty: caret at the end of "before "
        QTest::addColumn<QString>("leading");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<QString>("expected");

        QTest::newRow("rule at the caret") << "before after"
                                           << ""
                                           << "<hr />"
                                           << ""
                                           << "before <hr />after";
        QTest::newRow("empty pair at the caret") << "before after"
                                                 << ""
                                                 << "<pre class='style2'>"
                                                 << "</pre>"
                                                 << "before <pre class='style2'></pre>after";
        QTest::newRow("selection framed") << "Say Hello now"
                                          << "Hello"
                                          << "<p align=center>"
                                          << "</p>"
                                          << "Say <p align=center>Hello</p> now";
        QTest::newRow("tag goes in front of the selection") << "Say Hello now"
                                                            << "Hello"
                                                            << "<br />"
                                                            << ""
                                                            << "Say <br />Hello now";
        QTest::newRow("several lines framed as a whole") << "a\r\nline one\r\nline two\r\nb"
                                                         << "line one\r\nline two"
                                                         << "<b>"
                                                         << "</b>"
                                                         << "a\r\n<b>line one\r\nline two</b>\r\nb";
    }
    void wrapSelection()
    {
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, leading);
        QFETCH(QString, trailing);
        QFETCH(QString, expected);
        FakeView view;
        view.text = text;
        // With nothing selected, the caret sits after "before ", 7 characters in.
        if (selected.isEmpty())
            view.select(QStringLiteral("before ").size(), 0);
        else
            view.selectText(selected);
        WrapSelection(view, leading, trailing);
        QCOMPARE(view.text, expected);
    }

    void colorToHex_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("hex");
        QTest::newRow("mixed") << 255 << 8 << 0 << "#FF0800";
        QTest::newRow("10 is 0A") << 10 << 0 << 10 << "#0A000A";
        QTest::newRow("black") << 0 << 0 << 0 << "#000000";
        QTest::newRow("upper-case digits") << 171 << 205 << 239 << "#ABCDEF";
        // Each channel is held to 0..255 before printing, so 300 gives FF, -5 gives 00 and 16
        // gives 10.
        QTest::newRow("out of range stays six digits") << 300 << -5 << 16 << "#FF0010";
    }
    void colorToHex()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, hex);
        QCOMPARE(ColorToHex(ToRgb(red, green, blue)), hex);
    }

    void tableExample()
    {
        // The fields are width, border, rows, columns and alignment: 2 rows of 1 cell each, every
        // cell holding the text passed in.
        const TableFields fields{"80", "1", "2", "1", "left"};
        // The width is written as a percentage, the table is framed by CR LF, and a paragraph
        // holding a non-breaking space follows it.
        QCOMPARE(TableHtml(fields, QStringLiteral("Text")),
                 QStringLiteral("\r\n<table width='80%' border='1' align='left'>\r\n"
                                "<tr>\r\n<td align='center'>Text</td>\r\n</tr>\r\n"
                                "<tr>\r\n<td align='center'>Text</td>\r\n</tr>\r\n"
                                "</table><p class='style2'>&nbsp; </p>\r\n"));
    }

    void tableFields_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("border");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cols");
        QTest::addColumn<QString>("openingTag");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("colCount");

        const QString plain = QStringLiteral("<table width='80%' border='1' align='center'>");
        // Rows and columns are read by leading number and rounded half to even: "2.5" makes 2
        // rows, "3.5" makes 4 and "3 rows" makes 3. A count below one gives no rows, and counts
        // above MaxTableRows or MaxTableColumns are cut down to them.
        QTest::newRow("0 rows") << "80"
                                << "1"
                                << "0"
                                << "3" << plain << 0 << 3;
        QTest::newRow("rows without a number") << "80"
                                               << "1"
                                               << "abc"
                                               << "3" << plain << 0 << 3;
        QTest::newRow("2.5 goes to 2") << "80"
                                       << "1"
                                       << "2.5"
                                       << "1" << plain << 2 << 1;
        QTest::newRow("3.5 goes to 4") << "80"
                                       << "1"
                                       << "3.5"
                                       << "1" << plain << 4 << 1;
        QTest::newRow("leading number with words") << "80"
                                                   << "1"
                                                   << "3 rows"
                                                   << "2 cols" << plain << 3 << 2;
        QTest::newRow("negative counts no rows") << "80"
                                                 << "1"
                                                 << "-4"
                                                 << "2" << plain << 0 << 2;
        // The border is trimmed, but the width goes into the tag as typed, blanks and all.
        QTest::newRow("border trimmed, width not")
            << " 90 "
            << "  2  "
            << "1"
            << "1"
            << "<table width=' 90 %' border='2' align='center'>" << 1 << 1;
        QTest::newRow("huge counts are bounded")
            << "80"
            << "1"
            << "99999999"
            << "1e9" << plain << MaxTableRows << MaxTableColumns;
    }
    void tableFields()
    {
        QFETCH(QString, width);
        QFETCH(QString, border);
        QFETCH(QString, rows);
        QFETCH(QString, cols);
        QFETCH(QString, openingTag);
        QFETCH(int, rowCount);
        QFETCH(int, colCount);
        // The alignment is fixed at center so every row can share the plain opening tag.
        const QString html = TableHtml({width, border, rows, cols, "center"}, QStringLiteral("T"));
        QVERIFY(html.startsWith(QStringLiteral("\r\n") + openingTag + QStringLiteral("\r\n")));
        QVERIFY(html.endsWith(QStringLiteral("</table><p class='style2'>&nbsp; </p>\r\n")));
        QCOMPARE(html.count(QStringLiteral("<tr>\r\n")), rowCount);
        QCOMPARE(html.count(QStringLiteral("</tr>\r\n")), rowCount);
        QCOMPARE(html.count(QStringLiteral("<td align='center'>T</td>\r\n")), rowCount * colCount);
        // With no rows, only three line breaks remain: before the opening tag, after it, and after
        // the closing paragraph.
        if (rowCount == 0)
            QCOMPARE(html.count(QStringLiteral("\r\n")), 3);
    }

    void insertTableReplacesTheSelection()
    {
        SharedState state;
        FillMessages(state);
        FakeView view;
        view.text = QStringLiteral("one two three");
        view.selectText(QStringLiteral("two"));
        // The table frame is open, as when the user has filled it; the command reads view.table
        // and closes the frame afterwards.
        view.frames[Frame::Table].visible = true;
        view.table = {"50", "0", "1", "1", "right"};
        InsertTable(state, view);
        // The selected word is replaced by the table, and each cell holds the "Text" entry.
        QCOMPARE(view.text,
                 QStringLiteral("one \r\n<table width='50%' border='0' align='right'>\r\n"
                                "<tr>\r\n<td align='center'>Text</td>\r\n</tr>\r\n"
                                "</table><p class='style2'>&nbsp; </p>\r\n three"));
        QVERIFY(!view.FrameVisible(Frame::Table));
    }

    void insertLink_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        // The caption of the open Input2 frame picks the form: the mail caption gives a mailto
        // link, and any other caption, an empty one included, gives a link that opens in a new
        // window. The address goes in unquoted and unescaped, exactly as typed.
        QTest::newRow("mail") << Padded(MailCaption) << "info"
                              << "Write to <a href=mailto:info>Contact</a> today";
        QTest::newRow("web") << Padded(WebCaption) << "page.html"
                             << "Write to <a href=page.html target='_blank'>Contact</a> today";
        QTest::newRow("address inserted as typed")
            << Padded(MailCaption) << "a b\"c"
            << "Write to <a href=mailto:a b\"c>Contact</a> today";
        QTest::newRow("any other caption is the web form")
            << ""
            << "x"
            << "Write to <a href=x target='_blank'>Contact</a> today";
    }
    void insertLink()
    {
        QFETCH(QString, caption);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        SharedState state;
        FillMessages(state);
        FakeView view;
        view.text = QStringLiteral("Write to Contact today");
        view.selectText(QStringLiteral("Contact"));
        // The fields are visibility, caption and the typed address.
        view.frames[Frame::Input2] = {true, caption, address};
        InsertLink(state, view);
        QCOMPARE(view.text, expected);
        // Once the link is inserted, the frame is hidden.
        QVERIFY(!view.FrameVisible(Frame::Input2));
    }

    void setBottomLink_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("link");
        // The bottom mail address and web link exclude each other: setting one clears the other,
        // while an empty entry clears only its own field and keeps the other.
        QTest::newRow("mail set clears the link") << Padded(BottomMailCaption) << "me@example.org"
                                                  << "me@example.org"
                                                  << "";
        QTest::newRow("empty mail keeps the link") << Padded(BottomMailCaption) << ""
                                                   << ""
                                                   << "https://old.example.org/";
        QTest::newRow("link set clears the mail")
            << Padded(BottomWebCaption) << "https://new.example.org/"
            << ""
            << "https://new.example.org/";
        QTest::newRow("empty link keeps the mail") << Padded(BottomWebCaption) << ""
                                                   << "old@example.org"
                                                   << "";
    }
    void setBottomLink()
    {
        QFETCH(QString, caption);
        QFETCH(QString, address);
        QFETCH(QString, mail);
        QFETCH(QString, link);
        SharedState state;
        FillMessages(state);
        state.bottomMail = QStringLiteral("old@example.org");
        state.bottomLink = QStringLiteral("https://old.example.org/");
        FakeView view;
        view.frames[Frame::Input] = {true, caption, address};
        SetBottomLink(state, view);
        QCOMPARE(state.bottomMail, mail);
        QCOMPARE(state.bottomLink, link);
        QVERIFY(!view.FrameVisible(Frame::Input));
    }

    // A refused address is named with the frame's question; nothing changes and the frame stays
    // open for a correction.
    void setBottomLinkRefusesWhatIsNoAddress_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        // The first address closes the quoted attribute and adds another; the second is a
        // javascript: link. Both must be refused.
        QTest::newRow("mail leaving the attribute")
            << Padded(BottomMailCaption) << "x@y.z' onmouseover='alert(4)";
        QTest::newRow("link running script") << Padded(BottomWebCaption) << "javascript:alert(1)";
    }
    void setBottomLinkRefusesWhatIsNoAddress()
    {
        QFETCH(QString, caption);
        QFETCH(QString, address);
        SharedState state;
        FillMessages(state);
        state.bottomMail = QStringLiteral("old@example.org");
        state.bottomLink = QStringLiteral("https://old.example.org/");
        FakeView view;
        view.frames[Frame::Input] = {true, caption, address};
        SetBottomLink(state, view);
        QCOMPARE(state.bottomMail, QStringLiteral("old@example.org"));
        QCOMPARE(state.bottomLink, QStringLiteral("https://old.example.org/"));
        QVERIFY(view.FrameVisible(Frame::Input));
        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(view.messages[0].icon, MessageIcon::Error);
        // The single error message starts with the trimmed caption, a colon and the address in
        // double quotes.
        QVERIFY2(view.messages[0].text.startsWith(caption.trimmed() + QStringLiteral(": \"") +
                                                  address + u'"'),
                 qPrintable(view.messages[0].text));
    }

    void menuLinks_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("expected");
        // The menu commands ask for the address in a text box fed from textAnswers. The web form
        // here has no target; an empty answer still makes a link, and a cancelled box, nullopt,
        // leaves the text alone.
        QTest::newRow("mail") << true << std::optional<QString>("info")
                              << "<a href=mailto:info>Contact</a>";
        QTest::newRow("web has no target")
            << false << std::optional<QString>("page.html") << "<a href=page.html>Contact</a>";
        QTest::newRow("empty answer still links")
            << true << std::optional<QString>("") << "<a href=mailto:>Contact</a>";
        QTest::newRow("cancelled box inserts nothing")
            << false << std::optional<QString>() << "Contact";
    }
    void menuLinks()
    {
        QFETCH(bool, mail);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, expected);
        SharedState state;
        FillMessages(state);
        FakeView view;
        view.text = QStringLiteral("Contact");
        view.selectText(QStringLiteral("Contact"));
        view.textAnswers.enqueue(answer);
        if (mail)
            InsertMenuMailLink(state, view);
        else
            InsertMenuWebLink(state, view);
        QCOMPARE(view.text, expected);
    }

    void insertImage_data()
    {
        QTest::addColumn<QString>("selected");
        // A null array means there is no file of that name in the program folder; answer is an
        // index into Replace, Use it and Cancel.
        QTest::addColumn<QByteArray>("there"); // what the program folder holds under the name
        QTest::addColumn<int>("answer");       // to the question; -1: none is asked
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("stored");
        const QString tagged = QStringLiteral("See: <img src='photo.jpg' /> the end");
        QTest::newRow("copied, tag at the caret")
            << "" << QByteArray() << -1 << tagged << QByteArray("new picture");
        // With a selection, the selected text stays once and the tag follows it.
        QTest::newRow("selection kept once, image after it")
            << "the end" << QByteArray() << -1 << "See:  the end<img src='photo.jpg' />"
            << QByteArray("new picture");
        // Identical contents under the same name count as the same file, so no question is asked.
        QTest::newRow("the same file there already: no question")
            << "" << QByteArray("new picture") << -1 << tagged << QByteArray("new picture");
        QTest::newRow("another file of that name, replaced")
            << "" << QByteArray("picture already there") << 0 << tagged
            << QByteArray("new picture");
        // Answer 1 keeps the file already there but still inserts the tag.
        QTest::newRow("another file of that name, the one there used")
            << "" << QByteArray("picture already there") << 1 << tagged
            << QByteArray("picture already there");
        // Cancel leaves both the text and the stored file unchanged.
        QTest::newRow("another file of that name, cancelled")
            << "" << QByteArray("picture already there") << 2 << "See:  the end"
            << QByteArray("picture already there");
    }
    void insertImage()
    {
        QFETCH(QString, selected);
        QFETCH(QByteArray, there);
        QFETCH(int, answer);
        QFETCH(QString, expected);
        QFETCH(QByteArray, stored);
        QTemporaryDir program, pictures;
        const QString chosen = pictures.filePath(QStringLiteral("photo.jpg"));
        const QString storedPath = QDir(program.path()).filePath(QStringLiteral("photo.jpg"));
        QVERIFY(WriteBytes(chosen, "new picture"));
        // QByteArray() is null while any literal is not, so only rows that give contents create a
        // file there.
        if (!there.isNull())
            QVERIFY(WriteBytes(storedPath, there));

        SharedState state;
        FillMessages(state);
        state.programFolder = program.path();
        FakeView view;
        view.text = QStringLiteral("See:  the end");
        // With nothing selected, the caret is set after "See: ", 5 characters in, between the two
        // spaces.
        if (selected.isEmpty())
            view.select(5, 0);
        else
            view.selectText(selected);
        view.openFileAnswers.enqueue(chosen);
        if (answer >= 0)
            view.choiceAnswers.enqueue(answer);
        InsertImage(state, view);

        QCOMPARE(view.text, expected);
        QCOMPARE(ReadBytes(storedPath), stored);
        QVERIFY(view.messages.isEmpty());
        QCOMPARE(view.questions.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            // The NameTaken template gets the file name, the program folder and the chosen file,
            // both paths in native separators; the expected text comes from the same template with
            // the file name already in.
            QCOMPARE(view.questions[0].first, QStringLiteral("photo.jpg in %1 is not %2")
                                                  .arg(QDir::toNativeSeparators(program.path()),
                                                       QDir::toNativeSeparators(chosen)));
            QCOMPARE(view.questions[0].second, (QStringList{"Replace", "Use it", "Cancel"}));
        }
        QCOMPARE(view.fileRequests.size(), 1);
        const FileDialogRequest& request = view.fileRequests.first();
        QCOMPARE(request.title, QStringLiteral("Choose a File"));
        QVERIFY(request.filterDescription.startsWith(QStringLiteral("Files (")));
        // The image dialog offers jpg, gif and png, opens in the program folder and accepts only
        // existing files.
        QCOMPARE(request.patterns, (QStringList{"*.jpg", "*.gif", "*.png"}));
        QCOMPARE(request.initialFolder, program.path());
        QVERIFY(request.existingOnly);
    }

    // Choosing a file already inside the program folder inserts its bare name and leaves its bytes
    // as they were, and it works without any messages filled.
    void insertImageFromTheProgramFolder()
    {
        QTemporaryDir program;
        const QString stored = QDir(program.path()).filePath(QStringLiteral("logo.gif"));
        QVERIFY(WriteBytes(stored, "logo"));
        SharedState state;
        state.programFolder = program.path();
        FakeView view;
        view.openFileAnswers.enqueue(stored);
        InsertImage(state, view);
        QCOMPARE(view.text, QStringLiteral("<img src='logo.gif' />"));
        QCOMPARE(ReadBytes(stored), QByteArray("logo"));
    }

    void insertImageFailures()
    {
        QTemporaryDir pictures;
        const QString chosen = pictures.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(WriteBytes(chosen, "picture"));
        SharedState state;
        FillMessages(state);
        // A program folder that does not exist makes the copy fail.
        state.programFolder = pictures.filePath(QStringLiteral("no/such/folder"));
        FakeView view;
        view.text = QStringLiteral("text");

        // Cancelled: nothing inserted, nothing copied, nothing said.
        InsertImage(state, view);
        QCOMPARE(view.text, QStringLiteral("text"));
        QVERIFY(view.messages.isEmpty());

        // The copy fails: the user learns which file, and no tag points at a missing image.
        view.openFileAnswers.enqueue(chosen);
        InsertImage(state, view);
        QCOMPARE(view.text, QStringLiteral("text"));
        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(view.messages[0].icon, MessageIcon::Error);
        QVERIFY(view.messages[0].text.contains(QStringLiteral("photo.jpg")));
    }

    void textColor()
    {
        SharedState state;
        FakeView view;
        view.colorAnswers.enqueue(Rgb{0xFF0000});
        ChooseTextColor(state, view);
        // The text colour dialog opens on C0C0C0 while the foreground is still at its black
        // default.
        QCOMPARE(view.colorStarts, QList<Rgb>{0xC0C0C0});
        QCOMPARE(state.foreColor, Rgb{0xFF0000});
        QCOMPARE(ColorToHex(state.foreColor), QStringLiteral("#FF0000"));
        QCOMPARE(view.sampleFore, Rgb{0xFF0000});
        QCOMPARE(view.sampleBack, Rgb{0xFFFFFF});
        // Choosing the text colour changes only the sample's foreground; the background keeps its
        // white default.
        QCOMPARE(state.backColor, Rgb{0xFFFFFF});
    }

    void cancelledColorKeepsTheOld()
    {
        SharedState state;
        FakeView view;
        view.colorAnswers.enqueue(Rgb{0x0A0B0C});
        ChooseBackColor(state, view);
        QCOMPARE(state.backColor, Rgb{0x0A0B0C});
        // A nullopt answer is a cancelled dialog: neither colour changes, and the sample keeps the
        // chosen background.
        view.colorAnswers.enqueue(std::nullopt);
        ChooseBackColor(state, view);
        view.colorAnswers.enqueue(std::nullopt);
        ChooseTextColor(state, view);
        QCOMPARE(state.backColor, Rgb{0x0A0B0C});
        QCOMPARE(state.foreColor, Rgb{0x000000});
        QCOMPARE(view.sampleBack, Rgb{0x0A0B0C});
    }

    void backImageAfterBackColor()
    {
        QTemporaryDir program, pictures;
        const QString chosen = pictures.filePath(QStringLiteral("paper.gif"));
        QVERIFY(WriteBytes(chosen, "paper"));
        SharedState state;
        FillMessages(state);
        state.programFolder = program.path();
        FakeView view;
        view.colorAnswers.enqueue(Rgb{0x336699});
        ChooseBackColor(state, view);
        view.openFileAnswers.enqueue(chosen);
        ChooseBackImage(state, view);

        // Only the file name is stored, and the file itself is copied into the program folder.
        QCOMPARE(state.backImagePath, QStringLiteral("paper.gif"));
        // Publishing takes it from the program folder.
        QCOMPARE(ReadBytes(QDir(program.path()).filePath(QStringLiteral("paper.gif"))),
                 QByteArray("paper"));
        // The pages show the picture in place of the colour, which becomes white.
        QCOMPARE(state.backColor, Rgb{0xFFFFFF});
        QCOMPARE(view.sampleBack, Rgb{0xFFFFFF});
        const FileDialogRequest& request = view.fileRequests.first();
        QCOMPARE(request.title, QStringLiteral("Choose a Background Image"));
        // The description is the "Images" entry followed by the patterns in parentheses, joined by
        // commas.
        QCOMPARE(request.filterDescription, QStringLiteral("Images (*.gif,*.jpg)"));
        QCOMPARE(request.patterns, (QStringList{"*.gif", "*.jpg"}));
        QCOMPARE(request.initialFolder, program.path());
        QVERIFY(request.existingOnly);
    }

    void backSound()
    {
        QTemporaryDir program, music;
        const QString chosen = music.filePath(QStringLiteral("tune.mid"));
        QVERIFY(WriteBytes(chosen, "tune"));
        SharedState state;
        FillMessages(state);
        state.programFolder = program.path();
        FakeView view;
        view.openFileAnswers.enqueue(chosen);
        ChooseBackSound(state, view);
        QCOMPARE(state.soundPath, QStringLiteral("tune.mid"));
        QCOMPARE(ReadBytes(QDir(program.path()).filePath(QStringLiteral("tune.mid"))),
                 QByteArray("tune"));
        const FileDialogRequest& request = view.fileRequests.first();
        QCOMPARE(request.title, QStringLiteral("Choose a Background Sound"));
        // For sounds the description is the "Background Sound" entry and a blank, with no patterns
        // after it.
        QCOMPARE(request.filterDescription, QStringLiteral("Background Sound "));
        QCOMPARE(request.patterns, (QStringList{"*.mid", "*.mp3", "*.wav"}));
    }

    // Once a picture or sound is set, the command first asks what to do with it: choose
    // another, remove it, or keep it (Cancel, Escape).
    void setPictureOrSound_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("fileDialogs");
        QTest::addColumn<QString>("status");
        // Three answers for each of picture and sound: 0 opens the file dialog and takes the new
        // file, 1 clears the setting and reports it in the Progress status field, 2 keeps it. Only
        // answer 0 opens a file dialog.
        for (const bool picture : {true, false}) {
            const char* kind = picture ? "picture" : "sound";
            const QString other = picture ? "other.gif" : "other.wav";
            const QString set = picture ? "paper.gif" : "tune.wav";
            QTest::addRow("%s: another chosen", kind) << picture << 0 << other << 1 << "";
            QTest::addRow("%s: removed", kind)
                << picture << 1 << "" << 0 << (picture ? "Picture removed" : "Sound removed");
            QTest::addRow("%s: kept", kind) << picture << 2 << set << 0 << "";
        }
    }
    void setPictureOrSound()
    {
        QFETCH(bool, picture);
        QFETCH(int, answer);
        QFETCH(QString, after);
        QFETCH(int, fileDialogs);
        QFETCH(QString, status);
        QTemporaryDir program, media;
        const QString other = media.filePath(picture ? "other.gif" : "other.wav");
        QVERIFY(WriteBytes(other, "other"));
        SharedState state;
        FillMessages(state);
        state.programFolder = program.path();
        (picture ? state.backImagePath : state.soundPath) = picture ? "paper.gif" : "tune.wav";
        // The conditional assignment above has already set the picture or the sound, so the
        // command starts from one that is set and asks its question first.
        FakeView view;
        view.choiceAnswers.enqueue(answer);
        // Queued in every row but used only when answer 0 opens the file dialog.
        view.openFileAnswers.enqueue(other);
        if (picture)
            ChooseBackImage(state, view);
        else
            ChooseBackSound(state, view);

        QCOMPARE(picture ? state.backImagePath : state.soundPath, after);
        QCOMPARE(view.questions.size(), 1);
        // The question names the current file through the PictureIsSet or SoundIsSet template.
        QCOMPARE(view.questions[0].first,
                 QString::fromLatin1(picture ? "Picture paper.gif" : "Sound tune.wav"));
        QCOMPARE(view.questions[0].second,
                 (QStringList{"Another", picture ? "Remove picture" : "Remove sound", "Cancel"}));
        QCOMPARE(view.fileRequests.size(), fileDialogs);
        QCOMPARE(view.status[StatusField::Progress], status);
        QVERIFY(view.messages.isEmpty());
    }

    // A file whose name cannot stand in the options file's one line is not taken.
    void mediaNamesWithControlCharactersAreRefused()
    {
        SharedState state;
        FillMessages(state);
        FakeView view;
        // One name holds a line feed and the other a carriage return; each is refused with a
        // message, and nothing is set.
        view.openFileAnswers.enqueue(QStringLiteral("/pictures/a\nb.gif"));
        ChooseBackImage(state, view);
        view.openFileAnswers.enqueue(QStringLiteral("/music/a\rb.mid"));
        ChooseBackSound(state, view);
        QVERIFY(state.backImagePath.isEmpty());
        QVERIFY(state.soundPath.isEmpty());
        // With the picture refused, the background colour stays at its white default.
        QCOMPARE(state.backColor, Rgb{0xFFFFFF});
        QCOMPARE(view.messages.size(), 2);
        // The second message, for the sound, starts with the "Background Sound" entry and a colon.
        QVERIFY(view.messages[1].text.startsWith(QStringLiteral("Background Sound: ")));
    }

    void pageWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A percent sign is added only when the text has none anywhere, so a second change does
        // nothing and an empty box becomes "%".
        QTest::newRow("percent appended") << "90"
                                          << "90%";
        QTest::newRow("percent anywhere is enough") << "9%0"
                                                    << "9%0";
        QTest::newRow("second change does nothing") << "90%"
                                                    << "90%";
        QTest::newRow("empty box") << ""
                                   << "%";
    }
    void pageWidth()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PageWidthWithPercent(text), expected);
    }
};

// Runs the slots without a GUI application; the moc include provides the meta-object code for the
// class defined here.
QTEST_GUILESS_MAIN(TestMarkup)
#include "tst_markup.moc"
