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

// The title of a document whose text gives none, because no line holds an ASCII letter or digit
// (a document in Chinese, Russian or Greek, or an empty one), so that it can still be saved and
// published: the title characters of the file's name without its folder and suffix, every other
// character a word break ("my_report-2.txt" gives "My Report 2"); FallbackTitle when the name has
// none either. At most MaxDerivedTitleLength characters.
QString TitleFromFileName(const QString& path);
inline constexpr char16_t FallbackTitle[] = u"Document";

// The title for a document: from its text, else from its file's name.
QString DocumentTitle(const QString& text, const QString& path);

} // namespace kovra
