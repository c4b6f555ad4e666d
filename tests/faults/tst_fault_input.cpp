// Bad input at start: damaged settings files and language files that cannot be read. A program
// starts with sane values from any settings file, and stops with the missing-file message,
// having written nothing, when its language file cannot be read.

#include "commands/lifecycle.h"
#include "core/shared_state.h"
#include "i18n/language_file.h"
#include "import/title.h"
#include "platform/program_folder.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <unistd.h>

using namespace kovra;

namespace {

// A program folder with the English and French language files and nothing else.
class Home
{
public:
    // Creates the languages folder first, because QFile::copy does not create missing folders,
    // then copies the English and French files from KOVRA_PROGRAM_DIR into it. Nothing else is
    // placed in the folder, so each test adds only what it needs.
    Home()
    {
        QDir().mkpath(Path(QStringLiteral("languages")));
        for (const char* code : {"en", "fr"}) {
            const QString name = QStringLiteral("languages/Lang_%1.txt").arg(QLatin1String(code));
            QFile::copy(QStringLiteral(KOVRA_PROGRAM_DIR "/") + name, Path(name));
        }
    }
    QString path() const { return m_dir.path(); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // On failure, QVERIFY and QCOMPARE return only from this helper, not from the test that called
    // it. The test is marked failed, but the caller's code goes on running.
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Every file below the folder with its size: what "nothing written" compares.
    QStringList Listing() const
    {
        QStringList entries;
        const QDir root(m_dir.path());
        // Lists only the top level of the folder. A directory appears as name:-1, so a newly
        // created folder changes the listing even while it is empty.
        const QFileInfoList infos =
            root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& info : infos)
            entries.append(info.fileName() + u':' +
                           QString::number(info.isDir() ? -1 : info.size()));
        return entries;
    }

private:
    QTemporaryDir m_dir;
};

// The value b carries over from one line to the next and steps by 7 modulo 256. The first line
// runs 0, 7, 14 and ends at 273 mod 256 = 17. Each line loses one byte for every \r or \n it would
// have held.
QByteArray Garbage(int lines)
{
    // Every byte value but the line ends, in lines of 40: what a damaged or overwritten file holds.
    QByteArray bytes;
    for (int i = 0, b = 0; i < lines; ++i) {
        for (int k = 0; k < 40; ++k, b = (b + 7) % 256) {
            if (b == '\r' || b == '\n')
                continue;
            bytes.append(char(b));
        }
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace

class FaultInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the bytes of the settings file, the language the program must end up with,
    // and whether a window place must be read from the file.
    void damagedSettingsFilesStillStart_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("placeRead");

        QTest::newRow("fewer than six lines") << QByteArray("2\r\n100\r\n200\r\n") << "en" << false;
        QTest::newRow("six lines of binary garbage") << Garbage(6) << "en" << false;
        // Using sizeof minus 1 drops only the final terminator and keeps the embedded NUL.
        // Building from a plain const char* would stop at the first NUL instead.
        static const char withNul[] = "\x01\x02\r\nzz\r\n\x7f\r\n-\r\n.\r\nf\0r\r\n";
        QTest::newRow("garbage and a NUL in the code")
            << QByteArray(withNul, sizeof withNul - 1) << "en" << false;
        // A damaged place makes the whole file count as missing: the language it names is not
        // taken either.
        QTest::newRow("huge and impossible numbers")
            << QByteArray("2\r\n99999999999999999999999999\r\n1e308\r\n-1e400\r\nnan\r\nfr\r\n")
            << "en" << false;
        QTest::newRow("a window of 954 x 1 pixels at 0,0")
            << QByteArray("2\r\n0\r\n0\r\n14310\r\n15\r\nfr\r\n") << "en" << false;
        QTest::newRow("a usable file with garbage after its six lines")
            << QByteArray("2\r\n0\r\n0\r\n14500\r\n9000\r\nfr\r\n\x01\xff\r\n") << "fr" << true;
        QTest::newRow("language code leaving the languages folder")
            << QByteArray("2\r\n0\r\n0\r\n14500\r\n9000\r\n../../../../etc/hostname\r\n") << "en"
            << true;
        QTest::newRow("language code with backslashes")
            << QByteArray("2\r\n0\r\n0\r\n14500\r\n9000\r\n..\\..\\x\r\n") << "en" << true;
        // A million extra line ends still leave a usable file, since only the first six lines
        // count. The next row pads the file to SmallFileLimit, which makes the whole file count as
        // missing.
        QTest::newRow("a million lines")
            << QByteArray("3\r\n1\r\n2\r\n14500\r\n9000\r\nfr\r\n") + QByteArray(1000000, '\n')
            << "fr" << true;
        QTest::newRow("more than a settings file can hold")
            << QByteArray("3\r\n1\r\n2\r\n14500\r\n9000\r\nfr\r\n") +
                   QByteArray(SmallFileLimit, '\n')
            << "en" << false;
    }
    void damagedSettingsFilesStillStart()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, language);
        QFETCH(bool, placeRead);
        Home home;
        home.Write(QStringLiteral("KovraPage.ini"), settings);

