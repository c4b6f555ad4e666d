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
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// One of the writers, with the bytes "new" (a copy takes them from a source file).
using Writer = std::function<bool(const QString& folder, const QString& target, QString* error)>;

Writer WriterNamed(const QString& name)
{
    if (name == QLatin1String("ReplaceFile"))
        return [](const QString&, const QString& target, QString* error) {
            return ReplaceFile(target, "new", Durability::Synced, error);
        };
    if (name == QLatin1String("WriteNewFile"))
        return [](const QString&, const QString& target, QString* error) {
            return WriteNewFile(target, "new", error);
        };
    const bool replace = name == QLatin1String("ReplaceFileByCopy");
    return [replace](const QString& folder, const QString& target, QString* error) {
        const QString source = QDir(folder).filePath(QStringLiteral("source"));
        if (!WriteBytes(source, "new"))
            return false;
        return replace ? ReplaceFileByCopy(source, target, Durability::Unsynced, error)
                       : CopyToNewFile(source, target, error);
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

        QString error;
        QVERIFY2(WriterNamed(writer)(dir.path(), target, &error), qPrintable(error));
        QCOMPARE(ReadBytes(target), QByteArray("new"));
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(ReadBytes(outside), QByteArray("precious"));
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
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        QString error;
        QVERIFY(!WriterNamed(writer)(dir.path(), target, &error));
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
        QVERIFY(ReplaceFile(target, "new", Durability::Synced, nullptr));
        QCOMPARE(QFile::permissions(target) & 0x0FFF, QFile::ReadUser | QFile::WriteUser);
    }

    void failureNamesTheFileAndTheCause()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain"));
        QVERIFY(WriteBytes(plain, "x"));
        QString error;
        QVERIFY(!ReplaceFile(plain + QStringLiteral("/below"), "new", Durability::Synced, &error));
        QCOMPARE(error, plain + QStringLiteral("/below: Not a directory"));
        QVERIFY(!CopyToNewFile(dir.filePath(QStringLiteral("missing")), plain, &error));
        QVERIFY2(error.contains(QStringLiteral("missing: No such file")), qPrintable(error));
        QCOMPARE(ReadBytes(plain), QByteArray("x"));
    }

    // A tree is removed whole, read-only folders included, without entering a link.
    void removeTreeStaysInside()
    {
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
