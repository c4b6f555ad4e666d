#pragma once

#include "ui/window_variant.h"

#include <array>

namespace kovra {

class PictureBox;

// KovraPage_2: a white window whose tool bar and option bar lie straight on it, over five
// decorative pictures that frame the working area.
class KovraPage2Variant : public WindowVariant
{
public:
    int Number() const override { return 2; }
    QColor WindowColor() const override { return QColor(255, 255, 255); }
    QColor ChromeTextColor() const override { return QColor(255, 255, 255); }

    void CreateChrome(frmMain& window) override;
    void BeforeSettings(frmMain& window) override;
    void PlaceBarsAtLoad(frmMain& window) override;
    void AfterSetOptionBar(frmMain& window) override;
    void PlaceStatusFields(frmMain& window) override;
    void Resize(frmMain& window, double innerWidth, double innerHeight) override;
    void WindowBackgroundPointerMoved(frmMain& window) override;

    // Image1 .. Image5 (index 0 .. 4).
    std::array<PictureBox*, 5> images{};

    // Design sizes of the pictures, in twips.
    static constexpr double Image1Width = 540, Image1Height = 1155;
    static constexpr double Image2Height = 1110;
    static constexpr double Image3Width = 405;
    static constexpr double Image4Width = 405, Image4Height = 435;
    static constexpr double Image5Height = 330;
};

} // namespace kovra
