#pragma once

#include <QString>

namespace kovra {

// The HTML title with the fixed set of typographic and accented characters replaced by numeric
// character references, and everything else escaped as HtmlEscaped does ("&", "<", ">" and the
// apostrophe become references, characters XML cannot hold are left out): the result goes into
// the pages as it is, in the title element and in the top frame.
QString EncodeTitle(const QString& title);

} // namespace kovra
