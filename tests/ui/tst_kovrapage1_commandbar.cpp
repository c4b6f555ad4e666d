// KovraPage_1's window: the menu with pictures (keys, captions, pictures, order), every key's
// command and the status field after it, the language sub-menu built from the language files
// and the switch of every text at once, the layout of the containers, the hover frames,
// Timer1's rule and the About box in the middle of the screen.

#include "ui/about_box.h"
#include "ui/commandbar/command_bar.h"
#include "ui/commandbar/language_list.h"
#include "ui/picture_controls.h"
#include "ui/support/command_effects.h"
#include "ui/twips.h"
#include "ui/variant_kovrapage1.h"

#include <QCursor>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>

using namespace kovra;
using namespace kovra::test;

namespace {

// One expected entry of the picture menu. The menu test looks the entry up by key, checks its
// caption against entry and its icon against image, and checks the order of the entries by their
// keys.
struct KeyRow
{
    // Object name of the QAction. Bar().Button() finds the entry by this name, and Names() lists
    // the names in order.
    const char* key;
    // The caption is read with its mnemonic removed. With the texts in use, entry n reads "E<n>",
    // so FILE reads "E51".
    int entry;
    // The number is 0-based, but Picture() counts from 1. The test therefore compares the icon
    // with Picture(image + 1): FILE:OPEN's 0 is ImageList1 picture 1.
    int image; // 0-based picture of ImageList1, -1 none
};

// The bars in order: the menu bar's entries, then each drop-down with its entries.
const QList<QPair<QString, QList<KeyRow>>> ExpectedBars = {
    {"STANDARD0",
     {{"FILE", 51, -1},
      {"EDIT", 81, -1},
      {"INSERT", 69, -1},
      {"LAYOUT", 137, -1},
      {"COMMAND", 99, -1},
      {"TOOLS", 139, -1},
      {"HELPM", 65, -1}}},
    {"FILE",
     {{"FILE:OPEN", 12, 0},
      {"FILE:OPENP", 3, 24},
      {"FILE:SAVE", 2, 12},
      {"FILE:RELOAD", 66, 7},
      {"FILE:EXIT", 53, 41}}},
    {"EDIT",
     {{"EDIT:BOLD", 82, 8},
      {"EDIT:ITALIC", 83, 9},
      {"EDIT:LEFT", 95, 20},
      {"EDIT:CENTER", 96, 21},
      {"EDIT:JUSTIFY", 97, 22},
      {"EDIT:RIGHT", 98, 23},
      {"EDIT:PRE", 106, 26}}},
    {"INSERT",
     {{"INSERT:SPACE", 92, 10},
      {"INSERT:BREAK", 91, 11},
      {"INSERT:LINE", 127, 25},
      {"INSERT:TEXTMAIL", 86, 14},
      {"INSERT:TEXTLINK", 87, 15},
      {"INSERT:IMAGE", 67, 17},
      {"INSERT:TABLE", 126, 32}}},
    {"LAYOUT",
     {{"LAYOUT:FORECOLOR", 34, 33},
      {"LAYOUT:BACKCOLOR", 28, 34},
      {"LAYOUT:BACKIMAGE", 26, 35},
      {"LAYOUT:BACKSOUND", 130, 38}}},
    {"COMMAND",
     {{"COMMAND:PAGINATE", 55, 1},
      {"COMMAND:HTML", 14, 2},
      {"COMMAND:HTML2", 107, 27},
      {"COMMAND:CHECK", 189, -1},
      {"COMMAND:CONNECT", 108, 5}}},
    {"TOOLS", {{"TOOLS:EDITCONFIG", 112, 28}, {"TOOLS:CHANGESKIN", 121, 31}, {"LANG", 140, 42}}},
    {"HELPM", {{"HELPM:HELP", 65, 18}, {"HELPM:ABOUT", 64, 29}}},
};

// Renders the action's icon at the bar's picture size and converts it to ARGB32. Picture() returns
// the same format, so == compares pixels, not image formats.
QImage IconImage(const QAction* action)
{
    return action->icon()
        .pixmap(CommandBar::PictureSize, CommandBar::PictureSize)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Takes a 1-based ImageList1 number. Callers add 1 to a KeyRow image or a CommandId, and flag
// numbers run from FirstFlagImage to ImageList1Count inclusive.
QImage Picture(int imageNumber)
{
    return Pictures::ImageList1(imageNumber, CommandBar::PictureSize)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Object names in the actions' own order, so a single QCOMPARE checks both the set of entries and
// their sequence.
QStringList Names(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names.append(action->objectName());
    return names;
}

// Writes a small file under the given name. A failed open makes QVERIFY return from this helper
// only: the test is marked failed, but the caller goes on.
void Touch(const QString& folder, const QString& name, const QByteArray& text = "\"x\"\r\n")
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// Every slot starts a fresh KovraPage_1 window on a new program folder. The entries are triggered
// as QActions, or the variant's handlers are called directly, rather than reached by keys.
class TestKovraPage1CommandBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Replaced on each Start(), so settings written by one window's run can be read back by the
    // next start.
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;
    // Not owned: the window owns the variant after Start() moves it in. The pointer is only good
    // while m_window lives.
    KovraPage1Variant* m_variant = nullptr;

    // Valid only after Start(). The command bar belongs to the variant, not to ui.
    CommandBar& Bar() { return *m_variant->cmdMenu; }

    // Waits for the window to be exposed only, not to become active. QVERIFY failures here return
    // from Start() alone.
    void Start()
    {
        m_state = std::make_unique<SharedState>();
        auto variant = std::make_unique<KovraPage1Variant>();
        // Kept before the move, because after std::move the unique_ptr is empty.
        m_variant = variant.get();
        m_window = StartWindow(*m_state, std::move(variant));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

private Q_SLOTS:
    // Ensures the icon theme once, before any window is built, so the picture comparisons have
    // images to compare.
    void initTestCase() { Pictures::EnsureIconTheme(); }

    // A new folder for each test, with a French language file whose texts begin with "F". After
    // the switch, entry 51 therefore reads "F51".
    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->WriteLanguage(QStringLiteral("fr"), QStringLiteral("F"));
    }
    // The window goes first: it was started on m_state and with the folder's files.
    void cleanup()
    {
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    // Walks ExpectedBars. STANDARD0 stands for the top-level bar's own actions, and every other
    // key is a drop-down fetched with Bar(key).
    void menuKeysCaptionsAndPictures()
    {
        Start();
        for (const auto& [barKey, rows] : ExpectedBars) {
            const QList<QAction*> actions = barKey == QLatin1String("STANDARD0")
                                                ? Bar().actions()
                                                : Bar().Bar(barKey)->actions();
            QStringList expectedKeys;
            for (const KeyRow& row : rows)
                expectedKeys.append(QLatin1String(row.key));
            QCOMPARE(Names(actions), expectedKeys);
            for (const KeyRow& row : rows) {
                QAction* button = Bar().Button(QLatin1String(row.key));
                QVERIFY2(button, row.key);
                // WithoutMnemonic drops the keyboard mark that WithMnemonics may have added, so
                // only the text from the language file is compared.
                QCOMPARE(WithoutMnemonic(button->text()), QStringLiteral("E%1").arg(row.entry));
                // Rows with -1, meaning the menu headers and COMMAND:CHECK, must carry no icon at
                // all.
                if (row.image < 0)
                    QVERIFY2(button->icon().isNull(), row.key);
                else
                    QVERIFY2(IconImage(button) == Picture(row.image + 1), row.key);
            }
        }
        // The space and break entries show each other's tool-bar picture.
        QVERIFY(IconImage(Bar().Button(QStringLiteral("INSERT:SPACE"))) ==
                Picture(CommandId::LineBreak + 1));
        // Crossed on purpose: INSERT:BREAK shows HardSpace's tool-bar picture, and INSERT:SPACE
        // shows LineBreak's. The +1 turns the 0-based CommandId into Picture's 1-based number.
        QVERIFY(IconImage(Bar().Button(QStringLiteral("INSERT:BREAK"))) ==
                Picture(CommandId::HardSpace + 1));
        // The language sub-menu hangs below the LANG entry of the Tools menu.
        QCOMPARE(Bar().Button(QStringLiteral("LANG"))->menu(), Bar().Bar(QStringLiteral("LANG")));

        // Before the texts are applied the entries carry no caption but the language entry's.
        CommandBar fresh(*m_window, nullptr);
        // A separate state, so building this second bar leaves the window's state alone. It shares
        // the program folder, so Build finds the same language files.
        SharedState scratch;
        scratch.programFolder = m_state->programFolder;
        fresh.Build(scratch);
        // Build alone sets the fixed caption "Languages" on LANG. Every other caption stays empty
        // until texts are applied.
        QCOMPARE(fresh.Button(QStringLiteral("LANG"))->text(), QStringLiteral("Languages"));
        QCOMPARE(fresh.Button(QStringLiteral("FILE:OPEN"))->text(), QString());
    }

    // Each row gives an entry key, its effect, the link entry handed to Verify, and the Progress
    // status expected after the trigger.
    void keysRunTheirCommands_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<int>("linkEntry");
        QTest::addColumn<QString>("status");
        // status "" means the entry must clear the "before" text the test sets. link defaults to
        // 84, as for INSERT:TEXTMAIL, while INSERT:TEXTLINK passes 85.
        auto row = [](const char* key, Effect effect, const char* status = "", int link = 84) {
            QTest::newRow(key) << QString::fromLatin1(key) << effect << link
                               << QString::fromLatin1(status);
        };
        row("FILE:OPEN", Effect::OpenDocument, "E36"); // cancelled: "Ready", not "opened"
        row("FILE:OPENP", Effect::OpenProject);
        row("FILE:SAVE", Effect::SaveProject);
        row("FILE:RELOAD", Effect::ReloadDocument);
        row("EDIT:BOLD", Effect::Bold);
        row("EDIT:ITALIC", Effect::Italic);
        row("EDIT:LEFT", Effect::AlignLeft);
        row("EDIT:CENTER", Effect::CenterParagraph);
        row("EDIT:JUSTIFY", Effect::Justify);
        row("EDIT:RIGHT", Effect::AlignRight);
        row("EDIT:PRE", Effect::Preformatted);
        row("INSERT:SPACE", Effect::HardSpace);
        row("INSERT:BREAK", Effect::LineBreak);
        row("INSERT:LINE", Effect::Rule);
        row("INSERT:TEXTMAIL", Effect::LinkFrame, "", 84);
        row("INSERT:TEXTLINK", Effect::LinkFrame, "", 85);
        row("INSERT:IMAGE", Effect::Image);
        row("INSERT:TABLE", Effect::Table);
        row("LAYOUT:FORECOLOR", Effect::TextColor);
        row("LAYOUT:BACKCOLOR", Effect::BackColor);
        row("LAYOUT:BACKIMAGE", Effect::BackImage);
        row("LAYOUT:BACKSOUND", Effect::BackSound);
        row("COMMAND:PAGINATE", Effect::LayOut, "E38");
        row("COMMAND:HTML", Effect::PublishLines); // publishing's own status is overwritten
        row("COMMAND:HTML2", Effect::PublishBlockquote);
        row("COMMAND:CONNECT", Effect::UploadInfo);
        row("TOOLS:EDITCONFIG", Effect::EditLanguage);
        row("TOOLS:CHANGESKIN", Effect::ChangeSkin);
        row("HELPM:HELP", Effect::Help);
        row("HELPM:ABOUT", Effect::About);
    }
    // Runs each entry through QAction::trigger(), with Prepare and Verify from the shared command
    // effects.
    void keysRunTheirCommands()
    {
        QFETCH(QString, key);
        QFETCH(Effect, effect);
        QFETCH(int, linkEntry);
        QFETCH(QString, status);
        Start();
        Session session{*m_folder, *m_state, *m_window};
        Prepare(effect, session);
        // Seeds the status so that an expected empty string proves the entry cleared it, rather
        // than never touching it.
        m_window->view().SetStatusText(StatusField::Progress, QStringLiteral("before"));
        // Lights tool-bar frame 8 and option-bar frame 1 first, so the checks after the trigger
        // show that choosing an entry unlit both bars.
        m_window->bars().GO_frmIMGMouse(8);
        m_window->bars().GO_frmIMG2Mouse(1);

        Bar().Button(key)->trigger();
        Verify(effect, session, linkEntry);
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), status);
        // Choosing an entry clears the hover frames of both bars.
        QVERIFY(!m_window->Find<HoverFrame>(QStringLiteral("frmImg_8"))->IsLit());
        QVERIFY(!m_window->Find<HoverFrame>(QStringLiteral("frmImg2_1"))->IsLit());
    }

