/*
 * Tests the four writers and RemoveTree against whatever stands at a path: nothing, a plain file,
 * a symbolic link, a dangling link, a hard link or a folder. WriterNamed gives all four writers
 * one signature and the content "new", so a single data table drives each case through each
 * writer. After every write the tests check three things: the target holds "new", any file a link
 * pointed to still holds "precious", and no entry containing ".kovra-" is left in the folder.
 * Further tests check that permissions are kept, that error texts name the file and the cause, and
 * that removal never leaves the tree through a link.
 */
#include "platform/safe_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace kovra;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails every comparison
// below, since none of them expects empty content.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Entries(const QString& folder)
{
    // Hidden is included so that a leftover temporary name starting with a dot, as the ".kovra-"
    // filters look for, still shows up in the listing.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// One of the writers, with the bytes "new" (a copy takes them from a source file).
using Writer = std::function<Status(const QString& folder, const QString& target)>;

// The folder argument is used only by the copying writers, which first write "new" into a file
// named "source" there. Any name other than the two direct writers gives a copier:
// ReplaceFileByCopy for its own name, otherwise CopyToNewFile. ReplaceFile runs Synced and the
// copy runs Unsynced, so both Durability values are exercised.
Writer WriterNamed(const QString& name)
{
    if (name == QLatin1String("ReplaceFile"))
        return [](const QString&, const QString& target) {
            return ReplaceFile(target, "new", Durability::Synced);
        };
    if (name == QLatin1String("WriteNewFile"))
        return [](const QString&, const QString& target) { return WriteNewFile(target, "new"); };
    const bool replace = name == QLatin1String("ReplaceFileByCopy");
    return [replace](const QString& folder, const QString& target) -> Status {
        const QString source = QDir(folder).filePath(QStringLiteral("source"));
        if (!WriteBytes(source, "new"))
            return Failure(QStringLiteral("the source could not be written"));
        return replace ? ReplaceFileByCopy(source, target, Durability::Unsynced)
                       : CopyToNewFile(source, target);
    };
}

} // namespace

class TestSafeFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever stands at the target, the writers never write into another file through it.
    void nothingIsWrittenThrough_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("standing"); // what stands at the target beforehand
        for (const char* writer :
             {"ReplaceFile", "ReplaceFileByCopy", "WriteNewFile", "CopyToNewFile"}) {
            // Four writers times five states give twenty rows, each named like "ReplaceFile over
            // hard link".
            for (const char* standing : {"nothing", "file", "link", "dangling link", "hard link"})
                QTest::addRow("%s over %s", writer, standing) << writer << standing;
        }
    }
    void nothingIsWrittenThrough()
    {
        QFETCH(QString, writer);
        QFETCH(QString, standing);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QVERIFY(WriteBytes(outside, "precious"));
        if (standing == QLatin1String("file"))
            QVERIFY(WriteBytes(target, "old"));
        else if (standing == QLatin1String("link"))
            QVERIFY(QFile::link(outside, target));
        else if (standing == QLatin1String("dangling link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), target));
        else if (standing == QLatin1String("hard link"))
            QCOMPARE(::link(QFile::encodeName(outside).constData(),
                            QFile::encodeName(target).constData()),
                     0);

        // Even WriteNewFile and CopyToNewFile must succeed here when a file or link already stands
        // at the target.
        const Status written = WriterNamed(writer)(dir.path(), target);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(ReadBytes(target), QByteArray("new"));
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(ReadBytes(outside), QByteArray("precious"));
        // The dangling link's destination must not be created by following the link.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
        // No temporary file stays beside it.
        QVERIFY(Entries(dir.path()).filter(QStringLiteral(".kovra-")).isEmpty());
    }

    void aFolderAtTheTargetIsRefused_data()
    {
        QTest::addColumn<QString>("writer");
        for (const char* writer :
             {"ReplaceFile", "ReplaceFileByCopy", "WriteNewFile", "CopyToNewFile"})
            QTest::newRow(writer) << writer;
    }
    void aFolderAtTheTargetIsRefused()
    {
        QFETCH(QString, writer);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        // The folder holds "inside" so it is not empty; the refused write must name the target and
        // the word "directory", and must leave that entry where it was.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        const Status written = WriterNamed(writer)(dir.path(), target);
        QVERIFY(!written.ok());
        const QString error = written.error();
        QVERIFY2(error.contains(target) && error.contains(QStringLiteral("directory")),
                 qPrintable(error));
        QCOMPARE(Entries(target), QStringList{"inside"});
        QVERIFY(Entries(dir.path()).filter(QStringLiteral(".kovra-")).isEmpty());
    }

    void replacingKeepsThePermissions()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(WriteBytes(target, "old"));
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(ReplaceFile(target, "new", Durability::Synced).ok());
        // Masking with 0x0FFF drops Qt's Owner bits and keeps the User, Group and Other bits. A
        // file set to owner read-write must therefore come back as ReadUser|WriteUser and nothing
        // more after replacement.
        QCOMPARE(QFile::permissions(target) & 0x0FFF, QFile::ReadUser | QFile::WriteUser);
    }

    void failureNamesTheFileAndTheCause()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain"));
        QVERIFY(WriteBytes(plain, "x"));
        const Status replaced =
            ReplaceFile(plain + QStringLiteral("/below"), "new", Durability::Synced);
        QVERIFY(!replaced.ok());
        // The error is the path, a colon and the system's cause; here the cause is that "plain" is
        // a regular file used as a folder.
        QCOMPARE(replaced.error(), plain + QStringLiteral("/below: Not a directory"));
        const Status copied = CopyToNewFile(dir.filePath(QStringLiteral("missing")), plain);
        QVERIFY(!copied.ok());
        QVERIFY2(copied.error().contains(QStringLiteral("missing: No such file")),
                 qPrintable(copied.error()));
        // The failed copy from a missing source leaves the existing "plain" with its byte "x".
        QCOMPARE(ReadBytes(plain), QByteArray("x"));
    }

    // A tree is removed whole, read-only folders included, without entering a link.
    void removeTreeStaysInside()
    {
        // The tree holds a link to "outside" and a folder "locked" without the write bit, whose
        // contents cannot be removed until that bit is restored. RemoveTree must still delete all
        // of it, must not enter the link, and returns true.
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(WriteBytes(outside + QStringLiteral("/keep"), "x"));
        const QString tree = dir.filePath(QStringLiteral("tree"));
        QVERIFY(QDir().mkpath(tree + QStringLiteral("/locked/deeper")));
        QVERIFY(WriteBytes(tree + QStringLiteral("/locked/deeper/file"), "x"));
        QVERIFY(QFile::link(outside, tree + QStringLiteral("/link")));
        QVERIFY(QFile::setPermissions(tree + QStringLiteral("/locked"),
                                      QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(RemoveTree(tree));
        QVERIFY(!QFileInfo::exists(tree));
        QCOMPARE(Entries(outside), QStringList{"keep"});
        QVERIFY(RemoveTree(tree)); // already gone
    }
};

QTEST_GUILESS_MAIN(TestSafeFiles)
#include "tst_safe_files.moc"
