#pragma once

#include "ui/variant_containers.h"

namespace kovra {

class CommandBar;

// KovraPage_1: the menu with pictures (cmdMenu(0)) at the top of picBar, above the tool bar
// and the option bar, with a language sub-menu; the About box opens in the middle of the screen.
class KovraPage1Variant : public ContainerVariant
{
public:
    int Number() const override { return 1; }

    void CreateChrome(frmMain& window) override;
    void BuildMenus(frmMain& window) override;
    void GO_LangMenu(frmMain& window) override;
    void AfterTexts(frmMain& window) override;
    void Resize(frmMain& window, double innerWidth, double innerHeight) override;
    void Timer1Tick(frmMain& window) override;
    bool OptionButtonLightsFrame() const override { return true; }
    void PlaceAbout(frmMain& window, frmAbout& about) override;

    // The hover frames of both bars are cleared while the pointer is outside screen rows 160 to
    // 220 (pixels).
    static bool PointerOutsideBand(int pointerScreenY);

    CommandBar* cmdMenu = nullptr;

    static constexpr double PicBarHeight = 1210;
    static constexpr double CommandBarHeight = 375;
};

} // namespace kovra
