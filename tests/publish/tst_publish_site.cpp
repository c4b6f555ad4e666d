/*
 * Exercises PublishSite and the commands around it against a temporary program folder that holds
 * the two templates, with a RecordingView in place of the window. init() rebuilds the folder, the
 * shared state and the view before every test, so each case starts with an empty UPLOAD root, a
 * project named Story.prj and three pages of text titled Annual Report. Tests publish and then
 * compare folder contents through HtmlFiles, Entries and Tree. They also check the view's
 * messages, status fields and opened paths, and the fields PublishSite writes back into
 * SharedState, such as uploadFolder and outputStem. Failing cases check that an earlier
 * publication survives byte for byte and that no build folder stays under UPLOAD.
 */
#include "commands/publish_commands.h"
#include "core/shared_state.h"
#include "platform/program_folder.h"
#include "platform/stop_request.h"
#include "publish/publication_folder.h"
#include "publish/publish_site.h"
#include "support/fake_view.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace kovra;
using kovra::test::FakeView;

namespace {

// Keeps every text sent to status field 0 in order while still passing it on to FakeView, so a
// text that is later overwritten can still be looked up.
class RecordingView : public FakeView
{
public:
    QStringList statusLog;
    void SetStatusText(int field, const QString& text) override
    {
        if (field == 0)
            statusLog.append(text);
        FakeView::SetStatusText(field, text);
    }
};

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lists only regular files ending in .html, sorted by name, so comparisons with a literal list
// depend on that order.
QStringList HtmlFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Every entry of a folder, hidden ones and broken links included.
QStringList Entries(const QString& folder)
{
    // Hidden brings in dot-named entries such as a leftover .kovra-publishing- build folder, and
    // System brings in links whose target is gone.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Every entry below a folder with what it is and holds: two equal trees mean nothing changed.
QStringList Tree(const QString& folder)
{
    QStringList lines;
    // Without the FollowSymlinks flag the iterator does not descend into a linked folder, so a
    // link counts as one entry.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // Links are tested first because isDir and the file read would follow them, so a link is
        // recorded by its target rather than by what it points to.
        if (info.isSymLink())
            lines.append(name + QStringLiteral(" -> ") + info.symLinkTarget());
        else if (info.isDir())
            lines.append(name + QStringLiteral("/"));
        else
            lines.append(name + QStringLiteral(" = ") +
                         QString::fromLatin1(ReadBytes(info.filePath()).toHex()));
    }
    // QDirIterator gives no set order, so sorting makes two listings of the same tree compare
    // equal.
    lines.sort();
    return lines;
}

// The two <newpage> markers split this text into three pages, which appear as _0 to _2 in the file
// names.
const QString ThreePages = QStringLiteral("Annual Report\r\nFirst page.\r\n<newpage>\r\nSecond "
                                          "page.\r\n<newpage>\r\nThird page.");

} // namespace

class TestPublishSite : public QObject
{
    Q_OBJECT

private:
    // The QTemporaryDir lives for the whole test object, and init() empties it before each test.
    QTemporaryDir m_dir;
    SharedState m_state;
    RecordingView m_view;

    QString program() const { return m_dir.path(); }
    // With no name this is the upload root itself, because QDir::filePath of an empty name gives
    // the folder's own path.
    QString upload(const QString& name = QString()) const
    {
        return QDir(UploadRoot(program())).filePath(name);
    }
    // Story is the publication folder for the Story.prj project that init() sets.
    QString story(const QString& file = QString()) const
    {
        return QDir(upload(QStringLiteral("Story"))).filePath(file);
    }

    // Nothing was written: no page in the program folder, nothing below UPLOAD (no unfinished
    // publication either).
    void verifyNothingWritten()
    {
        QCOMPARE(HtmlFiles(program()), QStringList());
        QCOMPARE(QDir(upload()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                          QDir::System),
                 QStringList());
        QVERIFY(m_view.opened.isEmpty());
        // init() starts uploadFolder empty, so it stays empty unless PublishSite recorded a
        // finished publication.
        QVERIFY(m_state.uploadFolder.isEmpty());
    }

