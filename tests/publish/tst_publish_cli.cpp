/*
 * Drives the publishing command line through RunPublishCommandLine with its output captured, one
 * data row per case of argument reading. Each row gives the arguments, the exit status and a piece
 * that stdout and stderr must each contain. run() swaps the word HOME in every argument for a
 * temporary folder that initTestCase() fills once with a language file and a sample text. After
 * every row the test checks that a failing run printed nothing to stdout, published nothing into
 * UPLOAD and left no temp.txt.
 */
#include "commands/publish_cli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;

class TestPublishCli : public QObject
{
    Q_OBJECT

private:
    // Shared by all rows for the life of the test object, so arguments() checks after each row
    // that nothing was added to it.
    QTemporaryDir m_home;

    // Runs the command line with HOME standing for the program folder; out and err are kept.
    int run(QStringList arguments, QByteArray& out, QByteArray& err)
    {
        // replaceInStrings swaps substrings, so both HOME/Sample.txt and --home=HOME receive the
        // temporary path.
        arguments.replaceInStrings(QStringLiteral("HOME"), m_home.path());
        // Both callbacks append, so everything one run writes to each stream accumulates in out
        // and err.
        const CliOutput output{[&out](const QByteArray& bytes) { out += bytes; },
                               [&err](const QByteArray& bytes) { err += bytes; }};
        return RunPublishCommandLine(arguments, output);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        const QDir program(QStringLiteral(KOVRA_PROGRAM_DIR));
        // The language file goes into a languages subfolder, which must exist first because
        // QFile::copy does not create folders.
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("languages")));
        for (const QString& name :
             {QStringLiteral("languages/Lang_en.txt"), QStringLiteral("Sample.txt")})
            QVERIFY(QFile::copy(program.filePath(name), QDir(m_home.path()).filePath(name)));
    }

    // How the arguments are read, before anything is imported or written.
    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a part of stdout
        QTest::addColumn<QString>("err"); // a part of stderr
        const QString sample = QStringLiteral("HOME/Sample.txt");
        // Rows rejected while parsing expect BadUsage. Rows that parse but fail a later check
        // expect Failed, and they name the temporary folder with --home, the folder that
        // arguments() inspects afterwards.
        const int usage = PublishExit::BadUsage;
        const int failed = PublishExit::Failed;
        // An empty expected piece matches any output, since every string contains the empty
        // string, so these rows check only stderr.
        QTest::newRow("no INPUT") << QStringList{} << usage << ""
                                  << "no INPUT given";
        QTest::newRow("two INPUTs") << QStringList{sample, sample} << usage << ""
                                    << "give exactly one INPUT";
        QTest::newRow("unknown option") << QStringList{"--frobnicate", sample} << usage << ""
                                        << "frobnicate";
        QTest::newRow("value missing") << QStringList{"--lines"} << usage << ""
                                       << "--lines";
        QTest::newRow("value on a switch") << QStringList{"--open=yes", sample} << usage << ""
                                           << "--open";
        // A long name after a single dash is rejected with the usage line rather than with the
        // option's name.
        QTest::newRow("one dash, long name") << QStringList{"-title", "T", sample} << usage << ""
                                             << "Usage: kovrapage-publish [options] INPUT";
        QTest::newRow("unknown style") << QStringList{"--style", "wavy", sample} << usage << ""
                                       << "--style takes lines or blockquote";
        QTest::newRow("unknown alignment")
            << QStringList{"--align", "middle", sample} << usage << ""
            << "--align takes";
        QTest::newRow("two addresses")
            << QStringList{"--bottom-mail", "a@b.c", "--bottom-link", "https://x.org/", sample}
            << usage << ""
            << "not both";
        // Help exits with 0 and writes to stdout, and the piece checked is one of the options it
        // lists.
        QTest::newRow("help, short") << QStringList{"-h"} << 0 << "--keep-markers"
                                     << "";
        QTest::newRow("help without INPUT") << QStringList{"--help"} << 0 << "--print-text"
                                            << "";
        // The adjacent literals join with the version macro into one expected line.
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << "kovrapage-publish " KOVRA_VERSION "\n"
                                 << "";
        // --font=12px is read as the option with its value, so parsing succeeds and the run fails
        // later, with Failed rather than BadUsage, when the size is checked.
        QTest::newRow("value after =")
            << QStringList{"--home=HOME", "--font=12px", sample} << failed << ""
            << "--font: \"12px\" is not a font size";
        // The error quotes 0, which shows that the second --font replaced the 14.
        QTest::newRow("the last of a repeated flag counts")
            << QStringList{"--home", "HOME", "--font", "14", "--font", "0", sample} << failed << ""
            << "--font: \"0\"";
        // After --, the text --font is taken as the INPUT, and the error says it is not a file.
        QTest::newRow("-- ends the options")
            << QStringList{"--home", "HOME", "--", "--font"} << failed << ""
            << "\"--font\" is not a file";
        QTest::newRow("language code that is a path")
            << QStringList{"--home", "HOME", "--lang", "../en", sample} << failed << ""
            << "is not a language code";
        QTest::newRow("picture that is no file")
            << QStringList{"--home", "HOME", "--back-image", "HOME/none.gif", sample} << failed
            << ""
            << "--back-image: ";
    }
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QByteArray stdoutBytes, stderrBytes;
        QCOMPARE(run(arguments, stdoutBytes, stderrBytes), status);
        QVERIFY2(QString::fromUtf8(stdoutBytes).contains(out), stdoutBytes.constData());
        QVERIFY2(QString::fromUtf8(stderrBytes).contains(err), stderrBytes.constData());
        // Only help and version exit with 0, and any other status must leave stdout empty.
        if (status != 0)
            QVERIFY(stdoutBytes.isEmpty());
        // Nothing is published and nothing is left behind.
        QVERIFY(QDir(m_home.filePath(QStringLiteral("UPLOAD")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
        // Like the UPLOAD listing above, which is also empty when UPLOAD was never created, this
        // makes sure no working file stays behind.
        QVERIFY(!QFile::exists(m_home.filePath(QStringLiteral("temp.txt"))));
    }
};

// Runs without a GUI application object, and the .moc include supplies the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPublishCli)
#include "tst_publish_cli.moc"
