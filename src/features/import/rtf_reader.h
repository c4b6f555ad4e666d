#pragma once

#include <QByteArrayView>
#include <QString>

namespace kovra {

// True when the bytes begin (after an optional UTF-8 byte-order mark and blanks) with "{\rtf".
bool LooksLikeRtf(QByteArrayView bytes);

// The plain text of an RTF document, lines ended by CR LF: paragraphs and line breaks end lines,
// table cells are separated by a tab and every table row ends a line, the rows of a table nested
// in a cell too; field results are kept and field instructions dropped, footnotes follow the
// body. Font, colour and style tables, the document information, pictures, headers and footers
// and every "\*" destination that is not understood are skipped; hidden and deleted text is left
// out. \'hh is read in the code page of the current font or of the document (\ansicpg, default
// Windows-1252), byte pairs of the two-byte code pages 932, 936, 949 and 950 as one character;
// \uN is read in Unicode with \ucN fallback characters skipped. Characters of the Symbol,
// Wingdings and Webdings fonts, bytes or the U+F0xx code points Word writes for them, become the
// Unicode characters they show; other private-use characters and those of symbol fonts without
// a table are left out.
//
// Any input is accepted: unbalanced braces, a truncated file, absurd nesting or huge numbers end
// in the text that could be read, in time linear in the input.
QString ReadRichText(QByteArrayView rtf);

} // namespace kovra