    QString lastError() const
    {
        // The text of the newest message shown, or an empty string when none was shown.
        return m_view.messages.isEmpty() ? QString() : m_view.messages.constLast().text;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Wiping the folder's contents keeps one path for every test while each test starts from
        // empty.
        QDir(program()).removeRecursively();
        QVERIFY(QDir().mkpath(upload()));
        // Templates as the build lays them out in the program folder.
        for (const char* name : {"KovraTop.bin", "KovraBot.bin"}) {
            // A build without templates in the program folder falls back to the copies kept with
            // the sources.
            QString source = QDir(QStringLiteral(KOVRA_PROGRAM_DIR)).filePath(QLatin1String(name));
            if (!QFile::exists(source))
                source = QDir(QStringLiteral(KOVRA_SOURCE_DIR "/templates"))
                             .filePath(QLatin1String(name));
            QVERIFY2(QFile::copy(source, QDir(program()).filePath(QLatin1String(name))),
                     qPrintable(source));
        }
        // State and view are replaced whole, so messages, opened paths and settings from the
        // previous test cannot leak in.
        m_state = SharedState();
        ResetStartValues(m_state);
        m_state.programFolder = program();
        m_state.projectFileName = QStringLiteral("Story.prj");
        // Only the message texts that the checks below compare against are filled in.
        m_state.messages.set(39, QStringLiteral("Published."));
        m_state.messages.set(77, QStringLiteral("Files in: "));
        m_state.messages.set(80, QStringLiteral("Main page: "));
        m_state.messages.set(124, QStringLiteral("Page"));
        m_state.messages.set(125, QStringLiteral("of"));
        m_view = RecordingView();
        m_view.text = ThreePages;
        // A non-empty title is required, and the refusal test empties it.
        m_view.options[OptionField::Title] = QStringLiteral("Annual Report");
    }

    void publishesIntoTheProjectFolder_data()
    {
        // The folder name is the project file name minus .prj, matched without regard to case,
        // while the page names come from the title.
        QTest::addColumn<QString>("projectFileName");
        QTest::addColumn<QString>("folder");
        QTest::newRow("saved project") << "Story.prj"
                                       << "Story";
        QTest::newRow("after an import") << "Annual_Report.prj"
                                         << "Annual_Report";
        QTest::newRow("upper-case ending") << "Story.PRJ"
                                           << "Story";
    }
    void publishesIntoTheProjectFolder()
    {
        QFETCH(QString, projectFileName);
        QFETCH(QString, folder);
        m_state.projectFileName = projectFileName;
        // The title Annual Report becomes the stem annual_report for every file name, whatever the
        // project is called.
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY2(result.ok, qPrintable(result.error));

        const QString target = upload(folder);
        // Name order follows character codes: '.' before 'B' before 'T' before '_'. That puts the
        // entry page first and the numbered pages last.
        QCOMPARE(HtmlFiles(target), (QStringList{"annual_report.html", "annual_reportBottom.html",
                                                 "annual_reportTop.html", "annual_report_0.html",
                                                 "annual_report_1.html", "annual_report_2.html"}));
        QCOMPARE(HtmlFiles(program()), QStringList());
        // uploadFolder is kept in native form with a trailing separator, so a file name can be
        // appended directly, as the entryPage check shows.
        QCOMPARE(m_state.uploadFolder, QDir::toNativeSeparators(target) + QDir::separator());
        QCOMPARE(m_state.outputStem, QStringLiteral("annual_report"));
        QCOMPARE(result.entryPage, m_state.uploadFolder + QStringLiteral("annual_report.html"));
        QCOMPARE(m_view.opened, QStringList{result.entryPage});

        QCOMPARE(m_view.status[StatusField::Progress], QStringLiteral("Published."));
        // The three pages of ThreePages give a total of 3.
        QCOMPARE(m_view.status[StatusField::Totals], QStringLiteral("Total Files :  3"));
        // Each page is shown under the name it has once the publication is in place.
        QVERIFY(m_view.statusLog.contains(
            QStringLiteral("Publishing ") +
            QDir::toNativeSeparators(QDir(target).filePath("annual_report_2.html"))));
        QVERIFY(m_view.processEventsCalls >= 2);
        // The pages are numbered 0 to 2, and the top frame carries the last number as max.
        QVERIFY(ReadBytes(QDir(target).filePath("annual_reportTop.html")).contains("var max=2;"));
    }

