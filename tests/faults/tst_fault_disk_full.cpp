// A disk that fills while a project or the settings are saved, simulated with a file-size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored as the programs do, so a write beyond it fails with EFBIG
// instead of ending the process): the save reports the failure and the previous files stay as
// they were, with no temporary files left beside them.

#include "commands/project_commands.h"
#include "core/settings_file.h"
#include "core/shared_state.h"
#include "project/project_files.h"
#include "support/fake_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace kovra;

namespace {

// Limits the size of every file this process writes, for the lifetime of the object.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_ok = false;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class FaultDiskFull : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void projectSaveThatRunsOutOfSpace_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("textSize");
        QTest::newRow("text beyond the space left") << 64 * 1024 << 400 * 1024;
        QTest::newRow("no space at all") << 0 << 10;
    }
    void projectSaveThatRunsOutOfSpace()
    {
        QFETCH(int, limit);
        QFETCH(int, textSize);
        QTemporaryDir dir;
        const QString projectPath = dir.filePath(QStringLiteral("Story.prj"));
        const QString optionsPath = dir.filePath(QStringLiteral("Story.opt"));

        SharedState state;
        ResetStartValues(state);
        state.programFolder = dir.path();
        test::FakeView view;
        view.text = QStringLiteral("The first version\r\nof the story\r\n");
        view.saveFileAnswers.enqueue(projectPath);
        QVERIFY(SaveProject(state, view));
        const QByteArray projectBefore = ReadAll(projectPath);
        const QByteArray optionsBefore = ReadAll(optionsPath);
        QVERIFY(projectBefore.startsWith("The first version"));

        view.text = QString(textSize, u'x');
        view.options[OptionField::Title] = QStringLiteral("A new title");
        view.saveFileAnswers.enqueue(projectPath);
        view.messages.clear();
        bool saved = true;
        {
            FileSizeLimit full{static_cast<rlim_t>(limit)};
            QVERIFY(full.ok());
            saved = SaveProject(state, view);
        }
        QVERIFY(!saved);
        QCOMPARE(view.messages.size(), 1);
        QCOMPARE(view.messages.at(0).icon, MessageIcon::Error);
        QVERIFY2(view.messages.at(0).text.contains(QStringLiteral("could not be saved")) &&
                     view.messages.at(0).text.contains(QDir::toNativeSeparators(projectPath)),
                 qPrintable(view.messages.at(0).text));
        // The reason is the system's, not a guess: a short write is followed up until it fails.
        QVERIFY2(!view.messages.at(0).text.contains(QStringLiteral("Unknown error")),
                 qPrintable(view.messages.at(0).text));
        QCOMPARE(ReadAll(projectPath), projectBefore);
        QCOMPARE(ReadAll(optionsPath), optionsBefore);
        QCOMPARE(Files(dir.path()),
                 QStringList({QStringLiteral("Story.opt"), QStringLiteral("Story.prj")}));
    }

    void settingsSaveThatRunsOutOfSpace()
    {
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        const SettingsValues first{QStringLiteral("2"), {0, 0, 14500, 9000}, QStringLiteral("fr")};
        QVERIFY(WriteSettingsFile(path, first));
        const QByteArray before = ReadAll(path);

        bool written = true;
        {
            FileSizeLimit full(0);
            QVERIFY(full.ok());
            written = WriteSettingsFile(
                path,
                SettingsValues{QStringLiteral("3"), {10, 10, 15000, 9500}, QStringLiteral("it")});
        }
        QVERIFY(!written);
        QCOMPARE(ReadAll(path), before);
        QCOMPARE(Files(dir.path()), QStringList(QStringLiteral("KovraPage.ini")));
    }
};

QTEST_GUILESS_MAIN(FaultDiskFull)
#include "tst_fault_disk_full.moc"
