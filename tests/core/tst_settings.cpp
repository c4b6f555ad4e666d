/*
 * Checks the settings file the programs share: six CR LF lines holding a skin number, four
 * window-place numbers and a language code. The number helpers that parsing relies on are tested
 * first. Then a written file is read back, and damaged, short or oversized files are refused as a
 * whole, after which ApplySettingsToState falls back to the given skin and the language "en".
 * Separate rows cover ProgramNumberToStart, which looks only at the first line, and the skin
 * cycle. Each file test works inside its own QTemporaryDir at SettingsFilePath.
 */
#include "commands/lifecycle.h"
#include "core/numbers.h"
#include "core/settings_file.h"
#include "core/shared_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Leading blanks are skipped and reading stops at the first character that cannot continue a
    // number, so "40 lines" gives 40; text with no number, or a lone sign, gives 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "1440" << 1440.0;
        QTest::newRow("leading blanks") << "   -60" << -60.0;
        QTest::newRow("fraction without zero") << ".5" << 0.5;
        QTest::newRow("trailing words") << "40 lines" << 40.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("exponent") << "1e3x" << 1000.0;
        // An exponent marker with no digits after it is left out: "7e" reads as 7, while "1e3x"
        // reads 1e3 and stops at the x.
        QTest::newRow("dangling exponent") << "7e" << 7.0;
        // 1e400 is beyond a double's range, and the expected result is 0, not infinity.
        QTest::newRow("huge") << "1e400" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text), value);
    }

    // Ties go to the even neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0) and other values to the
    // nearest int; anything past the int range is held at its limit, so 1e12 gives INT_MAX.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("2.5 down") << 2.5 << 2;
        QTest::newRow("3.5 up") << 3.5 << 4;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("254.6") << 254.6 << 255;
        QTest::newRow("beyond int") << 1e12 << std::numeric_limits<int>::max();
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    // Whole numbers print without a decimal point, and a fraction below one loses its leading zero
    // but keeps its sign in front: -0.25 becomes "-.25".
    void plainNumber()
    {
        QCOMPARE(FormatPlainNumber(1440), QStringLiteral("1440"));
        QCOMPARE(FormatPlainNumber(-60), QStringLiteral("-60"));
        QCOMPARE(FormatPlainNumber(0.5), QStringLiteral(".5"));
        QCOMPARE(FormatPlainNumber(-0.25), QStringLiteral("-.25"));
        QCOMPARE(FormatPlainNumber(0), QStringLiteral("0"));
    }

    void writeThenRead()
    {
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        // The skin number, the window place as four numbers, and the language code; the byte
        // comparison below fixes the exact layout, one value per line, each ended by CR LF, the
        // last one included.
        SettingsValues values{QStringLiteral("2"), {-60, 300, 14500, 9000}, QStringLiteral("it")};
        QVERIFY(WriteSettingsFile(path, values));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("2\r\n-60\r\n300\r\n14500\r\n9000\r\nit\r\n"));
        const auto read = ReadSettingsFile(path);
        QVERIFY(read);
        QCOMPARE(read->skinNumber, QStringLiteral("2"));
        // Checking the first and the last of the four place numbers is enough to catch a swapped
        // order.
        QCOMPARE(read->place.left, -60.0);
        QCOMPARE(read->place.height, 9000.0);
        QCOMPARE(read->languageCode, QStringLiteral("it"));
    }

    void aLinkInPlaceOfTheSettingsFileIsReplaced()
    {
        QTemporaryDir dir;
        // The file the link will point at; its eight bytes must survive the write.
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QFile victim(outside);
        QVERIFY(victim.open(QIODevice::WriteOnly) && victim.write("precious") == 8);
        victim.close();
        const QString path = SettingsFilePath(dir.path());
        // QFile::link makes a symbolic link at the settings path, so the write meets a link
        // instead of a regular file.
        QVERIFY(QFile::link(outside, path));
        QVERIFY(WriteSettingsFile(
            path, SettingsValues{QStringLiteral("2"), {0, 0, 14500, 9000}, QStringLiteral("en")}));
        // The write must replace the link with a file of its own instead of writing through it:
        // the path is no longer a link, and the linked file still holds "precious".
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("precious"));
    }

    void unusableFilesFallBackToDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        // One line short of the six a settings file needs; both this and an empty file make
        // ReadSettingsFile return nothing.
        QTest::newRow("five lines") << QByteArray("3\r\n1\r\n2\r\n3\r\n4\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void unusableFilesFallBackToDefaults()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY(!ReadSettingsFile(path));
        SharedState state;
        // Given no values, ApplySettingsToState takes the skin passed as its third argument and
        // the language "en".
        ApplySettingsToState(state, ReadSettingsFile(path), QStringLiteral("2"));
        QCOMPARE(state.languageCode, QStringLiteral("en"));
        QCOMPARE(state.skinNumber, QStringLiteral("2"));
    }

    // A place no window of the programs ever had means a damaged file: all of it is taken as
    // missing (the centred default window, the default language), never half used.
    void damagedPlaceGivesTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("place"); // the four number lines
        QTest::addColumn<bool>("read");
        // Place numbers count fifteen units per pixel: 4500 by 3000 is 300 by 200 pixels, the
        // smallest accepted, and 14310 by 15 is 954 by 1 pixels, which is refused.
        QTest::newRow("a normal window") << QByteArray("-60\r\n300\r\n14500\r\n9000") << true;
        QTest::newRow("the smallest usable window, 300 x 200 pixels")
            << QByteArray("0\r\n0\r\n4500\r\n3000") << true;
        // Each number line is read by its leading number, so trailing words do not spoil the
        // place.
        QTest::newRow("words after the numbers")
            << QByteArray("10 a\r\n20b\r\n15000x\r\n9600 tw") << true;
        QTest::newRow("954 x 1 pixels at 0,0") << QByteArray("0\r\n0\r\n14310\r\n15") << false;
        QTest::newRow("no numbers at all") << QByteArray("\xff\xfe\r\nxyz\r\n\x01\r\n-") << false;
        QTest::newRow("negative size") << QByteArray("0\r\n0\r\n-14500\r\n9000") << false;
        QTest::newRow("huge numbers")
            << QByteArray("99999999999999999999\r\n0\r\n-1e300\r\n12") << false;
        // A left edge of 2000000 units lies far off any screen and is refused like any other
        // damaged value.
        QTest::newRow("far beyond any screen")
            << QByteArray("2000000\r\n0\r\n14500\r\n9000") << false;
    }
    void damagedPlaceGivesTheDefaults()
    {
        QFETCH(QByteArray, place);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The four place lines go between a skin line and the language fr, so the language read
        // back shows whether the whole file was used.
        file.write("2\r\n" + place + "\r\nfr\r\n");
        file.close();
        const auto values = ReadSettingsFile(path);
        QCOMPARE(values.has_value(), read);
        SharedState state;
        ApplySettingsToState(state, values, QStringLiteral("2"));
        // When the place is refused, the valid fr line is dropped too and "en" is used.
        QCOMPARE(state.languageCode, read ? QStringLiteral("fr") : QStringLiteral("en"));
    }

    // A settings file is a few dozen bytes: a huge one is refused by its size, not read.
    void hugeFileIsNotRead()
    {
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2\r\n0\r\n0\r\n14500\r\n9000\r\nfr\r\n");
        // The first six lines are valid, so only a check on the file's size can make this read
        // fail.
        QVERIFY(file.resize(qint64(1) << 30)); // sparse where the file system allows
        file.close();
        QVERIFY(!ReadSettingsFile(path));
    }

    // What the launcher starts: the first line when it names one of the three programs,
    // else the main program.
    void programNumberToStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("program");
        // Only the first line decides: 1, 2 or 3, after blanks are trimmed, is started as it is,
        // and any other first line gives 2.
        QTest::newRow("1 after a skin change")
            << QByteArray("1\r\n0\r\n0\r\n14500\r\n9000\r\nen\r\n") << 1;
        QTest::newRow("2") << QByteArray("2\r\n0\r\n0\r\n14500\r\n9000\r\nen\r\n") << 2;
        QTest::newRow("3") << QByteArray("3\r\n0\r\n0\r\n14500\r\n9000\r\nen\r\n") << 3;
        QTest::newRow("blanks around, LF ends") << QByteArray(" 3 \n0\n") << 3;
        QTest::newRow("first line alone") << QByteArray("1") << 1;
        QTest::newRow("0 is no program") << QByteArray("0\r\n") << 2;
        QTest::newRow("4 is no program") << QByteArray("4\r\n") << 2;
        // Unlike LeadingNumber, the first line must be a bare whole number; trailing words, a
        // fraction or a path all fall back to 2.
        QTest::newRow("a number with words") << QByteArray("3 lines\r\n") << 2;
        QTest::newRow("a fraction") << QByteArray("1.5\r\n") << 2;
        QTest::newRow("a path") << QByteArray("../../bin/sh\r\n") << 2;
        // The first line is empty, so the 3 on the second line is never used.
        QTest::newRow("empty first line") << QByteArray("\r\n3\r\n") << 2;
        QTest::newRow("empty file") << QByteArray() << 2;
        QTest::newRow("garbage bytes") << QByteArray("\xff\xfe\x01") << 2;
    }
    void programNumberToStart()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, program);
        QTemporaryDir dir;
        const QString path = SettingsFilePath(dir.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(ProgramNumberToStart(path), program);
    }
    void programNumberToStartWithoutAFile()
    {
        QTemporaryDir dir;
        // With no file at all the main program, 2, is started.
        QCOMPARE(ProgramNumberToStart(SettingsFilePath(dir.path())), 2);
        // A folder where the file should be cannot be read either.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("KovraPage.ini")));
        QCOMPARE(ProgramNumberToStart(SettingsFilePath(dir.path())), 2);
    }

    void centredDefault()
    {
        // Centres the 14500 by 9000 default window on a 28800 by 16200 screen: left is (28800 -
        // 14500) / 2 = 7150 and top is (16200 - 9000) / 2 = 3600.
        const WindowPlace place = DefaultWindowPlace(28800, 16200);
        QCOMPARE(place.width, 14500.0);
        QCOMPARE(place.height, 9000.0);
        QCOMPARE(place.left, 7150.0);
        QCOMPARE(place.top, 3600.0);
    }

    void skinCycle_data()
    {
        // Skins run 1, 2, 3 and wrap back to 1; any text that is not one of them, empty included,
        // restarts the cycle at 1.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("2 to 3") << "2"
                                << "3";
        QTest::newRow("3 wraps to 1") << "3"
                                      << "1";
        QTest::newRow("1 to 2") << "1"
                                << "2";
        QTest::newRow("no number") << "x"
                                   << "1";
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("far above") << "17"
                                   << "1";
    }
    void skinCycle()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(NextSkinNumber(from), to);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application, and the moc include supplies the
// meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
