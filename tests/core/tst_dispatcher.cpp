/*
 * Tests the command dispatcher against a FakeView and a SharedState, with no real window, by
 * checking what each command leaves behind: the editor text, the progress status field, the
 * visible frames, the recorded messages and desktop hand-offs, and the state's fields. Each test
 * builds a fresh Fixture, so the program folder is a new temporary directory and nothing carries
 * over between tests or data rows. Commands that ask through a frame are driven in two calls:
 * DispatchCommand or DispatchOption shows the frame, the test fills the fake's input, and the
 * matching ...FrameOk call finishes the work. Answers to dialogs are queued on the fake before the
 * command that reads them.
 */
#include "commands/command_registry.h"
#include "commands/dispatcher.h"
#include "commands/lifecycle.h"
#include "commands/unsaved_work.h"
#include "core/message_entries.h"
#include "core/settings_file.h"
#include "core/shared_state.h"
#include "platform/program_folder.h"
#include "support/fake_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;
using kovra::test::FakeView;

namespace {

// A status no command writes, so a test can tell whether the progress field was left alone.
const QString Sentinel = QStringLiteral("status before");

// The parent folders are made first, so nested paths such as "doc/story.txt" can be written. True
// only when the file opens and every byte is written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A program folder with a language file, and the state and view of a program running in it.
struct Fixture
{
    // Members are built in declaration order, so the dispatcher, which takes the state and the
    // view, must come after both. The folder comes first and is destroyed last.
    QTemporaryDir folder;
    SharedState state;
    FakeView view;
    Dispatcher dispatcher{state, view};

    // Every entry from 1 to 147 reads "entry N", so a test can build what a command shows from its
    // entry number: entry 135 becomes "entry 135", which the table cells are expected to hold. The
    // skin starts at "2" so the skin change can expect "3".
    Fixture()
    {
        state.programFolder = folder.path();
        state.languageCode = QStringLiteral("en");
        state.skinNumber = QStringLiteral("2");
        ResetStartValues(state);
        for (int entry = 1; entry <= 147; ++entry)
            state.messages.set(entry, QStringLiteral("entry %1").arg(entry));
        view.status[StatusField::Progress] = Sentinel;
    }

    QString Entry(int entry) const { return state.messages.at(entry); }
    // Only these five frames are checked; the check frame is not among them.
    bool AnyFrameVisible() const
    {
        for (const Frame frame :
             {Frame::Message, Frame::Input, Frame::Input2, Frame::Table, Frame::Info})
            if (view.FrameVisible(frame))
                return true;
        return false;
    }
};

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty "selected" puts the caret at position 4 with nothing selected, just after "Say ",
    // so a pair of tags lands there empty, as in "Say <b></b>Hello now".
    void editingCommands_data()
    {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<QString>("selected"); // empty: caret after "Say "
        QTest::addColumn<QString>("expected");

        QTest::newRow("bold, nothing selected") << int(CommandId::Bold) << ""
                                                << "Say <b></b>Hello now";
        QTest::newRow("bold over a word") << int(CommandId::Bold) << "Hello"
                                          << "Say <b>Hello</b> now";
        QTest::newRow("italic") << int(CommandId::Italic) << "Hello"
                                << "Say <i>Hello</i> now";
        QTest::newRow("line break in front") << int(CommandId::LineBreak) << "Hello"
                                             << "Say <br />Hello now";
        QTest::newRow("hard space") << int(CommandId::HardSpace) << ""
                                    << "Say &nbsp;Hello now";
        QTest::newRow("align left") << int(CommandId::AlignLeft) << "Hello"
                                    << "Say <p align=left>Hello</p> now";
        QTest::newRow("centre") << int(CommandId::Center) << "Hello"
                                << "Say <p align=center>Hello</p> now";
        QTest::newRow("justify") << int(CommandId::Justify) << "Hello"
                                 << "Say <p align=justify>Hello</p> now";
        QTest::newRow("align right") << int(CommandId::AlignRight) << "Hello"
                                     << "Say <p align=right>Hello</p> now";
        QTest::newRow("rule") << int(CommandId::Rule) << ""
                              << "Say <hr />Hello now";
        QTest::newRow("preformatted, nothing selected")
            << int(CommandId::Preformatted) << ""
            << "Say <pre class='style2'></pre>Hello now";
    }
    // Besides the text, each row checks that an editing command leaves the progress status as it
    // was and shows no frame.
    void editingCommands()
    {
        QFETCH(int, commandId);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        Fixture f;
        f.view.text = QStringLiteral("Say Hello now");
        if (selected.isEmpty())
            f.view.select(4, 0);
        else
            f.view.selectText(selected);
        f.dispatcher.DispatchCommand(commandId);
        QCOMPARE(f.view.text, expected);
        QCOMPARE(f.view.status[StatusField::Progress], Sentinel);
        QVERIFY(!f.AnyFrameVisible());
    }

