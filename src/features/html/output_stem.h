#pragma once

#include <QString>

namespace kovra {

// File-name stem of a publication: lower case, six accented vowels and a few Windows-1252
// look-alikes folded to vowels, everything but ASCII letters, digits and "-" turned into "_".
// One stem character for every character of the title; a character outside the Basic
// Multilingual Plane counts as one character (one "_"), not as its two UTF-16 units.
QString MakeOutputStem(const QString& title);

// The stem a publication's files are named by: MakeOutputStem of the title when that holds an
// ASCII letter or digit; for a title without any (Chinese, Russian or Greek letters, only
// punctuation) the stem of the project name, which comes from the document's text or
// file name; FallbackStem when that has none either.
QString PublicationStem(const QString& title, const QString& projectName);
inline constexpr char16_t FallbackStem[] = u"document";

} // namespace kovra
