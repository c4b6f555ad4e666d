// Start-up and exit of KovraPage_2's window: settings file or the centred default, the texts
// and start values of the load, the missing-language-file stop, and the exit sequence however
// it is reached (window closed, termination signal).

#include "commands/command_registry.h"
#include "core/settings_file.h"
#include "ui/about_box.h"
#include "ui/signal_bridge.h"
#include "ui/support/scripted_window.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <csignal>

using namespace kovra;
using namespace kovra::test;

class TestKovraPage2Startup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void withoutSettingsFile()
    {
        ProgramFolder folder;
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);

        // Centred default window of 14500 x 9000 twips.
        const WindowPlace place = window->OuterPlaceTwips();
        const QSize screen = window->screen()->size();
        QCOMPARE(Twips::ToPixels(place.width), Twips::ToPixels(14500));
        QCOMPARE(Twips::ToPixels(place.height), Twips::ToPixels(9000));
        QVERIFY(qAbs(Twips::ToPixels(place.left) -
                     (screen.width() / 2 - Twips::ToPixels(14500) / 2)) <= 1);
        QVERIFY(qAbs(Twips::ToPixels(place.top) -
                     (screen.height() / 2 - Twips::ToPixels(9000) / 2)) <= 1);

        QCOMPARE(window->windowTitle(), QStringLiteral("K o v r a P a g e"));
        QCOMPARE(state.skinNumber, QStringLiteral("2"));
        QCOMPARE(window->StatusText(0), QStringLiteral("E36"));
        QCOMPARE(window->StatusText(2),
                 QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(window->txtTitle->text(), QStringLiteral("E1"));
        QCOMPARE(window->txtFG->text(), QStringLiteral("E25"));
        QCOMPARE(window->txtBot->text(), QStringLiteral("by KovraSystems"));
        QCOMPARE(window->txtPageW->text(), QStringLiteral("80%"));
        QCOMPARE(window->txtLines->text(), QStringLiteral("40"));
        QCOMPARE(window->txtFont->text(), QStringLiteral("12"));
        QCOMPARE(window->cboAlignment->count(), 5);
        QCOMPARE(window->cboAlignment->currentText(), QStringLiteral("Original"));
        QCOMPARE(window->frames.cbTable->currentText(), QStringLiteral("left"));
        QCOMPARE(window->frames.txtTabW->text(), QStringLiteral("80"));
        QCOMPARE(window->frames.frameMessage->title(), QStringLiteral("  E78  "));
        QCOMPARE(window->frames.frameTable->title(), QStringLiteral("  E101  "));
        for (Frame frame : {Frame::Message, Frame::Input, Frame::Input2, Frame::Table, Frame::Info})
            QVERIFY(!window->FrameVisible(frame));
        QCOMPARE(state.backColor, Rgb(0xFFFFFF));
        QCOMPARE(state.foreColor, Rgb(0x000000));
        QCOMPARE(state.bottomLink, MakerWebAddress());
        QVERIFY(state.bottomMail.isEmpty());
        QCOMPARE(state.commandButtonCount, 33);
        QCOMPARE(state.optionButtonCount, 6);
        QVERIFY(QFileInfo(folder.Path(QStringLiteral("UPLOAD"))).isDir());
        QVERIFY(window->isVisible());
        QCOMPARE(window->focusWidget(), window->txtBody);
        QVERIFY(window->Timer1->isActive());
        QCOMPARE(window->Timer1->interval(), 1000);
        // Nothing is written before the exit.
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("KovraPage.ini"))));

        window->close();
        QCOMPARE(folder.ReadFile(QStringLiteral("KovraPage.ini")).split('\n').size(), 7);
        QVERIFY(folder.ReadFile(QStringLiteral("KovraPage.ini")).startsWith("2\r\n"));
        QVERIFY(folder.ReadFile(QStringLiteral("KovraPage.ini")).endsWith("\r\nen\r\n"));
    }

    void withSettingsFile()
    {
        ProgramFolder folder;
        folder.WriteLanguage(QStringLiteral("fr"), QStringLiteral("Fr"));
        folder.WriteFile(QStringLiteral("KovraPage.ini"),
                         QStringLiteral("3\r\n1500\r\n1200\r\n15000\r\n9600\r\nfr\r\n"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        const WindowPlace place = window->OuterPlaceTwips();
        QCOMPARE(Twips::ToPixels(place.left), Twips::ToPixels(1500));
        QCOMPARE(Twips::ToPixels(place.top), Twips::ToPixels(1200));
        QCOMPARE(Twips::ToPixels(place.width), Twips::ToPixels(15000));
        QCOMPARE(Twips::ToPixels(place.height), Twips::ToPixels(9600));
        QCOMPARE(state.languageCode, QStringLiteral("fr"));
        QCOMPARE(window->StatusText(0), QStringLiteral("Fr36"));
        // The program runs as itself whatever the file says.
        QCOMPARE(state.skinNumber, QStringLiteral("2"));

        window->move(Twips::ToPixels(3000), Twips::ToPixels(600));
        window->close();
        const QList<QByteArray> lines =
            folder.ReadFile(QStringLiteral("KovraPage.ini")).split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QByteArray("2\r"));
        QCOMPARE(lines.at(1), QByteArray("3000\r"));
        QCOMPARE(lines.at(2), QByteArray("600\r"));
        QCOMPARE(lines.at(3), QByteArray::number(Twips::FromPixels(Twips::ToPixels(15000))) + '\r');
        QCOMPARE(lines.at(5), QByteArray("fr\r"));
    }

    void settingsFileNarrowerThanTheMinimum()
    {
        // A stored width below the minimum snaps back to it; there is no minimum height.
        ProgramFolder folder;
        folder.WriteFile(QStringLiteral("KovraPage.ini"),
                         QStringLiteral("2\r\n0\r\n0\r\n6000\r\n900\r\nen\r\n"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        QTRY_VERIFY(window->OuterPlaceTwips().width >= frmMain::MinimumOuterWidth);
        QCOMPARE(Twips::ToPixels(window->OuterPlaceTwips().height), Twips::ToPixels(900));
    }

    void missingLanguageFileStopsBeforeTheWindow_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("code");
        QTest::newRow("code without a file") << "2\r\n0\r\n0\r\n14500\r\n9000\r\nzz\r\n"
                                             << "zz";
        QTest::newRow("no settings, no English file") << QString() << "en";
    }
    void missingLanguageFileStopsBeforeTheWindow()
    {
        QFETCH(QString, settings);
        QFETCH(QString, code);
        ProgramFolder folder;
        QFile::remove(folder.Path(QStringLiteral("languages/Lang_en.txt")));
        if (!settings.isEmpty())
            folder.WriteFile(QStringLiteral("KovraPage.ini"), settings);
        const QByteArray settingsBefore = folder.ReadFile(QStringLiteral("KovraPage.ini"));

        SharedState state;
        QStringList reports;
        const StartupResult result =
            StartOrReport(state, 2, [&](const QString& message) { reports.append(message); });
        QVERIFY(!result.ok);
        QCOMPARE(reports.size(), 1);
        const QString path = QDir::toNativeSeparators(
            QDir(folder.path())
                .filePath(QStringLiteral("languages/Lang_") + code + QStringLiteral(".txt")));
        QCOMPARE(reports.at(0),
                 QStringLiteral("ERROR! [") + path + QStringLiteral("]  file doesn't exist!"));
        // Nothing written: no settings file change, no upload folder.
        QCOMPARE(folder.ReadFile(QStringLiteral("KovraPage.ini")), settingsBefore);
        QVERIFY(!QFileInfo::exists(folder.Path(QStringLiteral("UPLOAD"))));
    }

    void exitDeletesScratchFileAndClosesOtherWindows()
    {
        ProgramFolder folder;
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        folder.WriteFile(QStringLiteral("temp.txt"), QStringLiteral("scratch"));
        // An About box left open when the program ends is closed with it.
        bool aboutWasOpen = false;
        window->aboutInspector = [&](QDialog& about) {
            aboutWasOpen = about.isVisible();
            window->close();
        };
        window->dispatcher().DispatchCommand(CommandId::About);
        QVERIFY(aboutWasOpen);
        QVERIFY(window->HasShutDown());
        QVERIFY(!window->isVisible());
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("temp.txt"))));
        QVERIFY(QFile::exists(folder.Path(QStringLiteral("KovraPage.ini"))));
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }

    void terminationSignalEndsLikeClosing_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void terminationSignalEndsLikeClosing()
    {
        QFETCH(int, signalNumber);
        ProgramFolder folder;
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        folder.WriteFile(QStringLiteral("temp.txt"), QStringLiteral("scratch"));
        SignalBridge bridge;
        QVERIFY(bridge.IsInstalled());
        int received = 0;
        connect(&bridge, &SignalBridge::terminationRequested, window.get(), [&](int number) {
            received = number;
            window->close();
        });
        std::raise(signalNumber);
        QTRY_VERIFY(window->HasShutDown());
        QCOMPARE(received, signalNumber);
        QVERIFY(folder.ReadFile(QStringLiteral("KovraPage.ini")).startsWith("2\r\n"));
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("temp.txt"))));
    }

    void sessionEndSavesTheSettingsFirst()
    {
        // Asked for its data when the session ends, the program writes its settings and keeps
        // running until it is told to quit (the logout may still be cancelled).
        ProgramFolder folder;
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        folder.WriteFile(QStringLiteral("temp.txt"), QStringLiteral("scratch"));
        QVERIFY(window->SaveSettingsNow());
        QVERIFY(folder.ReadFile(QStringLiteral("KovraPage.ini")).startsWith("2\r\n"));
        QVERIFY(window->isVisible());
        QVERIFY(!window->HasShutDown());
        QVERIFY(QFile::exists(folder.Path(QStringLiteral("temp.txt"))));
    }

    void shutdownRunsOnce()
    {
        ProgramFolder folder;
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        window->RunShutdown();
        QFile::remove(folder.Path(QStringLiteral("KovraPage.ini")));
        window->close(); // the exit sequence already ran
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("KovraPage.ini"))));
    }

    void documentArgument()
    {
        QCOMPARE(DocumentArgument({QStringLiteral("KovraPage_2")}), QString());
        QCOMPARE(DocumentArgument({QStringLiteral("KovraPage_2"), QStringLiteral("-x"),
                                   QStringLiteral("a.txt")}),
                 QStringLiteral("a.txt"));
    }

    void documentOpenedAtStart()
    {
        ProgramFolder folder;
        QDir(folder.path()).mkpath(QStringLiteral("doc"));
        folder.WriteFile(QStringLiteral("doc/Story.txt"),
                         QStringLiteral("  annual report 2009\r\nSecond line\r\n"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        window->OpenDocumentAtStart(folder.Path(QStringLiteral("doc/Story.txt")));
        QVERIFY(window->fileRequests.isEmpty()); // no dialog was asked
        QCOMPARE(window->EditorText(), QStringLiteral("  annual report 2009\r\nSecond line\r\n"));
        QCOMPARE(window->txtTitle->text(), QStringLiteral("  Annual Report 2009"));
        QCOMPARE(window->StatusText(0), QStringLiteral("E37"));
    }
};

QTEST_MAIN(TestKovraPage2Startup)
#include "tst_kovrapage2_startup.moc"
