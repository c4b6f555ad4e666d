#pragma once

#include <QString>

namespace kovra {

struct SharedState;
class View;

// The characters of a line that may stand in a title: space, ASCII digits and letters.
QString KeepTitleCharacters(const QString& line);

// First letter of every space-separated word upper case, the others lower case.
QString ProperCase(const QString& text);

// Title from the first line that is not blank once trimmed (empty when there is none).
QString TitleFromText(const QString& text);

// Reads the scratch file, sets txtTitle from its first non-blank line and derives projectName,
// projectPath and projectFileName from the title.
void TakeTitleFromText(SharedState& state, View& view);

} // namespace kovra
