#pragma once

#include "core/settings_file.h"

#include <optional>

class QMainWindow;

namespace kovra {

// Where the main window lies and how wide it may become. Places are outer places (frame
// included) in twips, as the settings file keeps them. The frame is known only once the window
// is shown, so a place given before is applied again then. The outer width never stays below
// MinimumOuterWidth: the window manager is told the minimum, and whatever else makes the window
// narrower is undone.
class WindowPlacement
{
public:
    static constexpr double MinimumOuterWidth = 14300; // twips

    explicit WindowPlacement(QMainWindow& window) : m_window(window) {}

    WindowPlace OuterPlace() const;
    void SetOuterPlace(const WindowPlace& place);
    // The place from the settings file, or without one the default size centred on the screen.
    void PlaceAtLoad(const std::optional<WindowPlace>& place);

    // The window has been shown: the minimum goes to the window manager, and a place set while
    // the window was hidden is applied again once the frame is known.
    void Shown();
    // A place set while the window was hidden, now with the frame taken off the outer size.
    void ApplyPendingOuterSize();
    // The window was resized: widens it back when it became narrower than the minimum. True
    // when it did (the layout follows with the resize this causes).
    bool WidenToMinimum();
    bool NarrowerThanMinimum() const;

private:
    int MinimumOuterPixels() const;
    void UpdateMinimumWidth();

    QMainWindow& m_window;
    std::optional<WindowPlace> m_pendingOuterPlace;
};

} // namespace kovra