        SharedState state;
        state.programFolder = home.path();
        // In the rows whose file starts with 3, the skin must still come out as the "2" passed
        // here.
        const StartupResult result = StartProgram(state, QStringLiteral("2"));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(state.languageCode, language);
        QCOMPARE(state.skinNumber, QStringLiteral("2"));
        // Message 1 must be filled in, which shows that a language file was loaded even when the
        // settings file gave none.
        QVERIFY(!state.messages.at(1).isEmpty());
        QCOMPARE(result.settings.has_value(), placeRead);
        if (result.settings) {
            // Any place that was read must have finite coordinates no larger than 1e7 in size.
            for (const double coordinate :
                 {result.settings->place.left, result.settings->place.top,
                  result.settings->place.width, result.settings->place.height})
                QVERIFY(std::isfinite(coordinate) && std::abs(coordinate) <= 1e7);
        }
        // Reading never rewrites the file; the next exit writes a sound one.
        QCOMPARE(home.Read(QStringLiteral("KovraPage.ini")), settings);
        // Writing with a default place shows that a later save produces exactly six CRLF lines,
        // the last of which is the language chosen at start.
        QVERIFY(WriteSettings(state, WindowPlace{}));
        const QByteArray rewritten = home.Read(QStringLiteral("KovraPage.ini"));
        QVERIFY(rewritten.endsWith("\r\n" + language.toUtf8() + "\r\n"));
        QCOMPARE(rewritten.count("\r\n"), 6);
    }

    // The title and the project name come from the first line; a first line of a paragraph or
    // of a whole document must still give names a file system takes.
    void longFirstLineGivesAUsableTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString words = QStringLiteral("word ").repeated(100);
        // Ten million x's yield 120 characters: the first letter is raised to a capital and 119
        // x's follow.
        QTest::newRow("one line of ten megabytes")
            << QString(10'000'000, u'x') << QStringLiteral("X") + QString(119, u'x');
        // With twenty-four capitalised words, the title is 23 × 5 + 4 = 119 characters. A
        // twenty-fifth word would bring it to 124, so the cut falls after the 24th word.
        QTest::newRow("a paragraph: cut after the last whole word")
            << words + QStringLiteral("\r\nnext")
            << QStringLiteral("Word ").repeated(23) + QStringLiteral("Word");
        // The expected title is exactly 120 characters and none of the trailing '!' marks survive.
        QTest::newRow("exactly the longest title") << QString(120, u'a') + QStringLiteral("!!!")
                                                   << QStringLiteral("A") + QString(119, u'a');
        // The thousand é characters are dropped, and they do not use up any of the length, so the
        // whole word "Title" remains.
        QTest::newRow("dropped characters do not count")
            << QStringLiteral("\u00e9").repeated(1000) + QStringLiteral("Title")
            << QStringLiteral("Title");
    }
    void longFirstLineGivesAUsableTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const QString derived = TitleFromText(text);
        QCOMPARE(derived, title);
        QVERIFY(derived.size() <= MaxDerivedTitleLength);
    }

    // Three ways for the English language file to be unreadable: removed, replaced by a folder of
    // the same name, or made write-only.
    void unreadableLanguageFileStops_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("no read permission") << "unreadable";
    }
    void unreadableLanguageFileStops()
    {
        QFETCH(QString, how);
        Home home;
        const QString path = LanguageFilePath(home.path(), QStringLiteral("en"));
        // The copied English file is removed first. Each case then puts its own form of damage at
        // the same path.
        QVERIFY(QFile::remove(path));
        if (how == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (how == QLatin1String("unreadable")) {
            // The root user can read a file without read permission, so in that case the row would
            // not test anything.
            if (::geteuid() == 0)
                QSKIP("root reads files without read permission");
            home.Write(QStringLiteral("languages/Lang_en.txt"), "\"HTML Title\"\r\n");
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        // The settings file names English, so English is the language file the start depends on.
        home.Write(QStringLiteral("KovraPage.ini"), "2\r\n0\r\n0\r\n14500\r\n9000\r\nen\r\n");
        const QStringList before = home.Listing();

        SharedState state;
        state.programFolder = home.path();
        const StartupResult result = StartProgram(state, QStringLiteral("2"));
        QVERIFY(!result.ok);
        // All three cases must produce the same text, the one used for a file that does not exist.
        QCOMPARE(result.error, MissingLanguageFileMessage(path));
        QCOMPARE(result.error, QStringLiteral("ERROR! [") + QDir::toNativeSeparators(path) +
                                   QStringLiteral("]  file doesn't exist!"));
        QCOMPARE(home.Listing(), before); // no UPLOAD folder, no settings written
    }

    // A language file that is there but cannot serve: the window starts in English and says
    // why; when English cannot serve either, the start stops as for a missing file.
    void unsoundLanguageFileAtStart_data()
    {
        QTest::addColumn<QString>("code");   // named by the settings file
        QTest::addColumn<QString>("french"); // what becomes of Lang_fr.txt
        QTest::addColumn<QString>("english");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QStringList>("told"); // parts of the notice or the error

        // With "short", only the first 115 entries are kept. The notice must name the file, list
        // the missing entry numbers shown, and say that English is used instead.
        QTest::newRow("French stops before the navigation entries: English")
            << "fr"
            << "short"
            << "sound" << true << QStringList{"Lang_fr.txt", "116 (", "119 (",          "124 (",
                                              "125 (",       "140 (", "English instead"};
        QTest::newRow("French leaves a control's caption blank: English")
            << "fr"
            << "blank 118"
            << "sound" << true << QStringList{"Lang_fr.txt", "118 ("};
        QTest::newRow("French larger than a language file: English")
            << "fr"
            << "huge"
            << "sound" << true << QStringList{"Lang_fr.txt", "larger than 1 MB"};
        QTest::newRow("English lacks entries: no start")
            << "en"
            << "sound"
            << "short" << false << QStringList{"Lang_en.txt", "124 ("};
        QTest::newRow("both lack entries: no start")
            << "fr"
            << "short"
            << "blank 118" << false
            << QStringList{"Lang_fr.txt", "116 (", "Lang_en.txt]  file lacks entries", "118 ("};
        QTest::newRow("French lacks entries, English missing: no start")
            << "fr"
            << "short"
            << "missing" << false
            << QStringList{"Lang_fr.txt", "Lang_en.txt]  file doesn't exist!"};
    }
    void unsoundLanguageFileAtStart()
    {
        QFETCH(QString, code);
        QFETCH(QString, french);
        QFETCH(QString, english);
        QFETCH(bool, starts);
        QFETCH(QStringList, told);
        Home home;
        // A line counts as an entry when its trimmed form starts with a quote. Lines that are not
        // entries are always kept. "sound" leaves the file unchanged.
        const auto spoil = [&](const QString& language, const QString& how) {
            const QString name = QStringLiteral("languages/Lang_%1.txt").arg(language);
            QByteArray bytes = home.Read(name);
            if (how == QLatin1String("short") || how == QLatin1String("blank 118")) {
                // The first 115 entries only, or entry 118 blank.
                QByteArray out;
                int entry = 0;
                // Splitting on '\n' leaves the '\r' at the end of each piece, so appending '\n'
                // restores the CRLF line ends.
                for (const QByteArray& line : bytes.split('\n')) {
                    const bool isEntry = line.trimmed().startsWith('"');
                    entry += isEntry ? 1 : 0;
                    if (isEntry && entry == 118 && how == QLatin1String("blank 118"))
                        out += "  \"  \"\r\n";
                    else if (!isEntry || entry <= 115 || how != QLatin1String("short"))
                        out += line + '\n';
                }
                bytes = out;
            } else if (how == QLatin1String("missing")) {
                QVERIFY(QFile::remove(home.Path(name)));
                return;
            } else if (how == QLatin1String("huge")) {
                home.Write(name, bytes);
                QFile file(home.Path(name));
                // Enlarges the file to 1 << 30 = 1,073,741,824 bytes, far beyond the 1 MB named in
                // the expected notice.
                QVERIFY(file.resize(qint64(1) << 30)); // sparse where the file system allows
                return;
            } else {
                return;
            }
            home.Write(name, bytes);
        };
        spoil(QStringLiteral("fr"), french);
        spoil(QStringLiteral("en"), english);
        home.Write(QStringLiteral("KovraPage.ini"),
                   "2\r\n0\r\n0\r\n14500\r\n9000\r\n" + code.toUtf8() + "\r\n");
        const QStringList before = home.Listing();

        SharedState state;
        state.programFolder = home.path();
        const StartupResult result = StartProgram(state, QStringLiteral("2"));
        // On a successful start the reasons are given in the notice; on a failed start they are
        // given in the error.
        QCOMPARE(result.ok, starts);
        const QString message = starts ? result.notice : result.error;
        for (const QString& part : told)
            QVERIFY2(message.contains(part), qPrintable(message));
        if (starts) {
            QCOMPARE(state.languageCode, QStringLiteral("en"));
            // Entries 116 and 124 are among those a short French file lacks. Finding them filled
            // in shows that English has taken over.
            QVERIFY(!state.messages.at(116).trimmed().isEmpty());
            QVERIFY(!state.messages.at(124).trimmed().isEmpty());
        } else {
            // When the start stops, the folder must be exactly as it was before: no new folder and
            // no settings file written.
            QCOMPARE(home.Listing(), before); // no UPLOAD folder, no settings written
        }
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(FaultInput)
#include "tst_fault_input.moc"
