// Where the programs work (KOVRAPAGE_HOME, the portable build folder, the user's folder of an
// installed copy) and how the user's folder follows the shipped data across upgrades without
// overwriting what the user changed.

#include "platform/program_folder.h"
#include "platform/shipped_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace kovra;

namespace {

// Creates the missing parent folders first, so a path such as "languages/Lang_en.txt" can be
// written below folders that do not exist yet. Succeeds only if the open works and every byte is
// written; Truncate drops any longer old content.
bool Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Gives "<unreadable>" when the file cannot be opened, so a missing file never matches any content
// a test expects.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A shipped data folder and a user's folder below one temporary directory.
struct Folders
{
    // dir is declared before shipped and user because their initialisers call dir.filePath and
    // members initialise in declaration order. Neither path exists until something writes into it.
    QTemporaryDir dir;
    QString shipped = dir.filePath(QStringLiteral("share/kovrapage"));
    QString user = dir.filePath(QStringLiteral("home/.local/share/KovraPage"));

    bool Ship(const QString& name, const QByteArray& bytes)
    {
        return Write(QDir(shipped).filePath(name), bytes);
    }
    QString User(const QString& name) const { return QDir(user).filePath(name); }
    // Each call is one program start against the same two folders; what one start records in the
    // user's folder decides how the next start treats each file.
    ShippedFilesReport Start() const { return UpdateFromShippedFiles(shipped, user); }
};

} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row sets KOVRAPAGE_HOME or not, the entries placed in bin (a trailing "/" makes a
    // folder), whether bin loses its write bit, and the expected kind. The rows show that a single
    // template file is enough for Portable, that a folder bearing a template's name does not
    // count, and that a bin without write permission falls back to User.
    void choice_data()
    {
        QTest::addColumn<bool>("override");
        QTest::addColumn<QStringList>("executableFiles");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("kind");
        QTest::newRow("KOVRAPAGE_HOME wins over a portable folder")
            << true << QStringList{"KovraTop.bin", "KovraBot.bin"} << false
            << int(ProgramFolderKind::Override);
        QTest::newRow("portable: templates beside the programs")
            << false << QStringList{"KovraTop.bin", "KovraBot.bin"} << false
            << int(ProgramFolderKind::Portable);
        QTest::newRow("portable with one template left")
            << false << QStringList{"KovraBot.bin"} << false << int(ProgramFolderKind::Portable);
        QTest::newRow("installed: no templates in bin")
            << false << QStringList{"kovrapage-publish"} << false << int(ProgramFolderKind::User);
        QTest::newRow("a folder of the name is no template")
            << false << QStringList{"KovraTop.bin/"} << false << int(ProgramFolderKind::User);
        QTest::newRow("templates in a folder that may not be written")
            << false << QStringList{"KovraTop.bin", "KovraBot.bin"} << true
            << int(ProgramFolderKind::User);
    }
    void choice()
    {
        QFETCH(bool, override);
        QFETCH(QStringList, executableFiles);
        QFETCH(bool, readOnly);
        QFETCH(int, kind);
        // The write bit does not stop root, so the read-only row would choose Portable and fail.
        if (readOnly && ::geteuid() == 0)
            QSKIP("root may write into any folder");

        QTemporaryDir dir;
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        for (const QString& name : executableFiles) {
            if (name.endsWith(u'/'))
                QVERIFY(QDir(bin).mkdir(name.chopped(1)));
            else
                QVERIFY(Write(QDir(bin).filePath(name), "x"));
        }
        // Owner read and execute only, so bin stays listable but nothing can be created in it.
        if (readOnly)
            QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner));

        ProgramFolderPlaces places;
        // An empty string means KOVRAPAGE_HOME is not set; the "home" folder is never created,
        // which the final existence check relies on.
        places.homeOverride = override ? dir.filePath(QStringLiteral("home")) : QString();
        places.executableFolder = bin;
        places.userDataHome = dir.filePath(QStringLiteral("data"));
        const ProgramFolderChoice choice = ChooseProgramFolder(places);
        // Write permission is restored before any check can return early, so QTemporaryDir can
        // delete the files in bin.
        QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(int(choice.kind), kind);
        // Override expects the override path as given, Portable expects bin itself, and User
        // expects "KovraPage" below userDataHome, here dir/data/KovraPage.
        const QString expected = kind == int(ProgramFolderKind::Override) ? places.homeOverride
                                 : kind == int(ProgramFolderKind::Portable)
                                     ? bin
                                     : dir.filePath(QStringLiteral("data/KovraPage"));
        QCOMPARE(choice.folder, expected);
        // Choosing changes nothing on disk.
        QVERIFY(!QFileInfo::exists(choice.folder) || choice.folder == bin);
    }

    // One file through every state it can be in when a start meets a newer shipped version.
    void oneFileAgainstANewerVersion_data()
    {
        QTest::addColumn<QByteArray>("recorded"); // what the list says was copied; "" none
        QTest::addColumn<QByteArray>("present");  // the user's file; "" missing, "/" a folder
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("outcome"); // added, updated, kept or "" (recorded only)
        QTest::addColumn<QByteArray>("recordedAfter");
        QTest::newRow("missing: copied")
            << QByteArray() << QByteArray() << QByteArray("new") << "added" << QByteArray("new");
        QTest::newRow("removed by the user: copied again")
            << QByteArray("old") << QByteArray() << QByteArray("new") << "added"
            << QByteArray("new");
        QTest::newRow("untouched old copy: updated")
            << QByteArray("old") << QByteArray("old") << QByteArray("new") << "updated"
            << QByteArray("new");
        QTest::newRow("changed by the user: kept")
            << QByteArray("old") << QByteArray("mine") << QByteArray("mine") << "kept"
            << QByteArray("old");
        // A file present without a record is treated like an edit when it differs from the shipped
        // text. It is kept and stays unrecorded, so the next upgrade leaves "old" in place as
        // well.
        QTest::newRow("there before any list, different: kept")
            << QByteArray() << QByteArray("old") << QByteArray("old") << "kept" << QByteArray();
        // No copy is made and all three lists stay empty, yet the record becomes "new", so the
        // next upgrade treats the file as an untouched copy and replaces it with "newer".
        QTest::newRow("already the new version: recorded")
            << QByteArray() << QByteArray("new") << QByteArray("new") << "" << QByteArray("new");
        QTest::newRow("changed back to the shipped text: recorded")
            << QByteArray("old") << QByteArray("new") << QByteArray("new") << ""
            << QByteArray("new");
        // The folder is reported as kept and the record stays "old", which differs from "/", so
        // the next start leaves the folder alone too.
        QTest::newRow("a folder in its place: left")
            << QByteArray("old") << QByteArray("/") << QByteArray("/") << "kept"
            << QByteArray("old");
    }
    void oneFileAgainstANewerVersion()
    {
        QFETCH(QByteArray, recorded);
        QFETCH(QByteArray, present);
        QFETCH(QByteArray, after);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, recordedAfter);

        // The list as an earlier start wrote it: made by a start on the recorded version.
        const QString name = QStringLiteral("languages/Lang_en.txt");
        Folders f;
        // With a recorded version, a start on that version writes the list and a copy. The copy is
        // then removed so that "present" alone decides what stands at the path. Without one, only
        // the user's folder is made and no list exists.
        if (!recorded.isEmpty()) {
            QVERIFY(f.Ship(name, recorded));
            QVERIFY(f.Start().problems.isEmpty());
        } else {
            QVERIFY(QDir().mkpath(f.user));
        }
        // Returns false when nothing is there, which is ignored; it is needed only after the
        // recording start.
        QFile::remove(f.User(name));
        if (present == "/")
            QVERIFY(QDir().mkpath(f.User(name)));
        else if (!present.isEmpty())
            QVERIFY(Write(f.User(name), present));
        QVERIFY(f.Ship(name, "new"));

        const ShippedFilesReport report = f.Start();
        QVERIFY2(report.problems.isEmpty(), qPrintable(report.problems.join(u'\n')));
        // Each comparison also checks that the name is absent from the lists the row does not
        // expect.
        QCOMPARE(report.added, outcome == "added" ? QStringList{name} : QStringList{});
        QCOMPARE(report.updated, outcome == "updated" ? QStringList{name} : QStringList{});
        QCOMPARE(report.kept, outcome == "kept" ? QStringList{name} : QStringList{});
        if (after == "/")
            QVERIFY(QFileInfo(f.User(name)).isDir());
        else
            QCOMPARE(Read(f.User(name)), after);

        // The list decides the next upgrade: an edit must stay told apart from a copy.
        QVERIFY(f.Ship(name, "newer"));
        const ShippedFilesReport next = f.Start();
        // For "changed by the user", the record "old" differs from "mine", so the next start must
        // leave "mine". For "untouched old copy", record and content are both "new", so the next
        // start writes "newer".
        const bool followsUpgrades = !recordedAfter.isEmpty() && recordedAfter == after;
        QCOMPARE(next.updated, followsUpgrades ? QStringList{name} : QStringList{});
        if (after != "/")
            QCOMPARE(Read(f.User(name)), followsUpgrades ? QByteArray("newer") : after);
    }

    void firstStartAndUpgrade()
    {
        Folders f;
        QVERIFY(f.Ship(QStringLiteral("languages/Lang_en.txt"), "\"Open\"\r\n"));
        QVERIFY(f.Ship(QStringLiteral("languages/Lang_it.txt"), "\"Apri\"\r\n"));
        QVERIFY(f.Ship(QStringLiteral("KovraTop.bin"), "top 1"));
        QVERIFY(f.Ship(QStringLiteral("Sample.txt"), "sample"));
        // Shipped files are read-only; the user's copies are the user's to edit.
        QVERIFY(QFile::setPermissions(QDir(f.shipped).filePath(QStringLiteral("Sample.txt")),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        // First start: the folder is created and filled.
        ShippedFilesReport report = f.Start();
        QVERIFY(report.problems.isEmpty());
        // QStringList comparison depends on order, so the report must list the names in exactly
        // this order.
        QCOMPARE(report.added, (QStringList{"KovraTop.bin", "Sample.txt", "languages/Lang_en.txt",
                                            "languages/Lang_it.txt"}));
        QCOMPARE(Read(f.User(QStringLiteral("languages/Lang_it.txt"))), QByteArray("\"Apri\"\r\n"));
        // The shipped Sample.txt is read-only for everyone, yet the user's copy must be writable
        // by its owner, so permissions are not carried over.
        QVERIFY(QFileInfo(f.User(QStringLiteral("Sample.txt"))).permissions() & QFile::WriteOwner);
        QVERIFY(QFileInfo(f.User(ShippedListName())).isFile());

        // A start with nothing new changes nothing.
        const QByteArray list = Read(f.User(ShippedListName()));
        report = f.Start();
        QVERIFY(report.added.isEmpty() && report.updated.isEmpty() && report.kept.isEmpty());
        // Comparing the list's bytes shows an idle start does not rewrite the list with different
        // content.
        QCOMPARE(Read(f.User(ShippedListName())), list);

        // The user edits a language file and keeps media and publications in the folder.
        QVERIFY(Write(f.User(QStringLiteral("languages/Lang_it.txt")), "\"Apri il file\"\r\n"));
        QVERIFY(Write(f.User(QStringLiteral("logo.gif")), "GIF89a"));
        QVERIFY(Write(f.User(QStringLiteral("UPLOAD/Story/story.html")), "<html/>"));

        // An upgrade changes both language files and the template and adds a language.
        QVERIFY(f.Ship(QStringLiteral("languages/Lang_en.txt"), "\"Open\"\r\n\"Check\"\r\n"));
        QVERIFY(f.Ship(QStringLiteral("languages/Lang_it.txt"), "\"Apri\"\r\n\"Verifica\"\r\n"));
        QVERIFY(f.Ship(QStringLiteral("languages/Lang_de.txt"), "\"Öffnen\"\r\n"));
        QVERIFY(f.Ship(QStringLiteral("KovraTop.bin"), "top 2"));
        // Lang_en and KovraTop.bin still match their records and are updated. Lang_it differs from
        // its record and is kept with the user's text. Lang_de has no copy yet and is added.
        report = f.Start();
        QVERIFY(report.problems.isEmpty());
        QCOMPARE(report.added, QStringList{"languages/Lang_de.txt"});
        QCOMPARE(report.updated, (QStringList{"KovraTop.bin", "languages/Lang_en.txt"}));
        QCOMPARE(report.kept, QStringList{"languages/Lang_it.txt"});
        QCOMPARE(Read(f.User(QStringLiteral("languages/Lang_it.txt"))),
                 QByteArray("\"Apri il file\"\r\n"));
        QCOMPARE(Read(f.User(QStringLiteral("languages/Lang_en.txt"))),
                 QByteArray("\"Open\"\r\n\"Check\"\r\n"));
        QCOMPARE(Read(f.User(QStringLiteral("KovraTop.bin"))), QByteArray("top 2"));
        QCOMPARE(Read(f.User(QStringLiteral("logo.gif"))), QByteArray("GIF89a"));
        QCOMPARE(Read(f.User(QStringLiteral("UPLOAD/Story/story.html"))), QByteArray("<html/>"));
        // No temporary files left behind.
        QCOMPARE(QDir(f.user).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{ShippedListName(), "KovraTop.bin", "Sample.txt", "logo.gif"}));
    }

    void problemsAreReported()
    {
        // No shipped data (a broken installation): nothing is created.
        Folders f;
        ShippedFilesReport report = f.Start();
        // Without shipped data, exactly one problem is reported, naming the shipped path, and the
        // user's folder is not created.
        QCOMPARE(report.problems.size(), 1);
        QVERIFY(report.problems.at(0).contains(f.shipped));
        QVERIFY(!QFileInfo::exists(f.user));

        // A file where the user's folder should be.
        QVERIFY(f.Ship(QStringLiteral("KovraTop.bin"), "top"));
        // A plain file stands where the user's folder belongs: one problem names it, and its
        // content is left as it was.
        QVERIFY(Write(f.user, "not a folder"));
        report = f.Start();
        QCOMPARE(report.problems.size(), 1);
        QVERIFY(report.problems.at(0).contains(f.user));
        QCOMPARE(Read(f.user), QByteArray("not a folder"));

        // A damaged list only costs the knowledge of what was copied: nothing is overwritten.
        QVERIFY(QFile::remove(f.user));
        QVERIFY(f.Start().problems.isEmpty());
        QVERIFY(Write(f.User(ShippedListName()), "\xff\xfe garbage\n\nno-space-line\n"));
        QVERIFY(f.Ship(QStringLiteral("KovraTop.bin"), "top 2"));
        report = f.Start();
        QVERIFY(report.problems.isEmpty());
        // With the list unreadable, "top" has no record and differs from "top 2", so it is kept,
        // just like a file that was there before any list.
        QCOMPARE(report.kept, QStringList{"KovraTop.bin"});
        QCOMPARE(Read(f.User(QStringLiteral("KovraTop.bin"))), QByteArray("top"));
    }

    // Changes real environment variables of this process and unsets both before it returns.
    void resolvedForThisProcess()
    {
        // KOVRAPAGE_HOME is taken as it is: nothing is copied into it.
        QTemporaryDir home;
        qputenv("KOVRAPAGE_HOME", home.path().toUtf8());
        // The override comes back as an absolute path, and the folder stays empty, so no shipped
        // file is copied into it.
        QCOMPARE(ResolveProgramFolder(), QDir(home.path()).absolutePath());
        QVERIFY(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // Without it, this test's folder holds no templates: the user's folder under
        // XDG_DATA_HOME, which a relative value does not name.
        qunsetenv("KOVRAPAGE_HOME");
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // An absolute XDG_DATA_HOME becomes userDataHome unchanged, and the test binary's folder
        // holds no templates, so the choice is the User folder below it.
        QCOMPARE(CurrentProgramFolderPlaces().userDataHome, data.path());
        QCOMPARE(ChooseProgramFolder(CurrentProgramFolderPlaces()).folder,
                 QDir(data.path()).filePath(QStringLiteral("KovraPage")));
        // A relative value is ignored, and userDataHome falls back to ".local/share" below the
        // home folder.
        qputenv("XDG_DATA_HOME", "relative/data");
        QCOMPARE(CurrentProgramFolderPlaces().userDataHome,
                 QDir(QDir::homePath()).filePath(QStringLiteral(".local/share")));
        qunsetenv("XDG_DATA_HOME");
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
