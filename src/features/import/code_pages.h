#pragma once

#include <cstdint>
#include <string_view>

namespace kovra {

// The code pages that RTF documents name with \ansicpg, \cpg or \fcharset: the single-byte 437,
// 850, 874, 1250 to 1258 and 10000 (Mac Roman), and the two-byte 932 (Japanese), 936 (Simplified
// Chinese), 949 (Korean) and 950 (Traditional Chinese). Other code pages are not known here.
bool IsKnownCodePage(int codePage);

// One byte of text in a single-byte code page. Bytes below 0x80 are ASCII in all of them; an
// unknown or two-byte code page reads as Windows-1252.
char16_t CodePageToUnicode(int codePage, unsigned char byte);

// The name the system's converters (QStringDecoder) know a two-byte code page by; nullptr for
// every other code page.
const char* DoubleByteCodePageName(int codePage);

// True when the byte begins a two-byte character in a two-byte code page; the byte after it
// completes the character whatever it is. Always false in single-byte code pages.
bool IsLeadByte(int codePage, unsigned char byte);

// The code page behind an RTF font's \fcharset number; 0 when the charset names none of ours
// (the document's code page then applies). Symbol fonts answer -1.
int CodePageOfCharset(int charset);

// Fonts whose characters are pictures and signs at the places of letters: their bytes, and the
// private-use code points U+F020 to U+F0FF that stand for them, are read through the font's own
// table. Other is a symbol font without a table here.
enum class SymbolFont : std::uint8_t {
    None,
    Symbol,
    Wingdings,
    Wingdings2,
    Wingdings3,
    Webdings,
    Other
};

// The symbol font of an RTF font table entry: the one its name stands for, case, blanks, hyphens
// and a "Regular" ending ignored ("Symbol", "SymbolMT", "Wingdings 2", "Wingdings-Regular", ...);
// else Other when the entry has the symbol charset (\fcharset2), but None for the symbol fonts
// that hold their characters at their Unicode places (OpenSymbol); else None.
SymbolFont SymbolFontOf(std::string_view name, bool symbolCharset);

// The Unicode character a byte of a symbol font shows; 0 when there is none to show: an
// unassigned or control byte, every byte of SymbolFont::Other but the space, every byte of None
// (not a symbol font).
char32_t SymbolToUnicode(SymbolFont font, unsigned char byte);

} // namespace kovra
