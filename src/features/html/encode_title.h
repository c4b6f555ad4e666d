#pragma once

#include <QString>

namespace kovra {

// The HTML title with the fixed set of typographic and accented characters replaced by numeric
// character references.
QString EncodeTitle(const QString& title);

} // namespace kovra
