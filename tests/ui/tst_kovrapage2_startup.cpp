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
        // Both sides go through ToPixels, so the check is on what is shown and not on twips lost
        // in rounding. The centring allows one pixel for integer halving.
        QCOMPARE(Twips::ToPixels(place.width), Twips::ToPixels(14500));
        QCOMPARE(Twips::ToPixels(place.height), Twips::ToPixels(9000));
        QVERIFY(qAbs(Twips::ToPixels(place.left) -
                     (screen.width() / 2 - Twips::ToPixels(14500) / 2)) <= 1);
        QVERIFY(qAbs(Twips::ToPixels(place.top) -
                     (screen.height() / 2 - Twips::ToPixels(9000) / 2)) <= 1);

        // The default texts shown below come from the English language file; each starts with E
        // and the entry's number.
        QCOMPARE(window->windowTitle(), QStringLiteral("K o v r a P a g e"));
        QCOMPARE(state.skinNumber, QStringLiteral("2"));
        QCOMPARE(window->view().StatusText(StatusField::Progress), QStringLiteral("E36"));
        QCOMPARE(window->view().StatusText(StatusField::Date),
                 QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(window->ui.txtTitle->text(), QStringLiteral("E1"));
        QCOMPARE(window->ui.txtFG->text(), QStringLiteral("E25"));
        QCOMPARE(window->ui.txtBot->text(), QStringLiteral("by KovraSystems"));
        QCOMPARE(window->ui.txtPageW->text(), QStringLiteral("80%"));
        QCOMPARE(window->ui.txtLines->text(), QStringLiteral("40"));
        QCOMPARE(window->ui.txtFont->text(), QStringLiteral("12"));
        QCOMPARE(window->ui.cboAlignment->count(), 5);
        QCOMPARE(window->ui.cboAlignment->currentText(), QStringLiteral("Original"));
        QCOMPARE(window->ui.frames.cbTable->currentText(), QStringLiteral("left"));
        QCOMPARE(window->ui.frames.txtTabW->text(), QStringLiteral("80"));
        QCOMPARE(window->ui.frames.frameMessage->title(), QStringLiteral("  E78  "));
        QCOMPARE(window->ui.frames.frameTable->title(), QStringLiteral("  E101  "));
        for (Frame frame : {Frame::Message, Frame::Input, Frame::Input2, Frame::Table, Frame::Info})
            QVERIFY(!window->view().FrameVisible(frame));
        QCOMPARE(state.backColor, Rgb(0xFFFFFF));
        QCOMPARE(state.foreColor, Rgb(0x000000));
        QCOMPARE(state.bottomLink, MakerWebAddress());
        QVERIFY(state.bottomMail.isEmpty());
        QCOMPARE(state.commandButtonCount, 33);
        QCOMPARE(state.optionButtonCount, 6);
        // The upload folder is created during start-up, even though the settings file is only
        // written at exit.
        QVERIFY(QFileInfo(folder.Path(QStringLiteral("UPLOAD"))).isDir());
        QVERIFY(window->isVisible());
        QCOMPARE(window->focusWidget(), window->ui.txtBody);
        QVERIFY(window->ui.Timer1->isActive());
        // Timer1 is running with a one-second interval as soon as the window is up.
        QCOMPARE(window->ui.Timer1->interval(), 1000);
        // Nothing is written before the exit.
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("KovraPage.ini"))));

        window->close();
        // Six lines, each ending in CRLF, split on '\n' into seven pieces, the last one empty. The
        // first line is the program's own number, 2, and the last is the language code.
        QCOMPARE(folder.ReadFile(QStringLiteral("KovraPage.ini")).split('\n').size(), 7);
        QVERIFY(folder.ReadFile(QStringLiteral("KovraPage.ini")).startsWith("2\r\n"));
        QVERIFY(folder.ReadFile(QStringLiteral("KovraPage.ini")).endsWith("\r\nen\r\n"));
    }

    void withSettingsFile()
    {
        ProgramFolder folder;
        // Writes a French language file whose entries carry the prefix Fr. That is why the status
        // shows "Fr36" instead of "E36".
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
        QCOMPARE(window->view().StatusText(StatusField::Progress), QStringLiteral("Fr36"));
        // The program runs as itself whatever the file says.
        QCOMPARE(state.skinNumber, QStringLiteral("2"));

        // A move after start-up must reach the file. The exit writes the current place, not the
        // place that was read.
        window->move(Twips::ToPixels(3000), Twips::ToPixels(600));
        window->close();
        const QList<QByteArray> lines =
            folder.ReadFile(QStringLiteral("KovraPage.ini")).split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QByteArray("2\r"));
        QCOMPARE(lines.at(1), QByteArray("3000\r"));
        QCOMPARE(lines.at(2), QByteArray("600\r"));
        // The width is written after a round trip through pixels. At 15 twips per pixel, 15000
        // twips is 1000 pixels, which is 15000 again; other scales may store a rounded value.
        QCOMPARE(lines.at(3), QByteArray::number(Twips::FromPixels(Twips::ToPixels(15000))) + '\r');
        QCOMPARE(lines.at(5), QByteArray("fr\r"));
    }

    void changeSkinSurvivesTheExit()
    {
        // The program runs as itself, but the exit must not put its own number back over the
        // one Change Skin chose: the launcher starts that program next time.
        ProgramFolder folder;
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        auto* changeSkin = window->Find(QStringLiteral("cmdImg_31"));
        QVERIFY(changeSkin);
        // Clicking slot 31 (Change Skin) records program 3 and adds exactly one message.
        QTest::mouseClick(changeSkin, Qt::LeftButton, {}, changeSkin->rect().center());
        QCOMPARE(window->messages.size(), 1);
        window->close();
        QVERIFY(folder.ReadFile(QStringLiteral("KovraPage.ini")).startsWith("3\r\n"));
        // ProgramNumberToStart reads the number from the settings file's first line and must give
        // 3.
        QCOMPARE(ProgramNumberToStart(folder.Path(QStringLiteral("KovraPage.ini"))), 3);
    }

    void settingsFileNarrowerThanTheMinimum()
    {
        // A stored width below the minimum snaps back to it; a low height that still shows the
        // window (240 pixels) is kept.
        ProgramFolder folder;
        folder.WriteFile(QStringLiteral("KovraPage.ini"),
                         QStringLiteral("2\r\n0\r\n0\r\n6000\r\n3600\r\nen\r\n"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        // QTRY_VERIFY waits because the width may be raised to the minimum only after the window
        // is shown.
        QTRY_VERIFY(window->OuterPlaceTwips().width >= frmMain::MinimumOuterWidth);
        QCOMPARE(Twips::ToPixels(window->OuterPlaceTwips().height), Twips::ToPixels(3600));
    }

    // A place no usable window can have opens the centred default window, as without a
    // settings file.
    void unusablePlaceOpensTheDefaultWindow_data()
    {
        QTest::addColumn<QString>("place");
        // At 15 twips per pixel, 14310 x 15 twips is 954 x 1 pixels, which is too low to use.
        QTest::newRow("954 x 1 pixels at 0,0") << "0\r\n0\r\n14310\r\n15";
        QTest::newRow("on no screen") << "1400000\r\n1400000\r\n14500\r\n9000";
        QTest::newRow("garbage") << "\x01\r\nzz\r\n-\r\n.";
    }
    void unusablePlaceOpensTheDefaultWindow()
    {
        QFETCH(QString, place);
        ProgramFolder folder;
        folder.WriteFile(QStringLiteral("KovraPage.ini"),
                         QStringLiteral("2\r\n") + place + QStringLiteral("\r\nen\r\n"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        const WindowPlace shown = window->OuterPlaceTwips();
        const QSize screen = window->screen()->size();
        QCOMPARE(Twips::ToPixels(shown.width), Twips::ToPixels(14500));
        QCOMPARE(Twips::ToPixels(shown.height), Twips::ToPixels(9000));
        QVERIFY(qAbs(Twips::ToPixels(shown.left) -
                     (screen.width() / 2 - Twips::ToPixels(14500) / 2)) <= 1);
    }

    // A language file that cannot serve gives the English window and a notice naming what the
    // file lacks.
    void incompleteLanguageFileGivesEnglish()
    {
        ProgramFolder folder;
        // The French file is written with the extra argument 120, and the notice below names entry
        // 124. Entry 124 is one the French file cannot supply, so English is used throughout.
        folder.WriteLanguage(QStringLiteral("fr"), QStringLiteral("Fr"), 120);
        folder.WriteFile(QStringLiteral("KovraPage.ini"),
                         QStringLiteral("2\r\n0\r\n0\r\n14500\r\n9000\r\nfr\r\n"));
        SharedState state;
        QStringList reports;
        const StartupResult result =
            StartOrReport(state, 2, [&](const QString& message) { reports.append(message); });
        QVERIFY(result.ok);
        // The incomplete file is not an error report. It is handed back as the result's notice,
        // and start-up still succeeds.
        QVERIFY(reports.isEmpty());
        QCOMPARE(state.languageCode, QStringLiteral("en"));
        // The entry the French file could not give is the English text.
        QCOMPARE(state.messages.at(124), QStringLiteral("E124"));
        QVERIFY2(result.notice.contains(QStringLiteral("Lang_fr.txt")) &&
                     result.notice.contains(QStringLiteral("124 (")),
                 qPrintable(result.notice));
    }

    void missingLanguageFileStopsBeforeTheWindow_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("code");
        QTest::newRow("code without a file") << "2\r\n0\r\n0\r\n14500\r\n9000\r\nzz\r\n"
                                             << "zz";
        // With no settings file the code defaults to "en". Since the English file was removed
        // above, even the default language is missing.
        QTest::newRow("no settings, no English file") << QString() << "en";
    }
    void missingLanguageFileStopsBeforeTheWindow()
    {
        QFETCH(QString, settings);
        QFETCH(QString, code);
        ProgramFolder folder;
        // Removed for both rows, so that neither the chosen language nor an English fallback can
        // be found.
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
        // The expected message uses the platform's native path separators and the folder's
        // absolute path.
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
        // The inspector runs while the About box is open and closes the main window from inside
        // it. This checks that the exit also closes the box.
        window->aboutInspector = [&](QDialog& about) {
            aboutWasOpen = about.isVisible();
            window->close();
        };
        window->commands().Command(CommandId::About);
        QVERIFY(aboutWasOpen);
        QVERIFY(window->HasShutDown());
        QVERIFY(!window->isVisible());
        // The exit deletes the scratch file and writes the settings file.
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
        // The bridge must have installed its handlers. Otherwise the raise below would end the
        // test process itself.
        QVERIFY(bridge.IsInstalled());
        int received = 0;
        connect(&bridge, &SignalBridge::terminationRequested, window.get(), [&](int number) {
            received = number;
            window->close();
        });
        std::raise(signalNumber);
        // QTRY_VERIFY allows the termination request to arrive after std::raise has returned.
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
        // Only the settings are written: the window stays open, the exit has not run and the
        // scratch file is kept.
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
        // Runs the exit sequence once by hand, then removes the file it wrote. If close ran the
        // sequence again, the file would reappear.
        window->RunShutdown();
        QFile::remove(folder.Path(QStringLiteral("KovraPage.ini")));
        window->close(); // the exit sequence already ran
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("KovraPage.ini"))));
    }

    void documentArgument()
    {
        // With only the program name there is no document. With "-x" and "a.txt", the option is
        // passed over and the file name returned.
        QCOMPARE(DocumentArgument({QStringLiteral("KovraPage_2")}), QString());
        QCOMPARE(DocumentArgument({QStringLiteral("KovraPage_2"), QStringLiteral("-x"),
                                   QStringLiteral("a.txt")}),
                 QStringLiteral("a.txt"));
    }

    void documentOpenedAtStart_data()
    {
        QTest::addColumn<QString>("written"); // the file written into the program folder
        QTest::addColumn<QString>("named");   // the file named on the command line
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("errors");
        const QString text = QStringLiteral("  annual report 2009\r\nSecond line\r\n");
        // The title comes from the first line with each word capitalised and its leading spaces
        // kept. The status changes from E36 to E37 once a document is loaded.
        QTest::newRow("text document") << "doc/Story.txt"
                                       << "doc/Story.txt" << text << "  Annual Report 2009"
                                       << "E37" << 0;
        // The scratch file is where the import puts its text: it is loaded, not deleted first.
        QTest::newRow("the scratch file itself") << "temp.txt"
                                                 << "temp.txt" << text << "  Annual Report 2009"
                                                 << "E37" << 0;
        QTest::newRow("no such file") << "doc/Story.txt"
                                      << "doc/Gone.txt" << QString() << "E1"
                                      << "E36" << 1;
    }
    void documentOpenedAtStart()
    {
        QFETCH(QString, written);
        QFETCH(QString, named);
        QFETCH(QString, editor);
        QFETCH(QString, title);
        QFETCH(QString, status);
        QFETCH(int, errors);
        ProgramFolder folder;
        QDir(folder.path()).mkpath(QStringLiteral("doc"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        // Written after start-up, so the scratch file is not swept up by anything start-up itself
        // might do.
        folder.WriteFile(written, QStringLiteral("  annual report 2009\r\nSecond line\r\n"));
        window->OpenDocumentAtStart(folder.Path(named));
        // Opening a document named at start-up must not ask for a file through a dialog.
        QVERIFY(window->fileRequests.isEmpty()); // no dialog was asked
        QCOMPARE(window->view().EditorText(), editor);
        QCOMPARE(window->ui.txtTitle->text(), title);
        QCOMPARE(window->view().StatusText(StatusField::Progress), status);
        QCOMPARE(window->messages.size(), errors);
        QVERIFY(!window->ui.Timer3->isActive()); // the busy blink has stopped
    }
};

QTEST_MAIN(TestKovraPage2Startup)
#include "tst_kovrapage2_startup.moc"