    void mediaFilesTravelAlong()
    {
        // Picture and sound files in the program folder travel whatever the case of their
        // extension and whether or not a page uses them, and the originals stay. The .txt file is
        // not taken.
        QVERIFY(WriteBytes(QDir(program()).filePath("unused.gif"), "GIF89a"));
        QVERIFY(WriteBytes(QDir(program()).filePath("PHOTO.JPG"), "jpeg"));
        QVERIFY(WriteBytes(QDir(program()).filePath("tune.mp3"), "mp3"));
        QVERIFY(WriteBytes(QDir(program()).filePath("notes.txt"), "text"));
        QVERIFY(PublishSite(m_state, m_view).ok);
        for (const char* name : {"unused.gif", "PHOTO.JPG", "tune.mp3"}) {
            QVERIFY2(QFile::exists(story(QLatin1String(name))), name);
            QVERIFY2(QFile::exists(QDir(program()).filePath(QLatin1String(name))), name);
        }
        QVERIFY(!QFile::exists(story("notes.txt")));
    }

    void textBeyondTheLastPageIsReported()
    {
        QString text;
        // Each pass adds one <newpage>, so 1200 markers make 1201 pages. Only pages 0 to 999 are
        // written, and a single information message reports the count.
        for (int page = 0; page < 1200; ++page)
            text += QStringLiteral("Page text\r\n<newpage>\r\n");
        m_view.text = text;
        QVERIFY(PublishSite(m_state, m_view).ok);
        QVERIFY(QFile::exists(story("annual_report_999.html")));
        QVERIFY(!QFile::exists(story("annual_report_1000.html")));
        QCOMPARE(m_view.messages.size(), 1);
        QCOMPARE(m_view.messages.at(0).icon, MessageIcon::Information);
        QVERIFY(m_view.messages.at(0).text.contains(QStringLiteral("1201 pages")));
    }

    void publishingTwiceReplacesTheFirstRun()
    {
        QVERIFY(WriteBytes(QDir(program()).filePath("pic.png"), "first"));
        QVERIFY(PublishSite(m_state, m_view).ok);
        QCOMPARE(m_state.pageCount, 3); // the page set leaves the number of pages written

        // No new layout: the page numbers still come from the text.
        m_view.text.replace(QStringLiteral("Second page."), QStringLiteral("Second page, again."));
        QVERIFY(WriteBytes(QDir(program()).filePath("pic.png"), "second"));
        // The new text has as many pages as before, so max and the last page link stay at 2. Page
        // 1 and pic.png carry the new content, and the program folder is left with no pages.
        QVERIFY(PublishSite(m_state, m_view).ok);
        QVERIFY(ReadBytes(story("annual_reportTop.html")).contains("var max=2;"));
        QVERIFY(ReadBytes(story("annual_reportBottom.html")).contains("annual_report_2.html"));
        QVERIFY(ReadBytes(story("annual_report_1.html")).contains("Second page, again."));
        QCOMPARE(ReadBytes(story("pic.png")), QByteArray("second"));
        QCOMPARE(HtmlFiles(program()), QStringList());
    }

