#pragma once

#include <QString>

namespace kovra {

// File-name stem of a publication: lower case, six accented vowels and a few Windows-1252
// look-alikes folded to vowels, everything but ASCII letters, digits and "-" turned into "_".
// Always as long as the title.
QString MakeOutputStem(const QString& title);

} // namespace kovra
