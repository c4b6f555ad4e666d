#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kovra {

// A colour as one value 0xRRGGBB (the base layer has no QtGui). Every colour the program keeps
// is held this way; the other forms are made from it where they are needed.
using Rgb = quint32;

// Three components, each clamped to 0..255, as one colour.
Rgb ToRgb(int red, int green, int blue);

// The components of a colour, 0..255 each.
int RedOf(Rgb color);
int GreenOf(Rgb color);
int BlueOf(Rgb color);

// "#RRGGBB" with upper-case digits, as the pages carry it. Bits above the 24 colour bits are
// ignored.
QString ColorToHex(Rgb color);

// The colour of a "#RRGGBB" or "RRGGBB" text (either letter case, blanks around it allowed); no
// value for any other text.
std::optional<Rgb> ColorFromHex(const QString& text);

} // namespace kovra
