#include "ui/window_placement.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace kovra {

namespace {

// Whether a window at this place shows enough of itself on one of the screens (its title bar
// and a corner of the bars) to be grabbed and moved: a place saved on a screen that is no longer
// there would open the window out of reach.
bool ReachableOnScreen(const WindowPlace& place)
{
    const QRect window = Twips::ToPixels(place.left, place.top, place.width, place.height);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true;
    for (const QScreen* screen : screens) {
        const QRect seen = window.intersected(screen->availableGeometry());
        if (seen.width() >= 100 && seen.height() >= 50)
            return true;
    }
    return false;
}

} // namespace

WindowPlace WindowPlacement::OuterPlace() const
{
    const QRect outer = m_window.frameGeometry();
    WindowPlace place;
    place.left = Twips::FromPixels(outer.x());
    place.top = Twips::FromPixels(outer.y());
    place.width = Twips::FromPixels(outer.width());
    place.height = Twips::FromPixels(outer.height());
    return place;
}

void WindowPlacement::SetOuterPlace(const WindowPlace& place)
{
    const QRect outer = m_window.frameGeometry();
    const int extraWidth = outer.width() - m_window.width();
    const int extraHeight = outer.height() - m_window.height();
    m_window.move(Twips::ToPixels(place.left), Twips::ToPixels(place.top));
    m_window.resize(std::max(1, Twips::ToPixels(place.width) - extraWidth),
                    std::max(1, Twips::ToPixels(place.height) - extraHeight));
    if (!m_window.isVisible())
        m_pendingOuterPlace = place;
}

void WindowPlacement::PlaceAtLoad(const std::optional<WindowPlace>& place)
{
    if (place && ReachableOnScreen(*place)) {
        SetOuterPlace(*place);
        return;
    }
    const QScreen* screen =
        m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    SetOuterPlace(
        DefaultWindowPlace(Twips::FromPixels(size.width()), Twips::FromPixels(size.height())));
}

void WindowPlacement::Shown()
{
    UpdateMinimumWidth();
    if (m_pendingOuterPlace) {
        QTimer::singleShot(0, &m_window, [this] { ApplyPendingOuterSize(); });
        QTimer::singleShot(250, &m_window, [this] { ApplyPendingOuterSize(); });
    }
}

void WindowPlacement::ApplyPendingOuterSize()
{
    // The window frame is known only once the window is shown (with some window managers a
    // little later); the outer size from the settings file then gets the frame taken off.
    if (!m_pendingOuterPlace || m_window.frameGeometry().size() == m_window.size())
        return;
    const WindowPlace place = *m_pendingOuterPlace;
    m_pendingOuterPlace.reset();
    UpdateMinimumWidth();
    SetOuterPlace(place);
}

int WindowPlacement::MinimumOuterPixels() const
{
    return static_cast<int>(std::ceil(MinimumOuterWidth / Twips::PerPixel()));
}

bool WindowPlacement::NarrowerThanMinimum() const
{
    return m_window.frameGeometry().width() < MinimumOuterPixels();
}

bool WindowPlacement::WidenToMinimum()
{
    if (m_window.isMinimized())
        return false;
    const int outerWidth = m_window.frameGeometry().width();
    if (outerWidth >= MinimumOuterPixels())
        return false;
    m_window.resize(MinimumOuterPixels() - (outerWidth - m_window.width()), m_window.height());
    return true;
}

void WindowPlacement::UpdateMinimumWidth()
{
    // The window manager keeps the outer width at the minimum while the user drags the border;
    // WidenToMinimum snaps back whatever else makes the window narrower.
    const int frameWidth = m_window.frameGeometry().width() - m_window.width();
    m_window.setMinimumWidth(std::max(1, MinimumOuterPixels() - frameWidth));
}

} // namespace kovra
