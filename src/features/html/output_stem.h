#pragma once

#include <QString>

namespace kovra {

// File-name stem of a publication: lower case, six accented vowels and a few Windows-1252
// look-alikes folded to vowels, everything but ASCII letters, digits and "-" turned into "_".
// One stem character for every character of the title; a character outside the Basic
// Multilingual Plane counts as one character (one "_"), not as its two UTF-16 units.
QString MakeOutputStem(const QString& title);

} // namespace kovra