    // Exit is the one entry checked to leave the Progress status as it was: "before" must still be
    // there afterwards.
    void exitEntry()
    {
        Start();
        m_window->view().SetStatusText(StatusField::Progress, QStringLiteral("before"));
        Session session{*m_folder, *m_state, *m_window};
        Bar().Button(QStringLiteral("FILE:EXIT"))->trigger();
        Verify(Effect::Exit, session);
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("before"));
    }

    // Expected codes come back sorted and only from "Lang_<code>.txt" names. "Lang_xx" has no
    // .txt, "Lang_.txt" has an empty code, and "Lang_en.txt.bak" adds nothing.
    void languagesFound_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("shipped kind") << QStringList{"Lang_it.txt", "Lang_en.txt", "Lang_fr.txt"}
                                      << QStringList{"en", "fr", "it"};
        QTest::newRow("no code") << QStringList{"Lang_xx", "Lang_.txt", "Lang_nl.txt"}
                                 << QStringList{"nl"};
        QTest::newRow("no loadable file")
            << QStringList{"Lang_de.bak", "Lang_es.txt"} << QStringList{"es"};
        QTest::newRow("same code twice")
            << QStringList{"Lang_en.txt", "Lang_en.txt.bak"} << QStringList{"en"};
        // Codes that differ only in case give one entry, and here that entry is the capital
        // spelling.
        QTest::newRow("same code in capitals")
            << QStringList{"Lang_pt.txt", "Lang_PT.txt"} << QStringList{"PT"};
        QTest::newRow("other files")
            << QStringList{"Readme.txt", "lang_ru.txt", "Lang_ru.txt"} << QStringList{"ru"};
        QTest::newRow("empty folder") << QStringList{} << QStringList{};
        QStringList many, first;
        for (int i = 0; i < 35; ++i) {
            // Zero-padded to two digits, so i = 7 gives "c07". Sorting the strings then matches
            // the numbers, and the first MaxLanguages codes are c00 upward.
            const QString code = QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
            many.append(QStringLiteral("Lang_%1.txt").arg(code));
            if (i < MaxLanguages)
                first.append(code);
        }
        QTest::newRow("more than thirty") << many << first;
    }
    // Builds a throwaway folder with a languages subfolder and touches each file in it. It then
    // compares the codes that FindLanguages returns, in their order.
    void languagesFound()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, codes);
        QTemporaryDir folder;
        QDir(folder.path()).mkpath(QStringLiteral("languages"));
        for (const QString& file : files)
            Touch(folder.filePath(QStringLiteral("languages")), file);
        QStringList found;
        for (const LanguageItem& language : FindLanguages(folder.path()))
            found.append(language.code);
        QCOMPARE(found, codes);
    }

    // Adds zz, english and uk to the fr written by init(). The menu also lists EN, which this test
    // does not write, and sorts all entries by code.
    void languageMenuItems()
    {
        for (const char* code : {"zz", "english", "uk"})
            m_folder->WriteLanguage(QLatin1String(code), QStringLiteral("X"));
        Start();
        QMenu* languages = Bar().Bar(QStringLiteral("LANG"));
        QCOMPARE(Names(languages->actions()),
                 (QStringList{"LANG:EN", "LANG:ENGLISH", "LANG:FR", "LANG:UK", "LANG:ZZ"}));
        // languageList is read from index 1: at(1) is "en" and at(5), the fifth language, is "zz",
        // matching languageCount 5.
        QCOMPARE(m_state->languageCount, 5);
        QCOMPARE(m_state->languageList.at(1), QStringLiteral("en"));
        QCOMPARE(m_state->languageList.at(5), QStringLiteral("zz"));
        // An entry's caption is its code with the first letter capitalised: "fr" gives "Fr",
        // "english" gives "English".
        QCOMPARE(Bar().Button(QStringLiteral("LANG:FR"))->text(), QStringLiteral("Fr"));
        QCOMPARE(Bar().Button(QStringLiteral("LANG:ENGLISH"))->text(), QStringLiteral("English"));
        // Flags by the first two letters of the code; "pea" when none matches.
        const int pea = Pictures::FirstFlagImage;
        // The first flag picture is the fallback, keyed "pea".
        QCOMPARE(Pictures::ImageList1Key(pea), QStringLiteral("pea"));
        // Finds the ImageList1 picture with the given key, or -1. The search runs from
        // FirstFlagImage to ImageList1Count inclusive.
        auto flagOf = [](const char* key) {
            for (int image = Pictures::FirstFlagImage; image <= Pictures::ImageList1Count; ++image)
                if (Pictures::ImageList1Key(image) == QLatin1String(key))
                    return image;
            return -1;
        };
        // "zz" matches no flag and gets "pea". "english" is matched by its first two letters,
        // "en".
        QVERIFY(IconImage(Bar().Button(QStringLiteral("LANG:ZZ"))) == Picture(pea));
        QVERIFY(IconImage(Bar().Button(QStringLiteral("LANG:ENGLISH"))) == Picture(flagOf("en")));
        QVERIFY(IconImage(Bar().Button(QStringLiteral("LANG:FR"))) == Picture(flagOf("fr")));
        QVERIFY(IconImage(Bar().Button(QStringLiteral("LANG:UK"))) == Picture(flagOf("uk")));
        // Guards the checks above: if the flags equalled "pea", the matches would prove nothing.
        QVERIFY(Picture(flagOf("fr")) != Picture(pea));
    }

    // Switching to French must rewrite the captions, tool tips and labels, clear the status, and
    // keep what the user typed. The choice must also survive a restart.
    void languageSwitchChangesEveryText()
    {
        Start();
        // User text that must survive the switch.
        m_window->ui.txtTitle->setText(QStringLiteral("Typed title"));
        m_window->view().SetStatusText(StatusField::Progress, QStringLiteral("before"));
        Bar().Button(QStringLiteral("LANG:FR"))->trigger();

        QCOMPARE(m_state->languageCode, QStringLiteral("fr"));
        // The switch records the choice in KovraPage.ini with CRLF line ends. The first piece is
        // "1" and the sixth is the code "fr".
        const QList<QByteArray> lines =
            m_folder->ReadFile(QStringLiteral("KovraPage.ini")).split('\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QByteArray("1\r"));
        QCOMPARE(lines.at(5), QByteArray("fr\r"));
        // Menu captions, tool tips and window texts speak French at once.
        QCOMPARE(WithoutMnemonic(Bar().Button(QStringLiteral("FILE"))->text()),
                 QStringLiteral("F51"));
        QCOMPARE(Bar().Button(QStringLiteral("INSERT:LINE"))->text(), QStringLiteral("F127"));
        QCOMPARE(Bar().Button(QStringLiteral("LANG"))->text(), QStringLiteral("F140"));
        // A tool tip is the command's text followed by its key in brackets.
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg_0"))->toolTip(),
                 QStringLiteral("F12 (Ctrl+O)"));
        // Key names are in Qt's own French ("Maj" for Shift) once its translation is loaded.
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg2_5"))->toolTip(),
                 QStringLiteral("F130 (%1)")
                     .arg(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)
                              .toString(QKeySequence::NativeText)));
        QCOMPARE(m_window->ui.lbAli->text(), QStringLiteral("F4"));
        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("Typed title"));
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QString());
        // The language entries keep their names.
        QCOMPARE(Bar().Button(QStringLiteral("LANG:EN"))->text(), QStringLiteral("En"));
        QCOMPARE(Bar().Button(QStringLiteral("LANG:FR"))->text(), QStringLiteral("Fr"));
        // The next start speaks French.
        m_window->choiceAnswers.enqueue(1); // the typed title is let go
        // Closing asks about the typed title, and the queued answer 1 lets it go. Start() then
        // reads the saved language back.
        m_window->close();
        m_window.reset();
        Start();
        QCOMPARE(WithoutMnemonic(Bar().Button(QStringLiteral("FILE"))->text()),
                 QStringLiteral("F51"));
    }

    void languageFileThatCannotServe_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("told"); // in the message besides the file's name
        QTest::newRow("gone since the start") << "gone"
                                              << "file doesn't exist!";
        // Each lacking entry is named by its text in the language in use.
        QTest::newRow("lacking the navigation entries") << "short"
                                                        << "116 (E116)";
    }
    // Picking a language whose file cannot be loaded must beep once, show one error, and leave the
    // language and the settings file as they were.
    void languageFileThatCannotServe()
    {
        QFETCH(QString, how);
        QFETCH(QString, told);
        Start();
        // Removed after the start, so the menu still lists FR but the file is gone when the entry
        // is chosen.
        if (how == QLatin1String("gone"))
            QFile::remove(m_folder->Path(QStringLiteral("languages/Lang_fr.txt")));
        else
            m_folder->WriteLanguage(QStringLiteral("fr"), QStringLiteral("F"), 100);
        Bar().Button(QStringLiteral("LANG:FR"))->trigger();
        // The current language stays and is not recorded away.
        QCOMPARE(m_window->beeps, 1);
        QCOMPARE(m_window->messages.size(), 1);
        QCOMPARE(m_window->messages.at(0).icon, MessageIcon::Error);
        QVERIFY(m_window->messages.at(0).text.contains(QStringLiteral("Lang_fr.txt")));
        QVERIFY(m_window->messages.at(0).text.contains(told));
        QCOMPARE(m_state->languageCode, QStringLiteral("en"));
        QCOMPARE(WithoutMnemonic(Bar().Button(QStringLiteral("FILE"))->text()),
                 QStringLiteral("E51"));
        // A failed switch writes no settings file at all.
        QVERIFY(!QFile::exists(m_folder->Path(QStringLiteral("KovraPage.ini"))));
    }

    // An invalid QSize keeps the size the window loaded with. The second row widens the window to
    // 1200 by 600 pixels.
    void containersAtLoadAndResize_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::newRow("as loaded") << QSize();
        QTest::newRow("wider") << QSize(1200, 600);
    }
    // Checks the container geometry against the layout's twips values, both at load and after a
    // resize.
    void containersAtLoadAndResize()
    {
        QFETCH(QSize, outer);
        Start();
        if (outer.isValid()) {
            m_window->resize(outer);
            // QTRY_COMPARE waits, because the window system may apply the new size later.
            QTRY_COMPARE(m_window->size(), outer);
        }
        const int w = m_window->ui.clientArea->width();
        const int h = m_window->ui.clientArea->height();
        // Allows one pixel either way, which absorbs rounding when twips are turned into pixels.
        auto near = [](int actual, double twips) {
            return qAbs(actual - Twips::ToPixels(twips)) <= 1;
        };
        QWidget* picBar = m_variant->picBar;
        CommandBar& bar = Bar();
        QCOMPARE(bar.parentWidget(), picBar);
        QCOMPARE(bar.pos(), QPoint(0, 0));
        QCOMPARE(bar.width(), w);
        QVERIFY(near(bar.height(), 375));
        QCOMPARE(picBar->width(), w);
        QVERIFY(near(picBar->height(), 1210));
        QCOMPARE(m_window->ui.firBar->y(), bar.height());
        // fraBar's top is the command bar's height converted back to twips, plus 410 and 50 twips.
        QVERIFY(near(m_window->ui.fraBar->y(), Twips::FromPixels(bar.height()) + 410 + 50));
        QCOMPARE(m_window->ui.fraBar->x(), 0);
        QVERIFY(near(m_window->ui.firBar->height(), 425));
        QCOMPARE(m_window->ui.txtBody->geometry().topLeft(), QPoint(0, picBar->height()));
        // The editor fills the height between the picture bar and the status bar.
        QCOMPARE(m_window->ui.txtBody->height(),
                 h - picBar->height() - m_variant->Stabar->height());
        QVERIFY(near(m_window->ui.frames.frameInput->y(), 1210 + 40));
        // The third status label sits 1000 plus 100 twips in from the client area's right edge.
        QVERIFY(near(m_window->ui.StaLab[2]->x(), Twips::FromPixels(w) - 1000 - 100));
        QVERIFY(near(m_window->Find(QStringLiteral("cmdImg_0"))->y(), 70));
        QVERIFY(m_window->styleSheet().isEmpty()); // no skin in this program
    }

    // Hover frames light when the mouse points at a button, and a click on the bar container
    // unlights both bars.
    void hoverFrames()
    {
        Start();
        // Pointing at an option button lights its frame in this program.
        QWidget* button = m_window->Find(QStringLiteral("cmdImg2_0"));
        // A synthetic move at (2,2) inside the button, with no button held. Only the option button
        // receives it.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        auto* frame = m_window->Find<HoverFrame>(QStringLiteral("frmImg2_0"));
        QVERIFY(frame->IsLit());
        // Also lights tool-bar frame 2, so the click below can be seen clearing both bars.
        m_window->bars().GO_frmIMGMouse(2);
        // A click on the bar container clears both bars.
        QTest::mouseClick(m_variant->picBar, Qt::LeftButton, {},
                          QPoint(m_variant->picBar->width() - 3, m_variant->picBar->height() - 3));
        QVERIFY(!frame->IsLit());
        QVERIFY(!m_window->Find<HoverFrame>(QStringLiteral("frmImg_2"))->IsLit());
    }

    // The band runs from y 160 to 220 inclusive. The rows probe each edge and one pixel outside
    // it.
    void timerClearsOutsideTheBand_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("above") << 159 << true;
        QTest::newRow("top row") << 160 << false;
        QTest::newRow("inside") << 190 << false;
        QTest::newRow("bottom row") << 220 << false;
        QTest::newRow("below") << 221 << true;
    }
    // Lights one frame on each bar, moves the real cursor, and runs one Timer1 tick by hand
    // instead of waiting for the timer.
    void timerClearsOutsideTheBand()
    {
        QFETCH(int, y);
        QFETCH(bool, cleared);
        Start();
        m_window->bars().GO_frmIMGMouse(2);
        m_window->bars().GO_frmIMG2Mouse(3);
        // Only y is varied. x stays at 400, and the position is in screen coordinates.
        QCursor::setPos(QPoint(400, y));
        m_window->variant().Timer1Tick(*m_window);
        QCOMPARE(!m_window->Find<HoverFrame>(QStringLiteral("frmImg_2"))->IsLit(), cleared);
        QCOMPARE(!m_window->Find<HoverFrame>(QStringLiteral("frmImg2_3"))->IsLit(), cleared);
    }

    // The About box must open centred on the screen, not on the window, and without a skin or a
    // menu bar.
    void aboutBoxInTheMiddleOfTheScreen()
    {
        Start();
        // Moves the window to a corner, so a box centred on the window would fail the check.
        m_window->move(10, 10);
        QPoint centre;
        bool plain = false;
        // Runs while the dialog is open. The scope guard rejects the dialog on every way out of
        // the lambda, so the trigger below returns.
        m_window->aboutInspector = [&](QDialog& dialog) {
            const auto closer = qScopeGuard([&] { dialog.reject(); });
            centre = dialog.frameGeometry().center();
            plain = dialog.styleSheet().isEmpty() && !dialog.findChild<QMenuBar*>();
        };
        Bar().Button(QStringLiteral("HELPM:ABOUT"))->trigger();
        const QPoint screen = m_window->screen()->geometry().center();
        // Up to 4 pixels of Manhattan distance are allowed for frame and rounding differences.
        QVERIFY2((centre - screen).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        QVERIFY(plain);
    }
};

QTEST_MAIN(TestKovraPage1CommandBar)
#include "tst_kovrapage1_commandbar.moc"
