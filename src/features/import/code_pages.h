#pragma once

namespace kovra {

// The single-byte code pages that RTF documents name with \ansicpg, \cpg or \fcharset: 437, 850,
// 874, 1250 to 1258 and 10000 (Mac Roman). Other code pages are not known here.
bool IsKnownCodePage(int codePage);

// One byte of text in a code page. Bytes below 0x80 are ASCII in all of them; an unknown code
// page reads as Windows-1252.
char16_t CodePageToUnicode(int codePage, unsigned char byte);

// The code page behind an RTF font's \fcharset number; 0 when the charset names none of ours
// (the document's code page then applies). Symbol fonts answer -1.
int CodePageOfCharset(int charset);

} // namespace kovra