    void uploadFolderOnAnotherFileSystem()
    {
        // UPLOAD may be a link to another disk; the pages are then copied across.
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/kovra-upload-XXXXXX"));
        // /dev/shm is a memory file system on most Linux systems. When it is missing or shares a
        // device with the program folder, there is no cross-device case to run.
        if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()) == QStorageInfo(program()))
            QSKIP("no second file system to publish onto");
        QVERIFY(QDir(upload()).removeRecursively());
        // UPLOAD becomes a link to that folder, so the publication lands on the other file system.
        QVERIFY(QFile::link(elsewhere.path(), upload()));
        QVERIFY(PublishSite(m_state, m_view).ok);
        m_view.text.replace(QStringLiteral("Third page."), QStringLiteral("Third, again."));
        // The second run must replace a publication that already lives on the other device.
        QVERIFY(PublishSite(m_state, m_view).ok);
        const QString folder = QDir(elsewhere.path()).filePath(QStringLiteral("Story"));
        QCOMPARE(HtmlFiles(folder).size(), 6);
        QVERIFY(ReadBytes(QDir(folder).filePath("annual_report_2.html")).contains("Third, again."));
        QCOMPARE(HtmlFiles(program()), QStringList());
        // Only Story remains there, so no build folder is left on the other side.
        QCOMPARE(Entries(elsewhere.path()), QStringList{"Story"});
    }

    void strayFileWithTheStemIsMovedToo()
    {
        // A page carrying the stem, like annual_report_notes.html, moves with the publication,
        // while other.html has a different name and stays.
        QVERIFY(WriteBytes(QDir(program()).filePath("annual_report_notes.html"), "<p>stray</p>"));
        QVERIFY(WriteBytes(QDir(program()).filePath("other.html"), "<p>other</p>"));
        QVERIFY(PublishSite(m_state, m_view).ok);
        QCOMPARE(ReadBytes(story("annual_report_notes.html")), QByteArray("<p>stray</p>"));
        QCOMPARE(HtmlFiles(program()), QStringList{"other.html"});
    }

    void refusedBeforeAnythingIsWritten_data()
    {
        // Each row fails a check made before writing. The cases are: no project, no .prj ending,
        // an empty folder name or .. (from .prj and ...prj), a slash or backslash in the name, and
        // an empty title.
        QTest::addColumn<QString>("projectFileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("no project yet") << ""
                                        << "Annual Report";
        QTest::newRow("name without .prj") << "Story.txt"
                                           << "Annual Report";
        QTest::newRow("nothing before .prj") << ".prj"
                                             << "Annual Report";
        QTest::newRow("parent folder") << "...prj"
                                       << "Annual Report";
        QTest::newRow("separator") << "a/b.prj"
                                   << "Annual Report";
        QTest::newRow("backslash") << "..\\b.prj"
                                   << "Annual Report";
        QTest::newRow("empty title") << "Story.prj"
                                     << "";
    }
    void refusedBeforeAnythingIsWritten()
    {
        QFETCH(QString, projectFileName);
        QFETCH(QString, title);
        m_state.projectFileName = projectFileName;
        m_view.options[OptionField::Title] = title;
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        // Exactly one error message is shown, with the same text as the result.
        QCOMPARE(m_view.messages.size(), 1);
        QCOMPARE(m_view.messages.at(0).icon, MessageIcon::Error);
        QCOMPARE(m_view.messages.at(0).text, result.error);
        // Progress must not claim success after a refusal.
        QVERIFY(m_view.status[StatusField::Progress] != QStringLiteral("Published."));
        verifyNothingWritten();
    }

    // Values that reached the option bar or the record some other way than through the checks
    // are stopped at the last gate: named with their field, and nothing is written.
    void hostileOptionsAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("font closing the style") << "Font Size"
                                                << "12px;}</style><script>alert(1)</script>";
        QTest::newRow("width leaving the attribute") << "Page Width"
                                                     << "80%' onmouseover='x";
        QTest::newRow("alignment closing the style") << "Align"
                                                     << "left;}</style><script>";
        QTest::newRow("mail leaving the attribute") << "E-mail Address"
                                                    << "x@y.z' onmouseover='alert(4)";
        QTest::newRow("link running script") << "Web Address"
                                             << "javascript:alert(1)";
        QTest::newRow("picture in another folder") << "Background Image"
                                                   << "../secret.gif";
        QTest::newRow("sound with a line break") << "Background Sound"
                                                 << "a\nb.wav";
    }
    void hostileOptionsAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Font, width and alignment go into the option bar, while the address, link, picture and
        // sound are set straight on the shared state.
        if (field == QLatin1String("Font Size"))
            m_view.options[OptionField::Font] = value;
        else if (field == QLatin1String("Page Width"))
            m_view.options[OptionField::PageWidth] = value;
        else if (field == QLatin1String("Align"))
            m_view.options[OptionField::Alignment] = value;
        else if (field == QLatin1String("E-mail Address"))
            m_state.bottomMail = value;
        else if (field == QLatin1String("Web Address"))
            m_state.bottomLink = value;
        else if (field == QLatin1String("Background Image"))
            m_state.backImagePath = value;
        else
            m_state.soundPath = value;
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY(!result.ok);
        QCOMPARE(m_view.messages.size(), 1);
        QCOMPARE(m_view.messages.at(0).icon, MessageIcon::Error);
        // A line break appears as U+FFFD in the error, so the expected text swaps it the same way.
        const QString shownValue = QString(value).replace(u'\n', QChar(0xFFFD));
        // The error starts with the field and the quoted value, for example Background Image:
        // "../secret.gif".
        QVERIFY2(result.error.startsWith(field + QStringLiteral(": \"") + shownValue + u'"'),
                 qPrintable(result.error));
        QVERIFY(result.error.endsWith(QStringLiteral("Nothing was published.")));
        verifyNothingWritten();
    }

    void missingTemplate()
    {
        // Without the bottom template the run must stop before writing and name the missing file.
        QVERIFY(QFile::remove(QDir(program()).filePath("KovraBot.bin")));
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY(!result.ok);
        QVERIFY(lastError().contains(QStringLiteral("KovraBot.bin")));
        verifyNothingWritten();
    }

    void uploadFolderThatCannotBeCreated()
    {
        // A plain file named Story stands where the publication folder must be created, and the
        // error names that path in native form.
        QVERIFY(WriteBytes(upload("Story"), "a file where the folder should be"));
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY(!result.ok);
        QVERIFY(lastError().contains(QDir::toNativeSeparators(upload("Story"))));
        // No page is left in the program folder after the failed run.
        QCOMPARE(HtmlFiles(program()), QStringList());
        QVERIFY(m_view.opened.isEmpty());
    }

    void failedMoveLeavesThePreviousPublication()
    {
        QVERIFY(PublishSite(m_state, m_view).ok);
        const QByteArray firstPage = ReadBytes(story("annual_report_0.html"));

        // A folder now stands where page 1 must go.
        QVERIFY(QFile::remove(story("annual_report_1.html")));
        QVERIFY(QDir().mkpath(story("annual_report_1.html")));
        QVERIFY(WriteBytes(story("annual_report_1.html/keep"), "x"));
        m_view.text.replace(QStringLiteral("First page."), QStringLiteral("Changed."));
        m_view.opened.clear();
        // uploadFolder is set to a marker value so the check below can show that a failed run
        // leaves it untouched.
        m_state.uploadFolder = QStringLiteral("earlier");
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY(!result.ok);
        QVERIFY(lastError().contains(QStringLiteral("annual_report_1.html")));
        QCOMPARE(HtmlFiles(program()), QStringList());
        // Page 0 keeps its first content although the new text changed it, because the earlier
        // publication stays whole.
        QCOMPARE(ReadBytes(story("annual_report_0.html")), firstPage);
        QCOMPARE(m_state.uploadFolder, QStringLiteral("earlier"));
        QVERIFY(m_view.opened.isEmpty());
        // No build folder remains beside Story.
        QCOMPARE(Entries(upload()), QStringList{"Story"});
    }

    void failedMediaCopyIsNotReportedAsDone()
    {
        QVERIFY(WriteBytes(QDir(program()).filePath("pic.gif"), "GIF89a"));
        // The keep file makes the folder at pic.gif non-empty. The run must fail, open nothing and
        // not report Published.
        QVERIFY(QDir().mkpath(story("pic.gif")));
        QVERIFY(WriteBytes(story("pic.gif/keep"), "x"));
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY(!result.ok);
        QVERIFY(lastError().contains(QStringLiteral("pic.gif")));
        QVERIFY(m_view.opened.isEmpty());
        QVERIFY(m_view.status[StatusField::Progress] != QStringLiteral("Published."));
        QCOMPARE(HtmlFiles(program()), QStringList());
    }

    // What the user keeps in the publication folder survives a publish; the pages of the
    // publication it replaces do not linger beside the new ones.
    void userFilesSurviveAndOldPagesGo()
    {
        // Four pages first, so that the rerun with three leaves a page 3 that must go.
        m_view.text = ThreePages + QStringLiteral("\r\n<newpage>\r\nFourth page.");
        QVERIFY(PublishSite(m_state, m_view).ok);
        QVERIFY(WriteBytes(story("notes.txt"), "my notes"));
        QVERIFY(QDir().mkpath(story("images/icons")));
        QVERIFY(WriteBytes(story("images/icons/logo.svg"), "<svg/>"));
        // A relative link whose target does not exist, which must survive as a link.
        QVERIFY(QFile::link(QStringLiteral("../elsewhere/file"), story("link")));
        // A page with another stem belongs to the user and stays.
        QVERIFY(WriteBytes(story("other_title_0.html"), "an earlier title's page"));
        // Read-only for the owner, to show the file is kept rather than rewritten.
        QVERIFY(QFile::setPermissions(story("notes.txt"), QFile::ReadOwner));

        m_view.text = ThreePages; // one page fewer
        QVERIFY(PublishSite(m_state, m_view).ok);
        QCOMPARE(ReadBytes(story("notes.txt")), QByteArray("my notes"));
        // 0x7000 masks the owner's read, write and execute bits, so the file is still only
        // owner-readable.
        QCOMPARE(QFile::permissions(story("notes.txt")) & 0x7000, QFile::ReadOwner);
        QCOMPARE(ReadBytes(story("images/icons/logo.svg")), QByteArray("<svg/>"));
        // The relative target resolves from Story, giving UPLOAD/elsewhere/file.
        QCOMPARE(QFileInfo(story("link")).symLinkTarget(),
                 upload(QStringLiteral("elsewhere/file")));
        QCOMPARE(ReadBytes(story("other_title_0.html")), QByteArray("an earlier title's page"));
        QVERIFY(!QFile::exists(story("annual_report_3.html")));
        QVERIFY(QFile::exists(story("annual_report_2.html")));
        QCOMPARE(Entries(upload()), QStringList{"Story"});
    }

    // A link where the program writes is replaced, never written through: the file it points to
    // stays as it was.
    void linksAreNeverWrittenThrough_data()
    {
        // Paths are relative to the program folder, and rows under UPLOAD/Story reach into the
        // publication folder.
        QTest::addColumn<QString>("linkName");
        QTest::newRow("page name in the program folder") << "annual_report_0.html";
        QTest::newRow("page name in the publication") << "UPLOAD/Story/annual_report_1.html";
        QTest::newRow("entry page in the publication") << "UPLOAD/Story/annual_report.html";
        QTest::newRow("media name in the publication") << "UPLOAD/Story/pic.png";
    }
    void linksAreNeverWrittenThrough()
    {
        QFETCH(QString, linkName);
        QTemporaryDir outside;
        // The link target lies outside the program folder, and its bytes must still read precious
        // afterwards.
        const QString victim = QDir(outside.path()).filePath(QStringLiteral("victim"));
        QVERIFY(WriteBytes(victim, "precious"));
        QVERIFY(WriteBytes(QDir(program()).filePath("pic.png"), "png"));
        // Story exists beforehand so the links inside it can be created.
        QVERIFY(QDir().mkpath(story()));
        QVERIFY(QFile::link(victim, QDir(program()).filePath(linkName)));

        QVERIFY2(PublishSite(m_state, m_view).ok, qPrintable(lastError()));
        QCOMPARE(ReadBytes(victim), QByteArray("precious"));
        QVERIFY(ReadBytes(story("annual_report_0.html")).contains("First page."));
        // The publication holds real files where the links stood.
        QVERIFY(!QFileInfo(story("annual_report_1.html")).isSymLink());
        QVERIFY(!QFileInfo(story("pic.png")).isSymLink());
    }

    // Each way a publication can fail after its checks: the previous publication is exactly as
    // it was and nothing is left below UPLOAD.
    void failureLeavesThePreviousPublication_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("told"); // shown to the user; an ending program tells nobody
        QTest::newRow("a folder where a media file must go") << "media folder"
                                                             << "pic.gif" << true;
        QTest::newRow("stop requested (a signal)") << "stop"
                                                   << "stopped" << false;
        QTest::newRow("unreadable media file") << "unreadable media"
                                               << "pic.gif" << true;
    }
    void failureLeavesThePreviousPublication()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, told);
        QVERIFY(WriteBytes(QDir(program()).filePath("pic.gif"), "GIF89a"));
        QVERIFY(PublishSite(m_state, m_view).ok);
        QVERIFY(WriteBytes(story("notes.txt"), "my notes"));
        // notes.txt is added after publishing, so the snapshot covers both the pages and a user
        // file.
        const QStringList before = Tree(story());

        m_view.text.replace(QStringLiteral("First page."), QStringLiteral("Changed."));
        if (fault == QLatin1String("media folder")) {
            QVERIFY(QFile::remove(story("pic.gif")));
            QVERIFY(QDir().mkpath(story("pic.gif")));
        } else if (fault == QLatin1String("stop")) {
            RequestStop(StopForExit);
        } else {
            if (::geteuid() == 0)
                QSKIP("root reads a file without read permission");
            // Empty permissions make the program folder's pic.gif unreadable.
            QVERIFY(QFile::setPermissions(QDir(program()).filePath("pic.gif"), {}));
        }
        // The folder at pic.gif is part of what must survive, so for that row the tree is taken
        // after the folder is put in place.
        const QStringList expected =
            fault == QLatin1String("media folder") ? Tree(story()) : before;
        m_view.messages.clear();
        m_view.opened.clear();
        const PublishResult result = PublishSite(m_state, m_view);
        // Cleared before any check, so a failing check cannot leave the stop request set for later
        // tests.
        ClearStopRequest();
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
        QVERIFY(result.error.contains(QStringLiteral("Nothing was published.")));
        QCOMPARE(Tree(story()), expected);
        QCOMPARE(Entries(upload()), QStringList{"Story"});
        // A stop for exit shows no message, and the other rows show exactly one.
        QCOMPARE(m_view.messages.size(), told ? 1 : 0);
        QVERIFY(m_view.opened.isEmpty());
    }

    // A link or a mount point in the publication folder's place cannot be replaced whole.
    void linkInPlaceOfThePublicationFolderIsRefused()
    {
        QTemporaryDir outside;
        QVERIFY(WriteBytes(QDir(outside.path()).filePath("index.html"), "theirs"));
        // Story is a link to a folder outside UPLOAD.
        QVERIFY(QFile::link(outside.path(), story()));
        const PublishResult result = PublishSite(m_state, m_view);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("symbolic link")), qPrintable(result.error));
        // The outside folder is unchanged, and nothing else appears under UPLOAD.
        QCOMPARE(Entries(outside.path()), QStringList{"index.html"});
        QCOMPARE(Entries(upload()), QStringList{"Story"});
    }

    // A run killed while publishing leaves a build folder; the next run puts it right.
    void leftoversOfAKilledRunAreCleanedUp_data()
    {
        QTest::addColumn<bool>("killedBetweenRenames");
        QTest::newRow("killed while writing the new publication") << false;
        QTest::newRow("killed between the two renames of a switch") << true;
    }
    void leftoversOfAKilledRunAreCleanedUp()
    {
        QFETCH(bool, killedBetweenRenames);
        QVERIFY(PublishSite(m_state, m_view).ok);
        const QStringList published = Tree(story());
        // A hidden build folder like one a run makes: new holds a half-written page and name holds
        // Story.
        const QString build = upload(QStringLiteral(".kovra-publishing-abc123"));
        QVERIFY(QDir().mkpath(build + QStringLiteral("/new")));
        QVERIFY(WriteBytes(build + QStringLiteral("/new/annual_report_0.html"), "half"));
        QVERIFY(WriteBytes(build + QStringLiteral("/name"), "Story"));
        // The second row also moves the live publication into old, as if the run stopped between
        // the two renames.
        if (killedBetweenRenames)
            QVERIFY(QDir().rename(story(), build + QStringLiteral("/old")));

        // Called directly, without publishing, so the cleanup alone must remove the build folder
        // and leave Story as published.
        CleanUpPublicationBuilds(upload());
        QCOMPARE(Entries(upload()), QStringList{"Story"});
        QCOMPARE(Tree(story()), published);
    }

    void uploadInfoText()
    {
        // Before any publication both fields are empty, which leaves a bare *.* and .html.
        QCOMPARE(UploadInfoText(m_state),
                 QStringLiteral("Files in: \"*.*\"\r\n\r\nMain page: \".html\""));
        m_state.uploadFolder = QStringLiteral("/prog/UPLOAD/Story/");
        m_state.outputStem = QStringLiteral("story");
        QCOMPARE(UploadInfoText(m_state),
                 QStringLiteral("Files in: \"/prog/UPLOAD/Story/*.*\"\r\n\r\nMain page: "
                                "\"story.html\""));
        // A status text is set so the check below can show that ShowUploadInfo clears the Progress
        // field.
        m_view.status[StatusField::Progress] = QStringLiteral("something");
        ShowUploadInfo(m_state, m_view);
        QCOMPARE(m_view.infoText, UploadInfoText(m_state));
        QVERIFY(m_view.FrameVisible(Frame::Info));
        QCOMPARE(m_view.status[StatusField::Progress], QString());
    }

    void ftpClient_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("starts");
        QTest::newRow("configured") << "/opt/ftp/client" << true;
        QTest::newRow("none") << "" << false;
    }
    void ftpClient()
    {
        QFETCH(QString, client);
        QFETCH(bool, starts);
        // The client is started with -c, and --site=0/ followed by the service name. With no path
        // nothing starts.
        m_state.ftpClientPath = client;
        m_state.serviceName = QStringLiteral("MySite");
        m_view.ShowFrame(Frame::Info, QString());
        ConnectFtpClient(m_state, m_view);
        // The Info frame is hidden in both rows.
        QVERIFY(!m_view.FrameVisible(Frame::Info));
        if (starts) {
            QCOMPARE(m_view.started.size(), 1);
            QCOMPARE(m_view.started.at(0).first, client);
            QCOMPARE(m_view.started.at(0).second,
                     (QStringList{QStringLiteral("-c,"), QStringLiteral("--site=0/MySite")}));
        } else {
            QVERIFY(m_view.started.isEmpty());
        }
    }

    void viewShowsTheUploadRootBeforeAnyPublication()
    {
        m_view.ShowFrame(Frame::Info, QString());
        // With no uploadFolder yet, the upload root is opened in native form and the Info frame
        // stays visible.
        ViewUploadFolder(m_state, m_view);
        QCOMPARE(m_view.opened, QStringList{QDir::toNativeSeparators(UploadRoot(program()))});
        QVERIFY(m_view.FrameVisible(Frame::Info));

        // After publishing, the folder recorded in uploadFolder is opened instead.
        QVERIFY(PublishSite(m_state, m_view, false).ok);
        m_view.opened.clear();
        ViewUploadFolder(m_state, m_view);
        QCOMPARE(m_view.opened, QStringList{m_state.uploadFolder});
    }
};

QTEST_GUILESS_MAIN(TestPublishSite)
#include "tst_publish_site.moc"
