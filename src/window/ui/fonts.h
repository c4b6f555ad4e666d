#pragma once

#include <QFont>
#include <QString>

namespace kovra {

// The fonts of the window. The window was designed with "Calibri", "Tahoma", "Verdana" and
// "MS Sans Serif", which a Linux desktop does not have; each stands for a free font the package
// depends on, chosen so that every text fits its control in every shipped language at the
// design's sizes: Carlito (metric-compatible with Calibri, and narrow enough for the captions
// and fields designed for Tahoma), DejaVu Sans for Verdana and MS Sans Serif.
// The free fonts are asked for even where the design fonts are installed, so that the window
// looks and measures the same on every machine.
QFont DesignFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

// The installed family that stands for a design family ("Tahoma" gives "Carlito").
QString DesignFontFamily(const QString& family);

} // namespace kovra
