#pragma once

#include <QString>

namespace kovra {

// The number at the start of a text: leading blanks skipped, then the longest prefix that forms
// a decimal number (sign, digits, one decimal point, exponent). 0 when the text starts with none.
double LeadingNumber(QStringView text);

// Nearest whole number, a half going to the even neighbour; clamped to the range of int.
int RoundHalfEven(double value);

// Number as written into the settings file: plain decimal, "." separator, no blanks and no
// leading zero before the separator ("1440", "-60", ".5").
QString FormatPlainNumber(double value);

} // namespace kovra
