#pragma once

#include <QStringView>

namespace kovra {

// True when name (without the "&" and the ";") is one of the named character references
// browsers know: the full HTML list, which holds every HTML 4 and XHTML 1.0 name. Letter case
// counts ("Eacute" and "eacute" are both names, "NBSP" is none).
bool IsCharacterReferenceName(QStringView name);

} // namespace kovra
