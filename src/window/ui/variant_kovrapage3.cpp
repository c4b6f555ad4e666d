/*
 * Sets up KovraPage_3 on the shared container layout: three picture containers under a classic
 * MenuBar. The main window's skin is applied before the base class's settings, and the About box
 * gets its own skin and menu. On each Timer1 tick, the option bar's lit frames are cleared once
 * the pointer is far enough below the bars.
 */
#include "ui/variant_kovrapage3.h"

#include "core/shared_state.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/menubar/about_menu.h"
#include "ui/menubar/menu_bar.h"
#include "ui/picture_controls.h"
#include "ui/skin/skin.h"
#include "ui/twips.h"

#include <QCursor>

namespace kovra {

void KovraPage3Variant::CreateChrome(frmMain& window)
{
    CreateContainers(window, {QRectF(0, 0, 14415, 1100), QRectF(0, 0, 12615, 410),
                              QRectF(120, 480, 14295, 410)});
    menu = new MenuBar(window);
    window.setMenuBar(menu);
}

void KovraPage3Variant::BeforeSettings(frmMain& window)
{
    // The skin goes on before ContainerVariant::BeforeSettings runs.
    ApplySkin(window, MainWindowSkin());
    ContainerVariant::BeforeSettings(window);
}

void KovraPage3Variant::PlaceBarsAtLoad(frmMain& window)
{
    PlaceContainersAtLoad(window, PicBarHeight, 0, 40);
}

void KovraPage3Variant::GO_LangMenu(frmMain& window)
{
    menu->GO_LangMenu(window.state().messages);
}

bool KovraPage3Variant::PointerBelowBars(double pointerTopTwips, double windowTopTwips,
                                         double picBarHeightTwips)
{
    // The pointer must be 650 twips past the bottom of picBar. With the window top at 1000 and
    // picBar 880 high, frames clear from 2530 down.
    return pointerTopTwips >= windowTopTwips + picBarHeightTwips + 650;
}

void KovraPage3Variant::Timer1Tick(frmMain& window)
{
    // The cursor's screen y, in pixels, is converted to twips so it can be compared with the
    // window's outer top.
    if (PointerBelowBars(Twips::FromPixels(QCursor::pos().y()), window.OuterPlaceTwips().top,
                         Twips::Height(picBar)))
        window.bars().GO_ResetBack2();
}

void KovraPage3Variant::DecorateAbout(frmAbout& about)
{
    ApplySkin(about, AboutBoxSkin());
    AddAboutMenu(about);
}

} // namespace kovra
