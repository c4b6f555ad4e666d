#pragma once

#include "ui/bar_geometry.h"

#include <QColor>
#include <QString>

class QWidget;

namespace kovra {

class frmMain;
class frmAbout;

// What one program (KovraPage_1, _2 or _3) adds to the shared window: its chrome, the layout of
// its containers, menus and timers. frmMain runs the load sequence and calls these hooks at
// fixed points; a front-end overrides the ones where it differs.
class WindowVariant
{
public:
    virtual ~WindowVariant() = default;

    virtual int Number() const = 0; // 1, 2 or 3: the skin number the program writes
    virtual QColor WindowColor() const = 0;
    // Text colour of the option-bar captions and the status fields: white on KovraPage_2's
    // dark pictures, the usual window text elsewhere.
    virtual QColor ChromeTextColor() const { return QColor(0, 0, 0); }
    virtual BarGeometry Bars() const { return BarGeometryFor(Number()); }

    // Construction: widgets only this program has (decorative pictures, containers, menus,
    // skin objects). Runs before the shared controls are created.
    virtual void CreateChrome(frmMain& window) = 0;
    // Parents of the shared controls. KovraPage_2 puts everything on the window's client area.
    virtual QWidget* StripParent(frmMain& window);   // firBar, fraBar
    virtual QWidget* ToolBarHost(frmMain& window);   // cmdImg, frmImg
    virtual QWidget* OptionBarHost(frmMain& window); // option buttons, fields, captions
    virtual QWidget* StatusHost(frmMain& window);    // StaLab, StaSep

    // Load sequence, in the order frmMain::Load calls them.
    virtual void BeforeSettings(frmMain&) {}    // KovraPage_2: pictures and editor; _3: skin
    virtual void PlaceBarsAtLoad(frmMain&) {}   // strips, status field, input frames
    virtual void BuildMenus(frmMain&) {}        // KovraPage_1: language list, command bar
    virtual void AfterSetOptionBar(frmMain&) {} // KovraPage_2: first buttons to the front
    virtual void GO_LangMenu(frmMain&) {}       // menu captions; KovraPage_2 has none
    virtual void AfterTexts(frmMain&) {}        // KovraPage_1: command bar and containers
    virtual void PlaceStatusFields(frmMain&) {} // widths of the status fields
    virtual void AfterShow(frmMain&) {}

    // Resize rules for an inner size in twips (the window is not minimised and wide enough).
    virtual void Resize(frmMain& window, double innerWidth, double innerHeight) = 0;

    virtual void Timer1Tick(frmMain&) {}

    // Hover clearing that differs between the programs.
    virtual void WindowBackgroundPointerMoved(frmMain& window);        // GO_ResetBack1
    virtual bool OptionButtonLightsFrame() const { return false; }     // KovraPage_1
    virtual bool SeparatorsClearOptionFrames() const { return false; } // KovraPage_1 and _3

    // The About box: created fresh for every showing, shown modally. The default centres it on
    // the main window; KovraPage_1 centres it on the screen, KovraPage_3 adds its menu and skin.
    virtual void DecorateAbout(frmAbout&) {}
    virtual void PlaceAbout(frmMain& window, frmAbout& about);
};

} // namespace kovra
