/*
 * Tests saving and opening projects through SaveProject and OpenProject with a RecordingView as
 * the view. Dialog answers are queued on the view beforehand, and the view records file-dialog
 * requests, messages and status texts. Before each test, init rebuilds an empty Work folder, a
 * SharedState with start values and three dialog texts, and a fresh view holding StoryText, so no
 * test sees another's files. A project is a .prj text file plus a sibling options file of sixteen
 * CRLF-ended lines. The tests trace how those lines are written, read back, refused or found
 * missing, and how failed saves leave earlier files and state as they were.
 */
#include "commands/project_commands.h"
#include "core/shared_state.h"
#include "platform/program_folder.h"
#include "project/project_files.h"
#include "support/fake_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace kovra;
using kovra::test::FakeView;

namespace {

// Keeps every status text in order, so a test can see what a field showed before it changed.
class RecordingView : public FakeView
{
public:
    // One log per status field; a field outside 0 to 2 is not logged but is still passed on to
    // FakeView.
    QStringList statusLog[3];
    void SetStatusText(int field, const QString& text) override
    {
        if (field >= 0 && field < 3)
            statusLog[field].append(text);
        FakeView::SetStatusText(field, text);
    }
};

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// QVERIFY returns only from this void helper, so a failed open does not stop the calling test;
// that test then fails at its later content checks.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The two leading spaces, the colon, the mixed case and the CRLF blank line feed the title and
// name derivation that fullRoundTrip checks.
const QString StoryText = QStringLiteral("  annual REPORT 2009: the year\r\n\r\nSecond line with "
                                         "<b>bold</b> words.\r\nThird line.");

} // namespace

class TestProjectFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    SharedState m_state;
    RecordingView m_view;

    QString work() const { return m_dir.filePath(QStringLiteral("Work")); }
    QString story() const { return m_dir.filePath(QStringLiteral("Work/Story.prj")); }
    QString storyOptions() const { return m_dir.filePath(QStringLiteral("Work/Story.opt")); }

    // Saves the current editor text as Work/Story.prj.
    bool saveStory()
    {
        m_view.saveFileAnswers.enqueue(story());
        return SaveProject(m_state, m_view);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // removeRecursively deletes the temporary folder itself, and mkpath recreates it together
        // with Work, so each test starts with no files left by an earlier one.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
        m_state = SharedState();
        ResetStartValues(m_state);
        // programFolder decides the dialog's initial folder and where the scratch file lies; both
        // are checked against m_dir's path.
        m_state.programFolder = m_dir.path();
        // Message 88 becomes the save dialog's title, 89 the filter description, to which the
        // pattern is appended, and 90 the open dialog's title.
        m_state.messages.set(88, QStringLiteral("Choose a file"));
        m_state.messages.set(89, QStringLiteral("Projects"));
        m_state.messages.set(90, QStringLiteral("Open a project"));
        m_view = RecordingView();
        m_view.text = StoryText;
        // This name is offered as the save dialog's preset file name.
        m_state.projectName = QStringLiteral("Annual_Report_2009_The_Year");
    }

    // Only the first ".prj" in the file name, matched in any case, becomes ".opt", and everything
    // after it is dropped: "a.prj.prj" gives "a.opt". Folders are never searched, and a name
    // without ".prj" gives an empty path.
    void optionsFilePath_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("options");
        QTest::newRow("usual") << "/w/Work/Story.prj"
                               << "/w/Work/Story.opt";
        QTest::newRow("first .prj of the name") << "/w/a.prj.prj"
                                                << "/w/a.opt";
        QTest::newRow("upper case") << "/w/STORY.PRJ"
                                    << "/w/STORY.opt";
        QTest::newRow("folder named .prj is not searched") << "/w/x.prj/Story.prj"
                                                           << "/w/x.prj/Story.opt";
        QTest::newRow("no .prj") << "/w/Story.txt"
                                 << "";
    }
    void optionsFilePath()
    {
        QFETCH(QString, project);
        QFETCH(QString, options);
        QCOMPARE(OptionsFilePath(project), options);
    }

    void saveWritesTextAndSixteenOptionLines()
    {
        // The newline in the title is written as a space, so the option still fills exactly one
        // line.
        m_view.options[OptionField::Title] = QStringLiteral("Two\nlines");
        QVERIFY(saveStory());

        const FileDialogRequest& request = m_view.fileRequests.constLast();
        QCOMPARE(request.title, QStringLiteral("Choose a file"));
        QCOMPARE(request.filterDescription, QStringLiteral("Projects (.prj)"));
        QCOMPARE(request.patterns, QStringList{QStringLiteral("*.prj")});
        QCOMPARE(request.initialFolder, m_dir.path());
        QCOMPARE(request.presetName, QStringLiteral("Annual_Report_2009_The_Year"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("prj"));

        QCOMPARE(ReadBytes(story()), StoryText.toUtf8());
        const QByteArray options = ReadBytes(storyOptions());
        QVERIFY(options.endsWith("\r\n"));
        // Every line ends in CRLF, so after the last CRLF is chopped and the text is split on LF,
        // the first fifteen lines keep their CR and the sixteenth has none.
        const QList<QByteArray> lines = options.chopped(2).split('\n');
        QCOMPARE(lines.size(), 16);
        for (const QByteArray& line : lines.mid(0, 15))
            QVERIFY2(line.endsWith('\r'), line.constData());
        QCOMPARE(lines.at(0), QByteArray("Two lines\r")); // one option, one line
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(lines.at(i), QByteArray(" 0 \r"));
        for (int i = 4; i <= 6; ++i)
            QCOMPARE(lines.at(i), QByteArray(" 255 \r"));
        QCOMPARE(lines.at(8), QByteArray("Original\r"));
        QCOMPARE(lines.at(11), QByteArray("80%\r"));
        QCOMPARE(lines.at(12), QByteArray("by KovraSystems\r"));
        QCOMPARE(lines.at(15), MakerWebAddress().toUtf8());

        QCOMPARE(m_state.projectFileName, QStringLiteral("Story.prj"));
        QCOMPARE(m_state.projectPath, QFileInfo(story()).absoluteFilePath());
    }

    void saveAddsTheDefaultExtension()
    {
        m_view.saveFileAnswers.enqueue(m_dir.filePath(QStringLiteral("Work/Story")));
        QVERIFY(SaveProject(m_state, m_view));
        QVERIFY(QFile::exists(story()));
        QVERIFY(QFile::exists(storyOptions()));
    }

    void fullRoundTrip()
    {
        // ToRgb packs red into the high byte: 10, 20 and 30 become 0x0A141E, and 200, 100 and 0
        // become 0xC86400, as compared after reopening.
        m_state.foreColor = ToRgb(10, 20, 30);
        m_state.backColor = ToRgb(200, 100, 0);
        m_state.backImagePath = QStringLiteral("paper.jpg");
        m_state.soundPath = QStringLiteral("tune.mid");
        m_state.bottomMail = QStringLiteral("me@example.org");
        m_state.bottomLink.clear();
        m_view.options[OptionField::Title] = QStringLiteral("Typed Title");
        m_view.options[OptionField::Alignment] = QStringLiteral("Justify");
        m_view.options[OptionField::Lines] = QStringLiteral("2");
        m_view.options[OptionField::Font] = QStringLiteral("14");
        m_view.options[OptionField::PageWidth] = QStringLiteral("80%");
        m_view.options[OptionField::BottomText] = QStringLiteral("written by me");
        QVERIFY(saveStory());

        // A fresh start, then the project comes back.
        SharedState fresh;
        ResetStartValues(fresh);
        fresh.programFolder = m_dir.path();
        fresh.messages = m_state.messages;
        m_state = fresh;
        m_view = RecordingView();
        m_view.text = QStringLiteral("something else");
        m_view.openFileAnswers.enqueue(story());
        QVERIFY(OpenProject(m_state, m_view));

        const FileDialogRequest& request = m_view.fileRequests.constLast();
        QCOMPARE(request.title, QStringLiteral("Open a project"));
        QCOMPARE(request.filterDescription, QStringLiteral("Projects (prj)"));
        QVERIFY(request.existingOnly);

        QCOMPARE(m_state.foreColor, Rgb(0x0A141E));
        QCOMPARE(m_state.backColor, Rgb(0xC86400));
        QCOMPARE(m_view.sampleFore, Rgb(0x0A141E));
        QCOMPARE(m_view.sampleBack, Rgb(0xC86400));
        QCOMPARE(m_state.backImagePath, QStringLiteral("paper.jpg"));
        QCOMPARE(m_state.soundPath, QStringLiteral("tune.mid"));
        QCOMPARE(m_state.bottomMail, QStringLiteral("me@example.org"));
        QCOMPARE(m_state.bottomLink, QString());
        QCOMPARE(m_view.options[OptionField::Alignment], QStringLiteral("Justify"));
        QCOMPARE(m_view.options[OptionField::Lines], QStringLiteral("2"));
        QCOMPARE(m_view.options[OptionField::Font], QStringLiteral("14"));
        QCOMPARE(m_view.options[OptionField::PageWidth], QStringLiteral("80%"));
        QCOMPARE(m_view.options[OptionField::BottomText], QStringLiteral("written by me"));

        // The title comes from the text, not from the options file; the names follow it.
        QCOMPARE(m_view.options[OptionField::Title],
                 QStringLiteral("  Annual Report 2009 The Year"));
        // The title is rebuilt from the text's first line: the colon goes, the words are
        // capitalised and the two leading spaces stay. The project name then replaces every space
        // with an underscore, giving two leading underscores.
        QCOMPARE(m_state.projectName, QStringLiteral("__Annual_Report_2009_The_Year"));
        QCOMPARE(m_state.projectFileName, QStringLiteral("__Annual_Report_2009_The_Year.prj"));
        // Reload reads the file that was opened.
        QCOMPARE(m_state.projectPath, QFileInfo(story()).absoluteFilePath());

        // The status counter shows the length first, then the layout's page total; the text was
        // laid out again (two lines per page).
        QCOMPARE(m_view.statusLog[1].size(), 2);
        QCOMPARE(m_view.statusLog[1].at(0),
                 QStringLiteral("Document Length :  %1").arg(StoryText.size()));
        QVERIFY(m_view.statusLog[1].at(1).startsWith(QStringLiteral("Total Page : ")));
        QVERIFY(m_view.text.contains(QStringLiteral("<newpage>")));
        QVERIFY(m_state.pageCount > 0);

        // The text went through the scratch file.
        QCOMPARE(ReadBytes(ScratchFilePath(m_dir.path())), StoryText.toUtf8());
    }

    void cancelledDialogsChangeNothing()
    {
        // No answers are queued, so both dialogs return nothing; neither a file, the state, the
        // text nor a message may change.
        QVERIFY(!SaveProject(m_state, m_view));
        QVERIFY(!QFile::exists(story()));
        QVERIFY(m_state.projectFileName.isEmpty());
        QVERIFY(!OpenProject(m_state, m_view));
        QCOMPARE(m_view.text, StoryText);
        QVERIFY(m_view.messages.isEmpty());
    }

    void missingOptionsFileKeepsTheOptions()
    {
        // With no options file, the font and colour already set are kept, the title still comes
        // from the first text line, and one information message names the missing options path.
        WriteBytes(story(), "Small Story\r\ntext");
        m_view.options[OptionField::Font] = QStringLiteral("17");
        m_state.foreColor = ToRgb(99, 0, 0);
        m_view.openFileAnswers.enqueue(story());
        QVERIFY(OpenProject(m_state, m_view));
        QCOMPARE(m_view.text, QStringLiteral("Small Story\r\ntext"));
        QCOMPARE(m_view.options[OptionField::Font], QStringLiteral("17"));
        QCOMPARE(m_state.foreColor, ToRgb(99, 0, 0));
        QCOMPARE(m_view.options[OptionField::Title], QStringLiteral("Small Story"));
        QCOMPARE(m_view.messages.size(), 1);
        QCOMPARE(m_view.messages.at(0).icon, MessageIcon::Information);
        QVERIFY(m_view.messages.at(0).text.contains(QDir::toNativeSeparators(storyOptions())));
    }

    void shortOptionsFileKeepsTheRest()
    {
        WriteBytes(story(), "Short\r\n");
        // Five lines end the file after the background's red: 40 becomes 0x28 while green 77 and
        // blue 255 stay, giving 0x284DFF. The font, which comes later in the file, keeps its 17,
        // and the message states "5 of its 16".
        WriteBytes(storyOptions(), "Old Title\r\n 1 \r\n 2 \r\n 3 \r\n 40 \r\n");
        m_view.options[OptionField::Font] = QStringLiteral("17");
        m_state.backColor = ToRgb(255, 77, 255);
        m_view.openFileAnswers.enqueue(story());
        QVERIFY(OpenProject(m_state, m_view));
        // The file ends after the background's red: green and blue stay as they were.
        QCOMPARE(m_state.foreColor, Rgb(0x010203));
        QCOMPARE(m_state.backColor, Rgb(0x284DFF));
        QCOMPARE(m_view.options[OptionField::Font], QStringLiteral("17"));
        QCOMPARE(m_view.messages.size(), 1);
        QVERIFY(m_view.messages.at(0).text.contains(QStringLiteral("5 of its 16")));
    }

    // A shared project's options file cannot carry markup into the pages: what the checks
    // refuse keeps its option as it was and is named with its line; the rest is taken.
    void refusedOptionValuesAreKeptAndNamed()
    {
        WriteBytes(story(), "Shared Story\r\ntext\r\n");
        WriteBytes(storyOptions(), "T\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n"
                                   "../x.gif\r\n"
                                   "left;}</style><script>\r\n"
                                   "40\r\n"
                                   "12;}</style><script>alert(1)</script>\r\n"
                                   "90\r\n"
                                   "<i>mine</i>\r\n"
                                   "\r\n"
                                   "x@y.z' onmouseover='alert(4)\r\n"
                                   "https://garden.example.org/\r\n");
        m_view.openFileAnswers.enqueue(story());
        QVERIFY(OpenProject(m_state, m_view));

        QCOMPARE(m_state.foreColor, Rgb(0x010203));
        QCOMPARE(m_state.backColor, Rgb(0x040506));
        QCOMPARE(m_view.options[OptionField::PageWidth], QStringLiteral("90%"));
        QCOMPARE(m_view.options[OptionField::BottomText], QStringLiteral("<i>mine</i>"));
        QCOMPARE(m_state.bottomLink, QStringLiteral("https://garden.example.org/"));
        QCOMPARE(m_view.options[OptionField::Font], QStringLiteral("12"));
        QCOMPARE(m_view.options[OptionField::Alignment], QStringLiteral("Original"));
        QVERIFY(m_state.backImagePath.isEmpty());
        QVERIFY(m_state.bottomMail.isEmpty());

        QCOMPARE(m_view.messages.size(), 1);
        QCOMPARE(m_view.messages.at(0).icon, MessageIcon::Error);
        const QString text = m_view.messages.at(0).text;
        const QString file = QDir::toNativeSeparators(storyOptions());
        for (int line : {8, 9, 11, 15})
            QVERIFY2(text.contains(QStringLiteral("line %1 of the options file \"%2\": ")
                                       .arg(QString::number(line), file)),
                     qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("line 12")));
        QVERIFY(text.contains(QStringLiteral("kept as they were")));
    }

    void colorLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("component");
        QTest::newRow("as written") << " 128 " << 128;
        QTest::newRow("half goes to even, down") << " 12.5 " << 12;
        QTest::newRow("half goes to even, up") << " 13.5 " << 14;
        QTest::newRow("trailing words") << "254.6 red" << 255;
        QTest::newRow("no number") << "red" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("above 255") << " 300 " << 255;
        QTest::newRow("negative") << "-7" << 0;
    }
    void colorLines()
    {
        QFETCH(QString, line);
        QFETCH(int, component);
        // Only two lines are given, the title and the foreground's red, so the other options stay
        // as they were. Halves round to even (12.5 gives 12 and 13.5 gives 14), words after the
        // number are ignored, and values are clamped to the range 0 to 255.
        ApplyOptionLines(m_state, m_view, {QStringLiteral("T"), line});
        QCOMPARE(RedOf(m_state.foreColor), component);
        // ColorToHex must give an upper-case "#RRGGBB"; for example, 128 gives "#800000".
        QCOMPARE(ColorToHex(m_state.foreColor), ColorToHexForTest(component, 0, 0));
    }

    void namesWithoutPrjAreRefused()
    {
        // A chosen name without ".prj" is refused with an error and nothing is written; opening
        // "notes.txt" is refused too and adds a second message.
        m_view.saveFileAnswers.enqueue(m_dir.filePath(QStringLiteral("Work/Story.txt")));
        QVERIFY(!SaveProject(m_state, m_view));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Work/Story.txt"))));
        QVERIFY(m_state.projectFileName.isEmpty());
        QCOMPARE(m_view.messages.size(), 1);
        QCOMPARE(m_view.messages.at(0).icon, MessageIcon::Error);

        const QString notes = m_dir.filePath(QStringLiteral("Work/notes.txt"));
        WriteBytes(notes, "Notes\r\n");
        m_view.openFileAnswers.enqueue(notes);
        QVERIFY(!OpenProject(m_state, m_view));
        QCOMPARE(m_view.text, StoryText);
        QCOMPARE(m_view.messages.size(), 2);
    }

    void upperCaseProjectNames()
    {
        const QString upper = m_dir.filePath(QStringLiteral("Work/STORY.PRJ"));
        m_view.saveFileAnswers.enqueue(upper);
        m_view.options[OptionField::Font] = QStringLiteral("21");
        QVERIFY(SaveProject(m_state, m_view));
        QCOMPARE(m_state.projectFileName, QStringLiteral("STORY.PRJ"));
        // The options file takes the name's own stem in its upper case, "STORY.opt", with the
        // lower-case extension.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Work/STORY.opt"))));

        // An options file named in other letters is found too.
        QVERIFY(QFile::rename(m_dir.filePath(QStringLiteral("Work/STORY.opt")),
                              m_dir.filePath(QStringLiteral("Work/STORY.OPT"))));
        m_view.options[OptionField::Font] = QStringLiteral("9");
        m_view.openFileAnswers.enqueue(upper);
        QVERIFY(OpenProject(m_state, m_view));
        QCOMPARE(m_view.options[OptionField::Font], QStringLiteral("21"));
        QVERIFY(m_view.messages.isEmpty());
    }

    void failedSaveKeepsThePreviousFiles()
    {
        QVERIFY(saveStory());
        const QByteArray previousText = ReadBytes(story());

        // The options file cannot take its place: a folder with a file in it stands there.
        QVERIFY(QFile::remove(storyOptions()));
        // A non-empty folder at the options path cannot be replaced. The save must then fail, and
        // the .prj must keep its earlier bytes, not the changed text.
        QVERIFY(QDir().mkpath(storyOptions()));
        WriteBytes(QDir(storyOptions()).filePath(QStringLiteral("keep")), "x");
        m_view.text = QStringLiteral("Changed text");
        // These marker values show that a failed save leaves projectPath and projectFileName as
        // they were.
        m_state.projectPath = QStringLiteral("before");
        m_state.projectFileName = QStringLiteral("before.prj");
        QVERIFY(!saveStory());
        QCOMPARE(ReadBytes(story()), previousText);
        QCOMPARE(m_state.projectPath, QStringLiteral("before"));
        QCOMPARE(m_state.projectFileName, QStringLiteral("before.prj"));
        QCOMPARE(m_view.messages.size(), 1);
        QCOMPARE(m_view.messages.at(0).icon, MessageIcon::Error);
        QVERIFY(m_view.messages.at(0).text.contains(QDir::toNativeSeparators(storyOptions())));
    }

    // Links in place of the project's files (planted, or left by a tool) are replaced by the
    // saved files; the files they point to stay as they were.
    void saveReplacesLinksInsteadOfWritingThroughThem()
    {
        const QString outside = m_dir.filePath(QStringLiteral("outside"));
        WriteBytes(outside, "precious");
        // Both project files start as links to "outside"; after saving they must be regular files,
        // and "outside" must still hold "precious".
        QVERIFY(QFile::link(outside, story()));
        QVERIFY(QFile::link(outside, storyOptions()));
        QVERIFY(saveStory());
        QCOMPARE(ReadBytes(outside), QByteArray("precious"));
        QVERIFY(!QFileInfo(story()).isSymLink() && !QFileInfo(storyOptions()).isSymLink());
        QVERIFY(ReadBytes(story()).startsWith(StoryText.left(10).toUtf8()));
    }

    void saveIntoAFolderThatCannotBeWritten()
    {
        // A path below a regular file can never be written, whoever runs the test.
        const QString plain = m_dir.filePath(QStringLiteral("plain.txt"));
        WriteBytes(plain, "x");
        // A path below a regular file fails whatever the permissions, and the error message must
        // name "Story.prj".
        m_view.saveFileAnswers.enqueue(plain + QStringLiteral("/Story.prj"));
        QVERIFY(!SaveProject(m_state, m_view));
        QVERIFY(m_state.projectFileName.isEmpty());
        QCOMPARE(m_view.messages.size(), 1);
        QVERIFY(m_view.messages.at(0).text.contains(QStringLiteral("Story.prj")));
    }

    void saveIntoAReadOnlyFolderKeepsThePreviousFiles()
    {
        // Permission bits do not stop the superuser, so the save would succeed and the test would
        // fail.
        if (geteuid() == 0)
            QSKIP("permissions do not stop the superuser; covered by the other failure tests");
        QVERIFY(saveStory());
        const QByteArray previousText = ReadBytes(story());
        const QByteArray previousOptions = ReadBytes(storyOptions());
        QVERIFY(QFile::setPermissions(work(), QFile::ReadOwner | QFile::ExeOwner));
        m_view.text = QStringLiteral("Changed text");
        m_view.options[OptionField::Font] = QStringLiteral("33");
        const bool saved = saveStory();
        // Write permission is restored before any check can return early, so the next init can
        // remove Work.
        QFile::setPermissions(work(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved);
        QCOMPARE(ReadBytes(story()), previousText);
        QCOMPARE(ReadBytes(storyOptions()), previousOptions);
        QCOMPARE(m_view.messages.size(), 1);
    }

private:
    // Pads each component to two hex digits and upper-cases the result; for example, 12, 0 and 0
    // give "#0C0000".
    static QString ColorToHexForTest(int r, int g, int b)
    {
        return QStringLiteral("#%1%2%3")
            .arg(r, 2, 16, QLatin1Char('0'))
            .arg(g, 2, 16, QLatin1Char('0'))
            .arg(b, 2, 16, QLatin1Char('0'))
            .toUpper();
    }
};

QTEST_GUILESS_MAIN(TestProjectFiles)
#include "tst_project_files.moc"
