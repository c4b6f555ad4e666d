#pragma once

#include <QColor>
#include <optional>

namespace kovra {

// Where the bars' buttons, frames and option fields go, in twips, for one program variant.
// KovraPage_2 places them on the window (the option strip starts at 450); KovraPage_1 and
// KovraPage_3 place them inside their strips firBar and fraBar.
struct BarGeometry
{
    double toolTop = 100; // T: top of the tool-bar buttons
    double toolLeft = 80; // left of cmdImg(0)

    // Option bar tops.
    double optionTopA = 570;              // cmdImg2(0), (1), (3), (4)
    double optionTopB = 550;              // cmdImg2(2), (5)
    double optionFrameTop = 505;          // every frmImg2
    double labelTop = 570;                // lbAli, lbLines, lbSize, lbPageW
    std::optional<double> lbBotTop = 570; // none: keeps its design top (45)
    double fieldTop = 530;                // txtTitle, txtFG, txtLines, txtFont, txtBot, txtPageW
    double comboTop = 530;                // cboAlignment
    double separatorTop = 530;            // sep1, sep3, sep5, sep7, sep8

    // Option row: left of txtTitle and the widths of the fields and their captions.
    double titleLeft = 50;
    double titleWidth = 1400;
    double lbPageWWidth = 1200;
    double txtPageWWidth = 480;
    double lbLinesWidth = 1100;
    double txtLinesWidth = 360;
    double lbSizeWidth = 1000;
    double txtFontWidth = 300;
    double lbBotWidth = 1000;
    double txtBotWidth = 1280;
    double lbAliWidth = 1000;
    double txtFGWidth = 650;

    // Hover frames.
    bool firstToolFrameHidden = true;     // KovraPage_2 never lights the first button
    bool litPictureSwap = true;           // KovraPage_2 swaps in the lit picture
    std::optional<QColor> frameRestColor; // opaque until first cleared (KovraPage_1 and _3)
};

// The tables of the three variants (1, 2 or 3).
BarGeometry BarGeometryFor(int variant);

} // namespace kovra
