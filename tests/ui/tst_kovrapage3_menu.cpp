// KovraPage_3's window: the classic menu bar (tree, design captions, captions from the language
// file, every item's work, the status rules), the configuration text, the window-state items,
// the Blue Media skin on the main window and the About box, the About box's own menu, the
// layout of the containers and Timer1's rule.

#include "ui/about_box.h"
#include "ui/menubar/menu_bar.h"
#include "ui/picture_controls.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_pictures.h"
#include "ui/support/command_effects.h"
#include "ui/twips.h"
#include "ui/variant_kovrapage3.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cmath>

using namespace kovra;
using namespace kovra::test;

namespace {

// One entry of the expected menu tree: the action's object name, the caption it carries when the
// bar is first built, and the language-file entry whose text replaces that caption.
struct Row
{
    const char* name;
    const char* designCaption;
    int entry; // -1: keeps the design caption
};

// The menu bar as the user sees it, menus followed by their items.
const QList<QList<Row>> ExpectedTree = {
    {{"mnuFileTOP", " File", 51},
     {"mnuOpen", "Open", 12},
     {"mnuProject", "Open Project", 3},
     {"mnuSave", "Save As..", 2},
     {"mnuReload", "Reload", 66},
     {"mnuExit", "Exit", 53}},
    {{"mnuEdit", "Edit", 81},
     {"mnuBold", "Bold", 82},
     {"mnuItalic", "Italic", 83},
     {"mnuleft", "Left", 95},
     {"mnuCenter", "Center", 96},
     {"mnuJustify", "Justify", 97},
     {"mnuRight", "Right", 98},
     {"mnuPre", "Preformatted", 106}},
    {{"mnuInsert", "Insert", 69},
     {"mnuSpace", "Space", 92},
     {"mnuBreak", "Break", 91},
     {"mnuLine", "Horizzontal", 105},
     {"mnuImage", "Image", -1},
     {"mnuTextmail", "Text Mail", 86},
     {"mnuTextLink", "Text Link", 87},
     {"mnuTable", "Table", -1}},
    {{"mnuLayout", "Layout", -1},
     {"mnuForeCol", "Forecolor", 34},
     {"mnuBackCol", "Background Col", 28},
     {"mnuBackImage", "Backgroung Imge", 26},
     {"mnuSound", "Sound", 104}},
    {{"mnuCommands", "Commands", 99},
     {"mnuLaying", "Laying out", 55},
     {"mnuHTML", "Generate HTML", 14},
     {"mnuHTML2", "HTML2", 15},
     {"mnuCheck", "Check", 189},
     {"mnuUpload", "Upload", 108}},
    {{"mnuWindow", "Window", -1},
     {"mnuNormal", "Normal", 8},
     {"mnuMinimize", "Minimize", 9},
     {"mnuMaximize", "Maximize", 10}},
    {{"mnuTools", "Tools", 139}, {"mnuConfig", "Config", 112}, {"mnuSkin", "Skin", 121}},
    {{"mnuA", "About...", 63}, {"mnuAbout", "About Me", 64}, {"mnuHelp", "Help", 65}},
};

// The actions of a menu bar as rows of names: each menu followed by its items.
QList<QStringList> ActionNames(const QMenuBar& bar)
{
    // Rows follow the bar's own action order, so a reordered or renamed item shows up as a
    // difference in the comparison made by menuTreeAndCaptions.
    QList<QStringList> tree;
    for (QAction* top : bar.actions()) {
        QStringList names{top->objectName()};
        // A top-level action without a submenu still gets a row, holding only its own name.
        if (top->menu())
            for (QAction* item : top->menu()->actions())
                names.append(item->objectName());
        tree.append(names);
    }
    return tree;
}

// Walks every row of ExpectedTree and checks each action's caption, compared through
// WithoutMnemonic. With prefix "E", mnuFileTOP (entry 51) must read "E51". An empty prefix, or
// entry -1 as for mnuImage, expects the design caption, here "Image".
void CheckCaptions(const MenuBar& bar, const QString& prefix)
{
    for (const QList<Row>& menu : ExpectedTree)
        for (const Row& row : menu) {
            const QString expected = prefix.isEmpty() || row.entry < 0
                                         ? QLatin1String(row.designCaption)
                                         : prefix + QString::number(row.entry);
            QAction* action = bar.Item(QLatin1String(row.name));
            // On failure QVERIFY2 returns from CheckCaptions, so the remaining rows are not
            // checked and the row's name becomes the failure message.
            QVERIFY2(action, row.name);
            QCOMPARE(WithoutMnemonic(action->text()), expected);
        }
}

// Gathers the paths quoted inside url("...") in a style sheet, in order of first appearance. Only
// double-quoted urls match the pattern.
QStringList Files(const QString& styleSheet)
{
    QStringList files;
    const QRegularExpression url(QStringLiteral("url\\(\"([^\"]+)\"\\)"));
    for (auto it = url.globalMatch(styleSheet); it.hasNext();)
        files.append(it.next().captured(1));
    // A picture referenced by several rules counts once, so skinOnTheMainWindow can expect exactly
    // two files.
    files.removeDuplicates();
    return files;
}

} // namespace

