#pragma once

#include "ui/variant_containers.h"

namespace kovra {

class MenuBar;

// KovraPage_3: the bars in picBar under a classic menu bar, the "Blue Media" skin on the main
// window and the About box, and an About box with its own menu and a close box.
class KovraPage3Variant : public ContainerVariant
{
public:
    int Number() const override { return 3; }

    void CreateChrome(frmMain& window) override;
    void BeforeSettings(frmMain& window) override; // the skin first
    void PlaceBarsAtLoad(frmMain& window) override;
    void GO_LangMenu(frmMain& window) override;
    void Timer1Tick(frmMain& window) override;
    void DecorateAbout(frmAbout& about) override;

    // Clears the option bar's frames when the pointer is this far below the bars, or further.
    static bool PointerBelowBars(double pointerTopTwips, double windowTopTwips,
                                 double picBarHeightTwips);

    MenuBar* menu = nullptr;

    static constexpr double PicBarHeight = 880;
};

} // namespace kovra
