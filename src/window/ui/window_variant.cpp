/*
 * Default hooks for a window variant: every container goes on the client area, pointer motion over
 * the bare background clears hover through the bars, and the About box is centred on the main
 * window.
 */
#include "ui/window_variant.h"

#include "ui/about_box.h"
#include "ui/main_window.h"

namespace kovra {

QWidget* WindowVariant::StripParent(frmMain& window)
{
    return window.clientArea();
}

QWidget* WindowVariant::ToolBarHost(frmMain& window)
{
    return window.clientArea();
}

QWidget* WindowVariant::OptionBarHost(frmMain& window)
{
    return window.clientArea();
}

QWidget* WindowVariant::StatusHost(frmMain& window)
{
    return window.clientArea();
}

void WindowVariant::WindowBackgroundPointerMoved(frmMain& window)
{
    window.bars().GO_ResetBack1();
}

void WindowVariant::PlaceAbout(frmMain& window, frmAbout& about)
{
    const QRect owner = window.frameGeometry();
    const QSize size = about.frameGeometry().size();
    // Compares outer frames: an owner centred at (500,400) and an About box of 300x200 put the box
    // at (350,300).
    about.move(owner.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace kovra