// Each test slot runs on a fresh program folder, shared state and window, built by init and torn
// down by cleanup.
class TestKovraPage3Menu : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Created before the window, because StartWindow is given this state by reference.
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;
    // Non-owning; the window owns the variant after init moves it in. The pointer is valid only
    // between init and cleanup.
    KovraPage3Variant* m_variant = nullptr;

    // Dereferences the variant's menu, so it may be called only after init has succeeded.
    MenuBar& Menu() { return *m_variant->menu; }
    // Triggers a menu item by object name. A missing item records a failure and returns from
    // Choose only, so the calling test goes on.
    void Choose(const char* name)
    {
        QAction* action = Menu().Item(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
    }

private Q_SLOTS:
    // Runs once before all tests, so every window built later finds the icons it needs.
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void init()
    {
        // The configuration text is copied in before the window starts; configurationText expects
        // it to be present at first.
        m_folder = std::make_unique<ProgramFolder>();
        QFile::copy(QStringLiteral(KOVRA_PROGRAM_DIR "/kovrapage.msg"),
                    m_folder->Path(QStringLiteral("kovrapage.msg")));
        m_state = std::make_unique<SharedState>();
        auto variant = std::make_unique<KovraPage3Variant>();
        // The raw pointer is taken before the move, because after std::move the unique_ptr is
        // empty.
        m_variant = variant.get();
        m_window = StartWindow(*m_state, std::move(variant));
        QVERIFY(m_window);
        // Waiting for exposure lets the window-state, cursor and layout tests act on a window that
        // is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, so the state it was started with still exists while it closes.
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    void menuTreeAndCaptions()
    {
        // The bar installed on the window must be the variant's own MenuBar, not a separate one.
        QCOMPARE(m_window->menuBar(), &Menu());
        // Builds the expected rows of names from ExpectedTree, in the same shape ActionNames
        // produces.
        QList<QStringList> expected;
        for (const QList<Row>& menu : ExpectedTree) {
            QStringList names;
            for (const Row& row : menu)
                names.append(QLatin1String(row.name));
            expected.append(names);
        }
        QCOMPARE(ActionNames(Menu()), expected);
        // Every menu is also reachable as a widget under its design name.
        QVERIFY(m_window->findChild<QMenu*>(QStringLiteral("mnuFileTOP")));

        // The language file's texts after the load; four items keep their design captions.
        CheckCaptions(Menu(), QStringLiteral("E"));

        // The design captions, as a bar is built before any language is applied.
        MenuBar fresh(*m_window);
        // A bar built directly on the window has no language applied, so every row must show its
        // design caption.
        CheckCaptions(fresh, QString());

        // A reload puts the new language in place, the four still keep theirs.
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("N"));
        // Rereads the language file just written, whose entries the check expects to read "N"
        // followed by the entry number.
        m_window->commands().Option(OptionId::ReloadLanguage);
        CheckCaptions(Menu(), QStringLiteral("N"));

        // A caption is shown as the language file writes it, ampersand included.
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("Save & go "));
        m_window->commands().Option(OptionId::ReloadLanguage);
        // Entry 2 of mnuSave becomes "Save & go 2". A single ampersand would mark a mnemonic in
        // QAction text, so it must be doubled in text(); iconText() shows it single.
        QCOMPARE(Menu().Item(QStringLiteral("mnuSave"))->text(), QStringLiteral("Save && go 2"));
        QCOMPARE(Menu().Item(QStringLiteral("mnuSave"))->iconText(), QStringLiteral("Save & go 2"));
    }

    // One row per menu item that does work, naming the Effect that Prepare and Verify know how to
    // set up and check; linkEntry is 84 in every row.
    void itemsRunTheirWork_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<int>("linkEntry");
        // Uses the item name as both the row's tag and its first column.
        auto row = [](const char* item, Effect effect) {
            QTest::newRow(item) << QString::fromLatin1(item) << effect << 84;
        };
        row("mnuOpen", Effect::OpenDocument);
        row("mnuProject", Effect::OpenProject);
        row("mnuSave", Effect::SaveProject);
        row("mnuReload", Effect::ReloadDocument);
        row("mnuExit", Effect::Exit);
        row("mnuBold", Effect::Bold);
        row("mnuItalic", Effect::Italic);
        row("mnuleft", Effect::AlignLeft);
        row("mnuCenter", Effect::CenterTags);
        row("mnuJustify", Effect::Justify);
        row("mnuRight", Effect::AlignRight);
        row("mnuPre", Effect::Preformatted);
        row("mnuSpace", Effect::HardSpace);
        row("mnuBreak", Effect::LineBreak);
        row("mnuLine", Effect::Rule);
        row("mnuImage", Effect::Image);
        row("mnuTextmail", Effect::MenuMailLink);
        row("mnuTextLink", Effect::MenuWebLink);
        row("mnuTable", Effect::Table);
        row("mnuForeCol", Effect::TextColor);
        row("mnuBackCol", Effect::BackColor);
        row("mnuBackImage", Effect::BackImage);
        row("mnuSound", Effect::BackSound);
        row("mnuLaying", Effect::LayOut);
        row("mnuHTML", Effect::PublishLines);
        row("mnuHTML2", Effect::PublishBlockquote);
        row("mnuUpload", Effect::UploadInfo);
        row("mnuSkin", Effect::ChangeSkin);
        row("mnuAbout", Effect::About);
        row("mnuHelp", Effect::Help);
    }
    // Session bundles folder, state and window. Prepare arranges what the effect needs, the item
    // is triggered, and Verify checks the outcome using linkEntry.
    void itemsRunTheirWork()
    {
        QFETCH(QString, item);
        QFETCH(Effect, effect);
        QFETCH(int, linkEntry);
        Session session{*m_folder, *m_state, *m_window};
        Prepare(effect, session);
        Menu().Item(item)->trigger();
        Verify(effect, session, linkEntry);
    }

    // One answer is queued for the mail item. The link item then finds no answer, which counts as
    // a cancelled box.
    void linkItemsAskInAnInputBox()
    {
        // No selection is needed; a cancelled box inserts nothing.
        m_window->view().SetEditorText(EffectText);
        m_window->textAnswers.enqueue(QStringLiteral("me@example.org"));
        Choose("mnuTextmail");
        // The anchor is inserted ahead of the existing text, with an empty link text because
        // nothing was selected.
        QCOMPARE(m_window->view().EditorText(),
                 QStringLiteral("<a href=mailto:me@example.org></a>") + EffectText);
        Choose("mnuTextLink");
        // The cancelled box must not leave the message frame or the Input2 frame behind, and the
        // text stays as the mail item left it.
        QVERIFY(!m_window->view().FrameVisible(Frame::Message));
        QVERIFY(!m_window->view().FrameVisible(Frame::Input2));
        QCOMPARE(m_window->view().EditorText(),
                 QStringLiteral("<a href=mailto:me@example.org></a>") + EffectText);
    }

    void statusRules()
    {
        // Open cancelled: neither the tool-bar button nor the menu says "opened".
        m_window->Find<ImageButton>(QStringLiteral("cmdImg_0"))->click();
        // No file answer is queued, so the open is cancelled and the progress field shows entry 36
        // with the "E" prefix.
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E36"));
        Choose("mnuOpen");
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E36"));

        // The field is cleared so that the "E38" after laying out must come from this command.
        m_window->view().SetStatusText(StatusField::Progress, QString());
        Choose("mnuLaying");
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E38"));

        // A lines-per-page value that cannot lay anything out keeps its explanation.
        m_window->view().SetEditorText(EffectText);
        // With zero lines per page nothing can be laid out, so the status must show something
        // other than the success text "E38".
        m_window->ui.txtLines->setText(QStringLiteral("0"));
        Choose("mnuLaying");
        QVERIFY(m_window->view().StatusText(StatusField::Progress) != QStringLiteral("E38"));

        // The upload item passes its number to the dispatcher, which empties the status.
        Choose("mnuUpload");
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QString());
    }

    void windowStateItems()
    {
        // Maximizing is checked at once, while leaving a maximized or minimized state uses
        // QTRY_VERIFY, since the window system may finish it later.
        Choose("mnuMaximize");
        QVERIFY(m_window->isMaximized());
        Choose("mnuNormal");
        QTRY_VERIFY(!m_window->isMaximized() && !m_window->isMinimized());
        Choose("mnuMinimize");
        QVERIFY(m_window->isMinimized());
        Choose("mnuNormal");
        QTRY_VERIFY(!m_window->isMinimized());
    }

    // opened records each path the window asked to open; the first choice must open the copied
    // kovrapage.msg with no message.
    void configurationText()
    {
        Choose("mnuConfig");
        QCOMPARE(m_window->opened,
                 QStringList{QDir(m_folder->path()).filePath(QStringLiteral("kovrapage.msg"))});
        QVERIFY(m_window->messages.isEmpty());

        // Without the file the user is told which file is missing.
        QFile::remove(m_folder->Path(QStringLiteral("kovrapage.msg")));
        Choose("mnuConfig");
        // After removal no second open is recorded; instead one error message appears naming the
        // missing file.
        QCOMPARE(m_window->opened.size(), 1);
        QCOMPARE(m_window->messages.size(), 1);
        QCOMPARE(m_window->messages.at(0).icon, MessageIcon::Error);
        QVERIFY(m_window->messages.at(0).text.contains(QStringLiteral("kovrapage.msg")));
    }

    // Reads the shipped file rather than the copy, and checks that each configuration keyword
    // appears somewhere in its text.
    void shippedConfigurationText()
    {
        // The configuration text lies in the program folder and explains the configuration.
        QFile file(QStringLiteral(KOVRA_PROGRAM_DIR "/kovrapage.msg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        for (const char* word : {"KovraPage.ini", "FTPCLIENT_PATH", "SERVICE_NAME", "languages",
                                 "UPLOAD", "KOVRAPAGE_HOME"})
            QVERIFY2(text.contains(word), word);
    }

    void skinOnTheMainWindow()
    {
        const QString sheet = m_window->styleSheet();
        QVERIFY(sheet.contains(QStringLiteral("Blue Media")));
        // Colours 5 and 6 of the main window's skin and both pictures.
        QVERIFY(sheet.contains(QStringLiteral("rgb(136, 178, 255)")));
        QVERIFY(sheet.contains(QStringLiteral("rgb(72, 105, 180)")));
        // Only the two skin pictures may be referenced. Their sizes are checked from the files and
        // again from frmPic::picResource, where index 3 has no picture.
        const QStringList files = Files(sheet);
        QCOMPARE(files.size(), 2);
        QCOMPARE(QImage(files.at(0)).size(), QSize(500, 40));
        QCOMPARE(QImage(files.at(1)).size(), QSize(182, 52));
        QCOMPARE(frmPic::picResource(1).size(), QSize(500, 40));
        QCOMPARE(frmPic::picResource(2).size(), QSize(182, 52));
        QVERIFY(frmPic::picResource(3).isNull());
        // The window keeps the chrome colour.
        QCOMPARE(m_window->ui.clientArea->palette().color(QPalette::Window), QColor(153, 187, 234));

        // Changing the skin only records the next variant: the look stays.
        Choose("mnuSkin");
        QCOMPARE(m_window->styleSheet(), sheet);
        QVERIFY(m_folder->ReadFile(QStringLiteral("KovraPage.ini")).startsWith("1\r\n"));
        m_window->commands().Command(CommandId::ChangeSkin);
        QCOMPARE(m_window->styleSheet(), sheet);
    }

    // Empty picture paths must yield a sheet without url( pieces that still sets the skin's
    // background colour.
    void skinWithoutPictureFiles()
    {
        // Should the pictures be missing, the colours carry the look alone.
        const QString sheet = SkinStyleSheet(MainWindowSkin(), QString(), QString());
        QVERIFY(!sheet.contains(QStringLiteral("url(")));
        QVERIFY(sheet.contains(QStringLiteral("background-color: rgb(136, 178, 255)")));
    }

    void aboutBoxWithSkinAndMenu()
    {
        QStringList sheets;
        int shown = 0;
        // Called with each About dialog as it is shown. It counts showings, records each style
        // sheet, checks the box, then closes it.
        m_window->aboutInspector = [&](QDialog& dialog) {
            ++shown;
            // The dialog handed to the inspector is treated as frmAbout.
            auto& about = static_cast<frmAbout&>(dialog);
            // Whatever fails below, the box is closed so that the test goes on.
            const auto closer = qScopeGuard([&] { about.reject(); });
            sheets.append(about.styleSheet());
            QVERIFY(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            auto* bar = about.findChild<QMenuBar*>();
            QVERIFY(bar);
            QCOMPARE(bar->actions().size(), 1);
            // Its letter: Alt+A opens it.
            QCOMPARE(bar->actions().at(0)->text(),
                     QStringLiteral("&About KovraPage and KovraSystems"));
            QMenu* menu = bar->actions().at(0)->menu();
            QCOMPARE(menu->actions().size(), 2);
            QCOMPARE(menu->actions().at(0)->objectName(), QStringLiteral("mnuOK"));
            QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("OK"));
            QCOMPARE(menu->actions().at(1)->objectName(), QStringLiteral("mnuHelp"));
            QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Help"));

            // The controls lie below the menu bar; separator and buttons further down.
            const int top = bar->geometry().bottom() + 1;
            QCOMPARE(about.cmdOK->pos(),
                     QPoint(Twips::ToPixels(4245), Twips::ToPixels(2760) + top));
            QCOMPARE(about.cmdSysInfo->pos(),
                     QPoint(Twips::ToPixels(4260), Twips::ToPixels(3120) + top));
            QCOMPARE(about.findChild<QFrame*>(QStringLiteral("Line1_1"))->y(),
                     Twips::ToPixels(2640) + top);
            QCOMPARE(about.lblTitle->y(), Twips::ToPixels(180) + top);
            // The lowest button must end inside the dialog, so the box grew by the menu bar's
            // height.
            QVERIFY(about.cmdSysInfo->geometry().bottom() < about.height());

            // Its Help item opens the help page, its OK item closes the box.
            menu->actions().at(1)->trigger();
            QCOMPARE(m_window->opened.last(), MakerHelpAddress());
            QVERIFY(about.isVisible());
            menu->actions().at(0)->trigger();
            QVERIFY(!about.isVisible());
        };
        // The box is shown twice to check that each showing gets its style sheet anew.
        Choose("mnuAbout");
        Choose("mnuAbout");
        QCOMPARE(shown, 2);
        // Each showing is skinned afresh with the About box's own settings.
        QCOMPARE(sheets.size(), 2);
        for (const QString& sheet : sheets) {
            QVERIFY(sheet.contains(QStringLiteral("Blue Media")));
            QVERIFY(sheet.contains(QStringLiteral("rgb(200, 200, 210)")));
            QVERIFY(sheet.contains(QStringLiteral("font-weight: bold")));
        }
    }

    // An invalid QSize means the window keeps the size it loaded with; the other rows resize it
    // first.
    void containersAtLoadAndResize_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::newRow("as loaded") << QSize();
        QTest::newRow("wider and lower") << QSize(1200, 500);
        QTest::newRow("taller") << QSize(980, 900);
    }
    void containersAtLoadAndResize()
    {
        QFETCH(QSize, outer);
        // QTRY_COMPARE waits until the window system has applied the new size before any geometry
        // is read.
        if (outer.isValid()) {
            m_window->resize(outer);
            QTRY_COMPARE(m_window->size(), outer);
        }
        const int w = m_window->ui.clientArea->width();
        const int h = m_window->ui.clientArea->height();
        // Compares a pixel value with a twips value converted to pixels, allowing one pixel for
        // rounding.
        auto near = [](int actual, double twips) {
            return qAbs(actual - Twips::ToPixels(twips)) <= 1;
        };
        QWidget* picBar = m_variant->picBar;
        QWidget* stabar = m_variant->Stabar;
        QCOMPARE(picBar->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(picBar->width(), w);
        QVERIFY(near(picBar->height(), 880));
        QCOMPARE(m_window->ui.firBar->parentWidget(), picBar);
        QCOMPARE(m_window->ui.fraBar->parentWidget(), picBar);
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg_1"))->parentWidget(), m_window->ui.firBar);
        QCOMPARE(m_window->ui.txtTitle->parentWidget(), m_window->ui.fraBar);
        QCOMPARE(m_window->ui.StaLab[0]->parentWidget(), stabar);
        QVERIFY(near(m_window->ui.firBar->y(), 0) && near(m_window->ui.firBar->height(), 425));
        QVERIFY(near(m_window->ui.fraBar->y(), 450) && near(m_window->ui.fraBar->height(), 425));
        QCOMPARE(m_window->ui.fraBar->x(), 0);
        QCOMPARE(m_window->ui.fraBar->width(), w);
        QCOMPARE(m_window->ui.txtBody->geometry().topLeft(), QPoint(0, picBar->height()));
        QCOMPARE(m_window->ui.txtBody->width(), w);
        // The editor fills exactly what lies between the picture bar at the top and the status bar
        // at the bottom.
        QCOMPARE(m_window->ui.txtBody->height(), h - picBar->height() - stabar->height());
        QVERIFY(near(stabar->height(), 275));
        QCOMPARE(stabar->width(), w);
        // In twips the status bar's top is the client height minus its 275 height minus a 10 gap.
        QVERIFY(near(stabar->y(), Twips::FromPixels(h) - 275 - 10));
        QVERIFY(near(m_window->ui.StaLab[2]->width(), 1000));
        QVERIFY(near(m_window->ui.StaLab[1]->width(), 4000));
        // The last status label is 1000 twips wide and ends 100 twips short of the client area's
        // right edge.
        QVERIFY(near(m_window->ui.StaLab[2]->x(), Twips::FromPixels(w) - 1000 - 100));
        QVERIFY(m_window->ui.StaLab[0]->width() > 0);
        // The input frame sits 40 twips below the 880-twip picture bar and 10 twips in from the
        // right.
        QVERIFY(near(m_window->ui.frames.frameInput->y(), 880 + 40));
        QVERIFY(near(m_window->ui.frames.frameInput->x(), Twips::FromPixels(w) - 4535 - 10));
        QGroupBox* message = m_window->ui.frames.frameMessage;
        // The message frame is centred horizontally within two pixels, and the table frame shares
        // its position.
        QVERIFY(qAbs(message->geometry().center().x() - w / 2) <= 2);
        QCOMPARE(m_window->ui.frames.frameTable->pos(), message->pos());
        // The bars' buttons sit at the program's own offsets.
        QVERIFY(near(m_window->Find(QStringLiteral("cmdImg_0"))->y(), 60));
        QVERIFY(near(m_window->ui.txtTitle->x(), 20));
    }

    void timerClearsTheOptionBarBelowTheBars()
    {
        // The line lies 650 twips below the bars, counted from the window's top.
        const double line =
            m_window->OuterPlaceTwips().top + Twips::Height(m_variant->picBar) + 650;
        auto* optionFrame = m_window->Find<HoverFrame>(QStringLiteral("frmImg2_2"));
        auto* toolFrame = m_window->Find<HoverFrame>(QStringLiteral("frmImg_5"));
        // Both frames are lit first so that the ticks below can show which one is cleared.
        m_window->bars().GO_frmIMG2Mouse(2);
        m_window->bars().GO_frmIMGMouse(5);

        // Converting the line to pixels and taking floor minus one puts the cursor safely above
        // it, so both frames stay lit.
        QCursor::setPos(QPoint(10, static_cast<int>(std::floor(line / Twips::PerPixel())) - 1));
        m_window->variant().Timer1Tick(*m_window);
        QVERIFY(optionFrame->IsLit());
        QVERIFY(toolFrame->IsLit());

        // Ceil plus one puts the cursor safely below the line, so the option frame goes dark.
        QCursor::setPos(QPoint(10, static_cast<int>(std::ceil(line / Twips::PerPixel())) + 1));
        m_window->variant().Timer1Tick(*m_window);
        QVERIFY(!optionFrame->IsLit());
        QVERIFY(toolFrame->IsLit()); // the tool bar is left to its own events
    }
};

// Creates the application object and runs every private slot, with init and cleanup around each
// test.
QTEST_MAIN(TestKovraPage3Menu)
#include "tst_kovrapage3_menu.moc"
