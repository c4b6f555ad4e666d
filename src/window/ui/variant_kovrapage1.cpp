/*
 * KovraPage_1's window: the container layout with a command bar, cmdMenu, at the top of picBar.
 * The command bar builds the menus and their language texts from the window's shared state. After
 * the texts are set, the tool strip is placed right under the command bar. A timer clears the
 * hover frames once the pointer leaves a fixed screen band, and the about box is centred on the
 * window's screen.
 */
#include "ui/variant_kovrapage1.h"

#include "core/shared_state.h"
#include "ui/about_box.h"
#include "ui/commandbar/command_bar.h"
#include "ui/main_window.h"
#include "ui/picture_controls.h"
#include "ui/twips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace kovra {

void KovraPage1Variant::CreateChrome(frmMain& window)
{
    // The design rectangles, in twips, for picBar, firBar and fraBar.
    CreateContainers(window, {QRectF(600, 480, 14415, 1335), QRectF(0, 360, 12615, 410),
                              QRectF(120, 840, 14295, 410)});
    cmdMenu = new CommandBar(window, picBar);
    Twips::Place(cmdMenu, 0, 0, 6615, CommandBarHeight);
}

void KovraPage1Variant::BuildMenus(frmMain& window)
{
    cmdMenu->Build(window.state());
}

void KovraPage1Variant::GO_LangMenu(frmMain& window)
{
    cmdMenu->GO_LangMenu(window.state().messages);
}

void KovraPage1Variant::AfterTexts(frmMain& window)
{
    Twips::Move(cmdMenu, 0, 0);
    // firBar's top is the command bar's height after its texts are set, so the tool strip begins
    // just under the menus, with the option strip 50 twips below it.
    PlaceContainersAtLoad(window, PicBarHeight, Twips::Height(cmdMenu), 50);
}

void KovraPage1Variant::Resize(frmMain& window, double w, double h)
{
    ContainerVariant::Resize(window, w, h);
    Twips::Place(cmdMenu, Twips::Left(cmdMenu), Twips::Top(cmdMenu), w, Twips::Height(cmdMenu));
}

bool KovraPage1Variant::PointerOutsideBand(int pointerScreenY)
{
    // QCursor::pos gives global screen pixels; y from 160 to 220 inclusive counts as inside, and
    // anything else is outside.
    return pointerScreenY < 160 || pointerScreenY > 220;
}

void KovraPage1Variant::Timer1Tick(frmMain& window)
{
    if (!PointerOutsideBand(QCursor::pos().y()))
        return;
    window.bars().GO_ResetBack2();
    window.bars().GO_ResetBack1();
}

void KovraPage1Variant::PlaceAbout(frmMain& window, frmAbout& about)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize box = about.frameGeometry().size();
    // The box is centred on the whole screen geometry; for example, a screen 1920 wide and a box
    // 400 wide give x = 760.
    about.move(area.x() + (area.width() - box.width()) / 2,
               area.y() + (area.height() - box.height()) / 2);
}

} // namespace kovra