    // Ids with no command behind them: hidden and separator entries, Count, and values outside the
    // range, plus option numbers past ReloadLanguage, negative or far too high.
    void numbersWithoutCommandDoNothing_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("id");
        for (int id :
             {int(CommandId::HiddenA), int(CommandId::HiddenB), int(CommandId::Separator6),
              int(CommandId::Separator13), int(CommandId::Separator16), int(CommandId::Separator19),
              int(CommandId::Hidden30), CommandId::Count, -1, 32767})
            QTest::addRow("command %d", id) << false << id;
        for (int id : {OptionId::ReloadLanguage + 1, -1, 100})
            QTest::addRow("option %d", id) << true << id;
    }
    // Every effect the fake records is checked against its start value, so any handler reached by
    // mistake shows up here, even one that only opens a dialog or changes a colour.
    void numbersWithoutCommandDoNothing()
    {
        QFETCH(bool, option);
        QFETCH(int, id);
        Fixture f;
        f.view.text = QStringLiteral("Say Hello now");
        f.view.selectText(QStringLiteral("Hello"));
        const auto colors = std::pair(f.state.foreColor, f.state.backColor);
        if (option)
            f.dispatcher.DispatchOption(id);
        else
            f.dispatcher.DispatchCommand(id);
        QCOMPARE(f.view.text, QStringLiteral("Say Hello now"));
        QCOMPARE(f.view.status[StatusField::Progress], Sentinel);
        QVERIFY(!f.AnyFrameVisible());
        QVERIFY(f.view.messages.isEmpty());
        QVERIFY(f.view.opened.isEmpty());
        QVERIFY(f.view.fileRequests.isEmpty());
        QVERIFY(f.view.colorStarts.isEmpty());
        QCOMPARE(f.view.languageApplied + f.view.aboutShown, 0);
        QVERIFY(std::pair(f.state.foreColor, f.state.backColor) == colors);
    }

    // The caption entry is the question the link frame shows; the expected text is the selection
    // wrapped once "info" is typed.
    void linkPrompt_data()
    {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<int>("captionEntry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mail") << int(CommandId::MailLink) << int(Msg::MailLink)
                              << "Write to <a href=mailto:info>Contact</a>";
        QTest::newRow("web") << int(CommandId::WebLink) << int(Msg::WebLink)
                             << "Write to <a href=info target='_blank'>Contact</a>";
    }
    // Two passes on the same fixture: without a selection the command only reports entry 79; with
    // one it opens the link frame.
    void linkPrompt()
    {
        QFETCH(int, commandId);
        QFETCH(int, captionEntry);
        QFETCH(QString, expected);
        Fixture f;
        f.view.text = QStringLiteral("Write to Contact");

        // Nothing selected: the message frame says so and no question is asked.
        f.view.select(0, 0);
        f.dispatcher.DispatchCommand(commandId);
        QVERIFY(f.view.FrameVisible(Frame::Message));
        QCOMPARE(f.view.messageText, f.Entry(79));
        QVERIFY(!f.view.FrameVisible(Frame::Input2));
        QCOMPARE(f.view.text, QStringLiteral("Write to Contact"));

        // With a selection: the link frame, captioned by its question, with an empty text box.
        f.view.frames[Frame::Input2].input = QStringLiteral("typed before");
        f.view.selectText(QStringLiteral("Contact"));
        f.dispatcher.DispatchCommand(commandId);
        QVERIFY(f.view.FrameVisible(Frame::Input2));
        // The caption is the entry padded with two spaces on each side.
        QCOMPARE(f.view.FrameCaption(Frame::Input2),
                 QStringLiteral("  ") + f.Entry(captionEntry) + QStringLiteral("  "));
        QCOMPARE(f.view.FrameInputText(Frame::Input2), QString());
        QCOMPARE(f.view.status[StatusField::Progress], Sentinel);

        f.view.frames[Frame::Input2].input = QStringLiteral("info");
        // The frame's OK takes the typed text and the current selection, so it must follow the
        // dispatch that showed the frame.
        f.dispatcher.LinkFrameOk();
        QCOMPARE(f.view.text, expected);
        QVERIFY(!f.view.FrameVisible(Frame::Input2));
    }

    void addressPrompt_data()
    {
        QTest::addColumn<int>("optionId");
        QTest::addColumn<int>("captionEntry");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("link");
        QTest::newRow("mail") << int(OptionId::BottomMail) << int(Msg::MailAddress)
                              << "me@example.org"
                              << "";
        QTest::newRow("web") << int(OptionId::BottomWeb) << int(Msg::WebAddress) << ""
                             << "me@example.org";
    }
    // The same typed address goes into bottomMail or bottomLink depending on which option opened
    // the frame; the other stays empty and the editor is untouched.
    void addressPrompt()
    {
        QFETCH(int, optionId);
        QFETCH(int, captionEntry);
        QFETCH(QString, mail);
        QFETCH(QString, link);
        Fixture f;
        f.view.text = QStringLiteral("no selection needed");
        f.dispatcher.DispatchOption(optionId);
        QVERIFY(f.view.FrameVisible(Frame::Input));
        QCOMPARE(f.view.FrameCaption(Frame::Input),
                 QStringLiteral("  ") + f.Entry(captionEntry) + QStringLiteral("  "));
        QCOMPARE(f.view.FrameInputText(Frame::Input), QString());

        f.view.frames[Frame::Input].input = QStringLiteral("me@example.org");
        f.dispatcher.AddressFrameOk();
        QCOMPARE(f.state.bottomMail, mail);
        QCOMPARE(f.state.bottomLink, link);
        QVERIFY(!f.view.FrameVisible(Frame::Input));
        QCOMPARE(f.view.text, QStringLiteral("no selection needed"));
    }

    // The table frame keeps the caption it had before the command, and only its OK writes into the
    // editor.
    void tableFrame()
    {
        Fixture f;
        f.view.frames[Frame::Table].caption = QStringLiteral("  caption from start-up  ");
        // Width, border, rows, columns and alignment, in that order: 1 row by 2 columns, and the
        // text below holds two cells of entry 135.
        f.view.table = {"60", "2", "1", "2", "center"};
        f.dispatcher.DispatchCommand(CommandId::Table);
        QVERIFY(f.view.FrameVisible(Frame::Table));
        QCOMPARE(f.view.FrameCaption(Frame::Table), QStringLiteral("  caption from start-up  "));
        QCOMPARE(f.view.text, QString());

        f.dispatcher.TableFrameOk();
        QVERIFY(!f.view.FrameVisible(Frame::Table));
        QVERIFY(f.view.text.startsWith(
            QStringLiteral("\r\n<table width='60%' border='2' align='center'>\r\n<tr>\r\n")));
        QCOMPARE(f.view.text.count(QStringLiteral("<td align='center'>entry 135</td>")), 2);
    }

    // Help hands MakerHelpAddress to the desktop and About only counts a showing; neither writes
    // the progress status.
    void windowAndDesktopCommands()
    {
        Fixture f;
        f.dispatcher.DispatchCommand(CommandId::Help);
        QCOMPARE(f.view.opened, QStringList{MakerHelpAddress()});
        f.dispatcher.DispatchCommand(CommandId::About);
        QCOMPARE(f.view.aboutShown, 1);
        QCOMPARE(f.view.status[StatusField::Progress], Sentinel);
    }

    // One change moves the skin from "2" to "3", reports entry 122 and writes the settings file at
    // once.
    void changeSkin()
    {
        Fixture f;
        f.dispatcher.DispatchCommand(CommandId::ChangeSkin);
        QCOMPARE(f.state.skinNumber, QStringLiteral("3"));
        QCOMPARE(f.view.messages.size(), 1);
        QCOMPARE(f.view.messages[0].text, f.Entry(122));
        const auto written = ReadSettingsFile(SettingsFilePath(f.state.programFolder));
        QVERIFY(written);
        QCOMPARE(written->skinNumber, QStringLiteral("3"));

        // The exit keeps the choice for the launcher's next start; a second change goes on.
        f.dispatcher.DispatchCommand(CommandId::ChangeSkin);
        // After a second change the shutdown leaves the settings file naming program 1 for the
        // next start.
        Shutdown(f.state, WindowPlace{});
        QCOMPARE(ProgramNumberToStart(SettingsFilePath(f.state.programFolder)), 1);
    }

    // The language file's first line is entry 1, then a SERVICE_NAME line, then entries 2 to 147,
    // each quoted and ending in CR LF.
    void languageCommands()
    {
        Fixture f;
        const QString path = LanguageFilePath(f.state.programFolder, QStringLiteral("en"));
        // A whole file: one without the entries the programs need would be refused.
        QByteArray file = "\"New title\"\r\nSERVICE_NAME=Site\r\n";
        for (int n = 2; n <= 147; ++n)
            file += "\"entry " + QByteArray::number(n) + "\"\r\n";
        QVERIFY(WriteBytes(path, file));

        // Reloading reads the file into the messages and the service name and applies the language
        // once.
        f.dispatcher.DispatchOption(OptionId::ReloadLanguage);
        QCOMPARE(f.view.languageApplied, 1);
        QCOMPARE(f.Entry(1), QStringLiteral("New title"));
        QCOMPARE(f.Entry(2), QStringLiteral("entry 2"));
        QCOMPARE(f.state.serviceName, QStringLiteral("Site"));

        // Entry 144 is set after the reload, so the message shown by the edit command is known to
        // come from it.
        f.state.messages.set(144, QStringLiteral("Press OK when done"));
        // The edit command opens the file on the desktop, shows entry 144 and applies the language
        // again, which makes the count 2.
        f.dispatcher.DispatchCommand(CommandId::EditLanguage);
        QCOMPARE(f.view.opened, QStringList{path});
        QCOMPARE(f.view.messages.size(), 1);
        QCOMPARE(f.view.messages[0].text, QStringLiteral("Press OK when done"));
        QCOMPARE(f.view.languageApplied, 2);
    }

    // Each queued answer is used by the next dialog of its kind. For the picture and the sound the
    // state keeps the file name only, not the folder.
    void colourOptions()
    {
        Fixture f;
        f.view.colorAnswers.enqueue(Rgb{0xFF0000});
        f.dispatcher.DispatchOption(OptionId::TextColor);
        QCOMPARE(f.state.foreColor, Rgb(0xFF0000));
        f.view.colorAnswers.enqueue(Rgb{0x00FF00});
        f.dispatcher.DispatchOption(OptionId::BackColor);
        QCOMPARE(f.state.backColor, Rgb(0x00FF00));
        QTemporaryDir media;
        QVERIFY(WriteBytes(media.filePath(QStringLiteral("back.jpg")), "picture"));
        QVERIFY(WriteBytes(media.filePath(QStringLiteral("tune.wav")), "sound"));
        f.view.openFileAnswers.enqueue(media.filePath(QStringLiteral("back.jpg")));
        f.dispatcher.DispatchOption(OptionId::BackImage);
        QCOMPARE(f.state.backImagePath, QStringLiteral("back.jpg"));
        f.view.openFileAnswers.enqueue(media.filePath(QStringLiteral("tune.wav")));
        f.dispatcher.DispatchOption(OptionId::BackSound);
        QCOMPARE(f.state.soundPath, QStringLiteral("tune.wav"));
        QCOMPARE(f.view.status[StatusField::Progress], Sentinel);
    }

    // Rows whose file is missing, or with no usable project path, must leave "kept" in the editor
    // and show no message.
    void reloadDocument_data()
    {
        QTest::addColumn<QString>("fileName"); // "" for an empty projectPath
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain-text project, line ends made CR LF")
            << "story.prj" << QByteArray("one\ntwo\rthree\r\n") << "one\r\ntwo\r\nthree\r\n";
        QTest::newRow("rich text")
            << "story.rtf" << QByteArray("{\\rtf1\\ansi {\\b Bold} text\\par next}")
            << "Bold text\r\nnext";
        QTest::newRow("no file there keeps the editor") << "missing.prj" << QByteArray() << "kept";
        QTest::newRow("no project keeps the editor") << "" << QByteArray() << "kept";
        QTest::newRow("bare name after an import keeps the editor")
            << "bare" << QByteArray() << "kept";
    }
    // Marking the work saved first keeps the unsaved-work question out of the way. "bare" sets a
    // project path with no folder. Both sides are trimmed before comparing.
    void reloadDocument()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        Fixture f;
        f.view.text = QStringLiteral("kept");
        MarkWorkSaved(f.state, f.view); // unchanged since it was opened: nothing is asked
        if (fileName == QLatin1String("bare")) {
            f.state.projectPath = QStringLiteral("My_Title.prj");
        } else if (!fileName.isEmpty()) {
            f.state.projectPath = QDir(f.state.programFolder).filePath(fileName);
            if (!content.isEmpty())
                QVERIFY(WriteBytes(f.state.projectPath, content));
        }
        f.dispatcher.DispatchCommand(CommandId::Reload);
        QCOMPARE(f.view.text.trimmed(), expected.trimmed());
        QCOMPARE(f.view.status[StatusField::Progress], Sentinel);
        QVERIFY(f.view.messages.isEmpty());
    }

    // A null byte array queues no answer, which the fake treats as a cancelled dialog; an empty
    // but non-null one writes an empty file.
    void openShowsEntry37OnlyWithText_data()
    {
        QTest::addColumn<QByteArray>("document"); // null: the dialog is cancelled
        QTest::addColumn<QString>("status");
        QTest::newRow("document with text")
            << QByteArray("First line\r\nSecond line\r\n") << "entry 37";
        QTest::newRow("empty document") << QByteArray("") << Sentinel;
        QTest::newRow("dialog cancelled") << QByteArray() << Sentinel;
    }
    // Entry 37 must appear only when the opened document has text; for an empty document or a
    // cancelled dialog only its absence is checked.
    void openShowsEntry37OnlyWithText()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, status);
        Fixture f;
        if (!document.isNull()) {
            const QString path =
                QDir(f.state.programFolder).filePath(QStringLiteral("doc/story.txt"));
            QVERIFY(WriteBytes(path, document));
            f.view.openFileAnswers.enqueue(path);
        }
        f.dispatcher.DispatchCommand(CommandId::Open);
        // The import's own status while it ends may stand when the editor stays empty.
        if (status == Sentinel)
            QVERIFY(f.view.status[StatusField::Progress] != f.Entry(37));
        else
            QCOMPARE(f.view.status[StatusField::Progress], status);
    }

    // The file manager starts the program with the file it was given: a project among them.
    void projectNamedAtStartOpensAsProject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower-case ending") << "story.prj";
        QTest::newRow("upper-case ending") << "STORY.PRJ";
    }
    // Both spellings of the ending must open as a project, which the title option taken from the
    // first line confirms.
    void projectNamedAtStartOpensAsProject()
    {
        QFETCH(QString, name);
        Fixture f;
        f.view.text = QStringLiteral("what was there");
        MarkWorkSaved(f.state, f.view); // nothing to ask about before the project replaces it
        const QString path = QDir(f.state.programFolder).filePath(QStringLiteral("p/") + name);
        QVERIFY(WriteBytes(path, "Annual Report\r\nA line of text.\r\n"));
        f.dispatcher.OpenDocument(path);
        // Opened as a project: its own text, not a conversion's (which would fail with an error
        // and leave the editor empty).
        QVERIFY2(f.view.text.startsWith(QStringLiteral("Annual Report\r\nA line of text.")),
                 qPrintable(f.view.text));
        for (const auto& message : f.view.messages)
            QVERIFY2(message.icon != MessageIcon::Error, qPrintable(message.text));
        QCOMPARE(f.view.options[OptionField::Title], QStringLiteral("Annual Report"));
    }

    // Three lines at two lines per page must break the page once and report entry 38.
    void layOutShowsEntry38()
    {
        Fixture f;
        f.view.text = QStringLiteral("one\r\ntwo\r\nthree\r\n");
        f.view.options[OptionField::Lines] = QStringLiteral("2");
        f.dispatcher.DispatchCommand(CommandId::LayOut);
        QCOMPARE(f.view.status[StatusField::Progress], f.Entry(38));
        QVERIFY(f.view.text.contains(QStringLiteral("<newpage>")));

        // An unusable lines-per-page value keeps the layout's explanation.
        f.view.status[StatusField::Progress] = Sentinel;
        f.view.options[OptionField::Lines] = QStringLiteral("0");
        f.dispatcher.DispatchCommand(CommandId::LayOut);
        QVERIFY(f.view.status[StatusField::Progress] != f.Entry(38));
    }

    // Each publish command sets siteMode by itself, whatever it was before.
    void publishCommandsSetTheLineStyle()
    {
        Fixture f;
        f.dispatcher.DispatchCommand(CommandId::PublishBlockquote);
        QCOMPARE(f.state.siteMode, 1);
        f.dispatcher.DispatchCommand(CommandId::PublishLines);
        QCOMPARE(f.state.siteMode, 0);
    }

    // Upload information shows the info frame with entry 77 first and empties the progress field.
    void uploadInfoEmptiesTheStatus()
    {
        Fixture f;
        f.dispatcher.DispatchCommand(CommandId::UploadInfo);
        QVERIFY(f.view.FrameVisible(Frame::Info));
        QCOMPARE(f.view.status[StatusField::Progress], QString());
        QVERIFY(f.view.infoText.startsWith(f.Entry(77)));
    }
};

// A console application is enough: the fake view needs no widgets. The moc include supplies the
// Q_OBJECT code for the class defined in this file.
QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
