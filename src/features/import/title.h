#pragma once

#include <QString>

namespace kovra {

// The characters of a line that may stand in a title: space, ASCII digits and letters.
QString KeepTitleCharacters(const QString& line);

// First letter of every space-separated word upper case, the others lower case.
QString ProperCase(const QString& text);

// The longest title taken from a text: the project folder and every file of a publication are
// named after it, and a file name holds at most 255 bytes.
constexpr qsizetype MaxDerivedTitleLength = 120;

// A title of at most MaxDerivedTitleLength characters: a longer one is cut after its last whole
// word that fits (in the middle of a word only when it has no space in its second half).
QString LimitTitleLength(const QString& title);

// Title from the first line that is not blank once trimmed (empty when there is none), at most
// MaxDerivedTitleLength characters.
QString TitleFromText(const QString& text);

} // namespace kovra
