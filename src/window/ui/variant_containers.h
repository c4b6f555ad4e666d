#pragma once

#include "ui/window_variant.h"

#include <QRectF>

namespace kovra {

class PictureBox;

// KovraPage_1 and KovraPage_3: the window in the chrome colour, the two bars inside the
// container picBar (tool bar in firBar, option bar in fraBar), the status fields inside the
// strip Stabar at the bottom, the editor between them at the full width.
class ContainerVariant : public WindowVariant
{
public:
    QColor WindowColor() const override;

    QWidget* StripParent(frmMain& window) override;
    QWidget* ToolBarHost(frmMain& window) override;
    QWidget* OptionBarHost(frmMain& window) override;
    QWidget* StatusHost(frmMain& window) override;
    bool SeparatorsClearOptionFrames() const override { return true; }

    // Design places of the strips and the status fields.
    void BeforeSettings(frmMain& window) override;
    void PlaceStatusFields(frmMain& window) override;
    void Resize(frmMain& window, double innerWidth, double innerHeight) override;

    PictureBox* picBar = nullptr;
    PictureBox* Stabar = nullptr;

    static constexpr double StabarHeight = 275;
    static constexpr double DateWidth = 1000, CounterWidth = 4000;
    static constexpr double StatusSepWidth = 60;
    // firBar's design height, from which the option strip's top is computed at load.
    static constexpr double FirBarDesignHeight = 410;
    static constexpr double StripHeight = 425;

protected:
    struct Design
    {
        QRectF picBar;
        QRectF firBar;
        QRectF fraBar;
    };
    // Creates picBar and Stabar on the client area; a click on picBar clears every hover frame.
    void CreateContainers(frmMain& window, const Design& design);
    // The load-time layout: picBar over the full inner width, the strips inside it (firBar at
    // firBarTop, fraBar below it after gap), the editor below picBar, the input frames below
    // the bars.
    void PlaceContainersAtLoad(frmMain& window, double picBarHeight, double firBarTop, double gap);

private:
    Design m_design;
};

} // namespace kovra
