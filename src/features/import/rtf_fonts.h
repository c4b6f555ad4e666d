#pragma once

// The font table and the two-byte code pages of the RTF reader, for rtf_reader.cpp only.

#include "import/code_pages.h"
#include "import/rtf_words.h"

#include <QStringDecoder>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kovra::rtf_detail {

// What the font table says about a font.
struct FontInfo
{
    int codePage = 0; // 0: the document's
    SymbolFont symbol = SymbolFont::None;
    bool symbolCharset = false;
    bool explicitCodePage = false; // \cpg, which wins over the one \fcharset implies
};

// Font numbers beyond this get the document's code page.
constexpr int MaxFontNumber = 65535;
// Longer font names are no symbol font's.
constexpr std::size_t MaxFontName = 64;

inline bool IsPrivateUse(char16_t c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}

// The fonts of a document by number, filled in while its \fonttbl group is read.
class FontTable
{
public:
    // \fN, \fcharsetN or \cpgN inside the font table; other words change nothing.
    void Word(Act act, int parameter);
    // Characters of a font table entry: its name, which ends at a semicolon.
    void NameText(const unsigned char* begin, const unsigned char* end);
    // Ends the name of the entry being read, if it has not ended yet.
    void EndName();

    // The entry of font number `font`; nullptr when the table has none.
    const FontInfo* Find(int font) const
    {
        if (font >= 0 && static_cast<std::size_t>(font) < m_fonts.size())
            return &m_fonts[static_cast<std::size_t>(font)];
        return nullptr;
    }

private:
    FontInfo& Entry();
    void SetCodePage(int codePage, bool explicitPage);

    std::vector<FontInfo> m_fonts; // by font number
    int m_entry = -1;              // the entry being read
    std::string m_name;
    bool m_nameDone = false;
};

// Bytes of text in a two-byte code page, gathered and decoded together when a run of them ends.
class DoubleBytes
{
public:
    // True when the last byte added begins a character whose second byte has not come.
    bool LeadPending() const { return m_leadPending; }

    // Adds a byte of `codePage`; a run in another code page is decoded into `out` first.
    void Add(int codePage, unsigned char byte, std::u16string& out)
    {
        if (codePage != m_codePage)
            Flush(out);
        m_codePage = codePage;
        m_bytes.push_back(static_cast<char>(byte));
        m_leadPending = !m_leadPending && IsLeadByte(codePage, byte);
    }

    // Decodes the gathered bytes onto `out`. A lead byte without its second byte stands for
    // nothing.
    void Flush(std::u16string& out)
    {
        if (!m_bytes.empty())
            Decode(out);
    }

private:
    void Decode(std::u16string& out);
    QStringDecoder& Decoder(int codePage);

    std::string m_bytes;
    int m_codePage = 0;
    bool m_leadPending = false; // the last of m_bytes begins a character
    std::vector<std::pair<int, std::unique_ptr<QStringDecoder>>> m_decoders;
};

} // namespace kovra::rtf_detail
