#include "ui/bar_geometry.h"

#include "ui/pictures.h"

namespace kovra {

BarGeometry BarGeometryFor(int variant)
{
    BarGeometry g;
    if (variant == 2) {
        // Option strip at F = 450; Q = F + 100.
        const double f = 450, q = f + 100;
        g.toolTop = 100;
        g.optionTopA = f + 120;
        g.optionTopB = q;
        g.optionFrameTop = q - 45;
        g.labelTop = f + 120;
        g.lbBotTop = f + 120;
        g.fieldTop = f + 80;
        g.comboTop = f + 80;
        g.separatorTop = f + 80;
        return g;
    }
    g.toolTop = variant == 1 ? 70 : 60;
    g.optionTopA = 50;
    g.optionTopB = 60;
    g.optionFrameTop = 15;
    g.labelTop = 50;
    g.lbBotTop.reset();
    g.fieldTop = 20;
    g.comboTop = 0;
    g.separatorTop = 40;
    g.titleLeft = 20;
    if (variant == 3) {
        g.txtPageWWidth = 400;
        g.txtLinesWidth = 400;
        g.txtFontWidth = 400;
        // The colour sample and the bottom text are as wide as in the other programs: the
        // sample word and the default bottom text fit there in every shipped language, and the
        // bar has the room at its right end.
        g.lbBotWidth = 1100;
        g.lbAliWidth = 970;
    }
    g.firstToolFrameHidden = false;
    g.litPictureSwap = false;
    g.frameRestColor = QColor::fromRgb(Pictures::ChromeRgb);
    return g;
}

} // namespace kovra
