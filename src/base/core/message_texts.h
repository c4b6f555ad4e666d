#pragma once

#include <QString>

namespace kovra {

class MessageTable;

// The text of an entry in the current language. A ProgramMessage entry that the loaded language
// file leaves empty (a file made before the entry existed) gives its English words instead;
// any other empty entry stays empty.
QString TextOf(const MessageTable& messages, int entry);

// The built-in English words of a ProgramMessage entry; empty for any other entry.
QString EnglishTextOf(int entry);

} // namespace kovra
