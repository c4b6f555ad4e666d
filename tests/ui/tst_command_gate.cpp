// One command at a time, and none once the exit has begun, whichever front-end a command comes
// from: the tool bar, the option bar, a frame's button, KovraPage_3's menu bar, KovraPage_1's
// menu with pictures and its language list, the document named at start. The command that is
// running is an Open whose converter is awaited while the window handles its events; a
// command arriving meanwhile, or after the exit sequence began, is ignored.

#include "commands/command_registry.h"
#include "ui/commandbar/command_bar.h"
#include "ui/menubar/menu_bar.h"
#include "ui/support/scripted_window.h"
#include "ui/variant_kovrapage1.h"
#include "ui/variant_kovrapage3.h"

#include <QAction>
#include <QPushButton>

using namespace kovra;
using namespace kovra::test;

namespace {

enum class FrontEnd { ToolBar, OptionBar, FrameButton, MenuBar, CommandBar, LanguageList, StartUp };

const QString ConvertedText = QStringLiteral("Converted text\r\n");
const QString StartText = QStringLiteral("Named at start\r\n");

} // namespace

Q_DECLARE_METATYPE(FrontEnd)

class TestCommandGate : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;
    KovraPage1Variant* m_page1 = nullptr;
    KovraPage3Variant* m_page3 = nullptr;

    QString ReleaseFile() const { return m_folder->Path(QStringLiteral("release")); }

    void Start(FrontEnd frontEnd)
    {
        std::unique_ptr<WindowVariant> variant;
        if (frontEnd == FrontEnd::MenuBar) {
            auto page3 = std::make_unique<KovraPage3Variant>();
            m_page3 = page3.get();
            variant = std::move(page3);
        } else if (frontEnd == FrontEnd::CommandBar || frontEnd == FrontEnd::LanguageList) {
            auto page1 = std::make_unique<KovraPage1Variant>();
            m_page1 = page1.get();
            variant = std::move(page1);
        } else {
            variant = std::make_unique<KovraPage2Variant>();
        }
        m_window = StartWindow(*m_state, std::move(variant));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void Prepare(FrontEnd frontEnd)
    {
        if (frontEnd == FrontEnd::FrameButton) {
            QVERIFY(m_window->commands().Command(CommandId::UploadInfo));
            QVERIFY(m_window->view().FrameVisible(Frame::Info));
        }
    }

    // A command from the front-end, given as a click or a choice (the window may be hidden).
    void Fire(FrontEnd frontEnd)
    {
        switch (frontEnd) {
        case FrontEnd::ToolBar:
            m_window->Find<QAbstractButton>(QStringLiteral("cmdImg_18"))->click(); // help
            break;
        case FrontEnd::OptionBar:
            m_window->Find<QAbstractButton>(QStringLiteral("cmdImg2_0"))->click(); // text colour
            break;
        case FrontEnd::FrameButton:
            m_window->ui.frames.infoCMDView->click(); // the upload folder
            break;
        case FrontEnd::MenuBar:
            m_page3->menu->Item(QStringLiteral("mnuHelp"))->trigger();
            break;
        case FrontEnd::CommandBar:
            m_page1->cmdMenu->Button(QStringLiteral("HELPM:HELP"))->trigger();
            break;
        case FrontEnd::LanguageList:
            m_page1->cmdMenu->Button(CommandBar::LanguageKey(QStringLiteral("fr")))->trigger();
            break;
        case FrontEnd::StartUp:
            // (While an import runs, the import's own flag keeps a second one out as well.)
            m_window->OpenDocumentAtStart(m_folder->Path(QStringLiteral("start.txt")));
            break;
        }
    }

    bool CommandRan(FrontEnd frontEnd) const
    {
        switch (frontEnd) {
        case FrontEnd::ToolBar:
        case FrontEnd::MenuBar:
        case FrontEnd::CommandBar:
        case FrontEnd::FrameButton:
            return !m_window->opened.isEmpty();
        case FrontEnd::OptionBar:
            return !m_window->colorStarts.isEmpty();
        case FrontEnd::LanguageList:
            return m_state->languageCode == QLatin1String("fr");
        case FrontEnd::StartUp:
            return m_window->view().EditorText() == StartText;
        }
        return false;
    }

    void Forget()
    {
        m_window->opened.clear();
        m_window->colorStarts.clear();
        m_state->languageCode = QStringLiteral("en");
        m_window->view().SetEditorText(QString());
    }

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->WriteLanguage(QStringLiteral("fr"), QStringLiteral("F"));
        m_folder->WriteFile(QStringLiteral("start.txt"), StartText);
        m_folder->WriteFile(QStringLiteral("report.pdf"), QStringLiteral("%PDF-1.4\n"));
        // A converter that writes its text only once the test lets it.
        const QString converter = m_folder->Path(QStringLiteral("slow-pdftotext"));
        m_folder->WriteFile(QStringLiteral("slow-pdftotext"),
                            QStringLiteral("#!/bin/sh\n"
                                           "for out; do :; done\n"
                                           "i=0\n"
                                           "while [ ! -e '%1' ] && [ $i -lt 500 ]; do\n"
                                           "    sleep 0.02; i=$((i + 1))\n"
                                           "done\n"
                                           "printf 'Converted text\\r\\n' > \"$out\"\n")
                                .arg(ReleaseFile()));
        QFile::setPermissions(converter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("KOVRA_PDFTOTEXT", converter.toLocal8Bit());
        m_state = std::make_unique<SharedState>();
    }
    void cleanup()
    {
        m_window.reset();
        m_page1 = nullptr;
        m_page3 = nullptr;
        m_state.reset();
        m_folder.reset();
        qunsetenv("KOVRA_PDFTOTEXT");
    }

    void oneCommandAtATimeAndNoneAfterTheExit_data()
    {
        QTest::addColumn<FrontEnd>("frontEnd");
        QTest::newRow("tool bar") << FrontEnd::ToolBar;
        QTest::newRow("option bar") << FrontEnd::OptionBar;
        QTest::newRow("frame button") << FrontEnd::FrameButton;
        QTest::newRow("menu bar") << FrontEnd::MenuBar;
        QTest::newRow("menu with pictures") << FrontEnd::CommandBar;
        QTest::newRow("language list") << FrontEnd::LanguageList;
        QTest::newRow("document named at start") << FrontEnd::StartUp;
    }
    void oneCommandAtATimeAndNoneAfterTheExit()
    {
        QFETCH(FrontEnd, frontEnd);
        Start(frontEnd);
        Prepare(frontEnd);

        // While Open waits for the converter, the front-end's command comes and is ignored.
        bool firedWhileBusy = false;
        QTimer::singleShot(0, m_window.get(), [&] {
            firedWhileBusy = m_window->commands().IsBusy();
            Fire(frontEnd);
            QFile release(ReleaseFile());
            QVERIFY(release.open(QIODevice::WriteOnly));
        });
        m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("report.pdf")));
        m_window->Find<QAbstractButton>(QStringLiteral("cmdImg_0"))->click();
        QVERIFY(firedWhileBusy);
        QCOMPARE(m_window->view().EditorText(), ConvertedText); // the Open went on undisturbed
        QVERIFY(!CommandRan(frontEnd));

        // Once the Open is done, the same command runs.
        Fire(frontEnd);
        QVERIFY(CommandRan(frontEnd));
        Forget();

        // After the exit has begun it is ignored again.
        m_window->RunShutdown();
        Fire(frontEnd);
        QVERIFY(!CommandRan(frontEnd));
    }
};

QTEST_MAIN(TestCommandGate)
#include "tst_command_gate.moc"
