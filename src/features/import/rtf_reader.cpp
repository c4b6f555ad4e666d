#include "import/rtf_reader.h"

#include "import/code_pages.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

namespace {

// Where the characters of a group go.
enum class Dest : std::uint8_t {
    Text,      // the document body
    Footnote,  // a footnote or endnote, written after the body
    FontTable, // font numbers and their code pages are noted, names are not text
    Skip,      // tables, pictures, document information, field instructions, ...
};

// What a control word does.
enum class Act : std::uint8_t {
    Char,       // emits a fixed character
    LineEnd,    // \par, \line, \sect, \page
    Cell,       // \cell, \nestcell
    Row,        // \row, \nestrow
    TableProps, // \nesttableprops: row properties, and the end of a nested table's row
    Unicode,    // \uN
    UcCount,    // \ucN
    Bin,        // \binN
    Font,       // \fN
    Plain,      // \plain
    DefFont,    // \deffN
    AnsiCpg,    // \ansicpgN
    CharSet,    // \ansi, \mac, \pc, \pca
    FCharset,   // \fcharsetN (font table)
    FontCpg,    // \cpgN (font table)
    Hidden,     // \v
    Deleted,    // \deleted
    FootnoteNo, // \chftn
    Footnote,   // \footnote
    FontTable,  // \fonttbl
    SkipDest,   // a destination whose content is not text
};

struct WordAction
{
    Act act;
    char16_t value = 0; // the character of Char, the code page of CharSet
};

// The control words with a meaning here, in an open-addressing table: a control word is looked
// up for every few bytes of an RTF file, most of them words without a meaning for plain text.
class WordTable
{
public:
    void emplace(std::string_view name, WordAction action)
    {
        std::size_t slot = Hash(name);
        while (m_slots[slot].length != 0)
            slot = (slot + 1) & Mask;
        Slot& s = m_slots[slot];
        std::copy(name.begin(), name.end(), s.name);
        s.length = static_cast<std::uint8_t>(name.size());
        s.action = action;
    }

    const WordAction* Find(std::string_view name) const
    {
        if (name.size() > MaxLength)
            return nullptr;
        for (std::size_t slot = Hash(name);; slot = (slot + 1) & Mask) {
            const Slot& s = m_slots[slot];
            if (s.length == 0)
                return nullptr;
            if (s.length == name.size() && std::memcmp(s.name, name.data(), name.size()) == 0)
                return &s.action;
        }
    }

private:
    static constexpr std::size_t MaxLength = 23;
    static constexpr std::size_t Size = 512; // four times the words, so probes stay short
    static constexpr std::size_t Mask = Size - 1;

    struct Slot
    {
        char name[MaxLength] = {};
        std::uint8_t length = 0;
        WordAction action{Act::Char};
    };

    static std::size_t Hash(std::string_view name)
    {
        std::size_t h = name.size();
        for (const char c : name)
            h = h * 33 + static_cast<unsigned char>(c);
        return (h ^ (h >> 7)) & Mask;
    }

    std::array<Slot, Size> m_slots{};
};

const WordTable& Words()
{
    static const WordTable table = [] {
        WordTable t;
        const auto chr = [&t](std::string_view w, char16_t c) {
            t.emplace(w, WordAction{Act::Char, c});
        };
        chr("tab", u'\t');
        chr("emdash", 0x2014);
        chr("endash", 0x2013);
        chr("emspace", 0x2003);
        chr("enspace", 0x2002);
        chr("qmspace", 0x2005);
        chr("bullet", 0x2022);
        chr("lquote", 0x2018);
        chr("rquote", 0x2019);
        chr("ldblquote", 0x201C);
        chr("rdblquote", 0x201D);
        chr("zwj", 0x200D);
        chr("zwnj", 0x200C);
        chr("zwbo", 0x200B);
        chr("zwnbo", 0x2060);
        chr("ltrmark", 0x200E);
        chr("rtlmark", 0x200F);
        for (std::string_view w : {"par", "line", "sect", "page"})
            t.emplace(w, WordAction{Act::LineEnd});
        t.emplace("cell", WordAction{Act::Cell});
        t.emplace("nestcell", WordAction{Act::Cell});
        t.emplace("row", WordAction{Act::Row});
        t.emplace("nestrow", WordAction{Act::Row});
        t.emplace("nesttableprops", WordAction{Act::TableProps});
        t.emplace("u", WordAction{Act::Unicode});
        t.emplace("uc", WordAction{Act::UcCount});
        t.emplace("bin", WordAction{Act::Bin});
        t.emplace("f", WordAction{Act::Font});
        t.emplace("plain", WordAction{Act::Plain});
        t.emplace("deff", WordAction{Act::DefFont});
        t.emplace("ansicpg", WordAction{Act::AnsiCpg});
        t.emplace("ansi", WordAction{Act::CharSet, 1252});
        t.emplace("mac", WordAction{Act::CharSet, 10000});
        t.emplace("pc", WordAction{Act::CharSet, 437});
        t.emplace("pca", WordAction{Act::CharSet, 850});
        t.emplace("fcharset", WordAction{Act::FCharset});
        t.emplace("cpg", WordAction{Act::FontCpg});
        t.emplace("v", WordAction{Act::Hidden});
        t.emplace("deleted", WordAction{Act::Deleted});
        t.emplace("chftn", WordAction{Act::FootnoteNo});
        t.emplace("footnote", WordAction{Act::Footnote});
        t.emplace("fonttbl", WordAction{Act::FontTable});
        // Destinations whose content is never document text. Unknown destinations marked with
        // \* are skipped as well; these are the ones that often come without the mark.
        for (std::string_view w : {"colortbl",
                                   "stylesheet",
                                   "info",
                                   "pict",
                                   "header",
                                   "headerl",
                                   "headerr",
                                   "headerf",
                                   "footer",
                                   "footerl",
                                   "footerr",
                                   "footerf",
                                   "fldinst",
                                   "listtable",
                                   "listoverridetable",
                                   "revtbl",
                                   "rsidtbl",
                                   "xmlnstbl",
                                   "filetbl",
                                   "generator",
                                   "themedata",
                                   "colorschememapping",
                                   "latentstyles",
                                   "datastore",
                                   "objdata",
                                   "objclass",
                                   "objname",
                                   "pn",
                                   "pntxta",
                                   "pntxtb",
                                   "ftnsep",
                                   "ftnsepc",
                                   "ftncn",
                                   "aftnsep",
                                   "aftnsepc",
                                   "aftncn",
                                   "nonshppict",
                                   "shpinst",
                                   "shprslt",
                                   "xe",
                                   "tc",
                                   "txe",
                                   "bkmkstart",
                                   "bkmkend",
                                   "nonesttables",
                                   "upr",
                                   "userprops",
                                   "docvar",
                                   "template",
                                   "pgdsctbl",
                                   "falt",
                                   "panose",
                                   "fname",
                                   "sp",
                                   "sn",
                                   "sv",
                                   "annotation",
                                   "atnid",
                                   "atnauthor",
                                   "comment",
                                   "title",
                                   "subject",
                                   "author",
                                   "operator",
                                   "keywords",
                                   "doccomm",
                                   "company",
                                   "hlinkbase",
                                   "password",
                                   "passwordhash",
                                   "protusertbl",
                                   "wgrffmtfilter",
                                   "fchars",
                                   "lchars",
                                   "pgptbl",
                                   "listpicture",
                                   "mmathPr",
                                   "private"})
            t.emplace(w, WordAction{Act::SkipDest});
        return t;
    }();
    return table;
}

// Why the characters of a group are not text, as bits of GroupState::suppressed.
enum Suppressed : std::uint8_t {
    Hidden = 1,     // \v
    Deleted = 2,    // \deleted
    TableProps = 4, // inside \nesttableprops, where only the end of the row counts
};

struct GroupState
{
    Dest dest = Dest::Text;
    std::uint8_t suppressed = 0;
    int uc = 1;    // fallback characters that follow \uN
    int font = -1; // -1: the default font
};

// What the font table says about a font.
struct FontInfo
{
    int codePage = 0; // 0: the document's
    SymbolFont symbol = SymbolFont::None;
    bool symbolCharset = false;
    bool explicitCodePage = false; // \cpg, which wins over the one \fcharset implies
};

// Deeper groups than this are read as skipped: their text is lost, the rest is not.
constexpr std::size_t MaxDepth = 1024;
// Font numbers beyond this get the document's code page.
constexpr int MaxFontNumber = 65535;
// Longer font names are no symbol font's.
constexpr std::size_t MaxFontName = 64;

inline bool IsPrivateUse(char16_t c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}

inline bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

inline int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class RtfReader
{
public:
    explicit RtfReader(QByteArrayView rtf)
        : m_p(reinterpret_cast<const unsigned char*>(rtf.data())), m_end(m_p + rtf.size())
    {
        m_body.reserve(static_cast<std::size_t>(rtf.size()));
    }

    QString Read()
    {
        while (m_p < m_end && *m_p != '{')
            ++m_p;
        while (m_p < m_end) {
            const unsigned char c = *m_p;
            if (c == '{') {
                ++m_p;
                OpenGroup();
            } else if (c == '}') {
                ++m_p;
                if (CloseGroup())
                    break; // the document's outermost group has ended
            } else if (c == '\\') {
                ++m_p;
                ControlWordOrSymbol();
            } else if (c == '\r' || c == '\n') {
                ++m_p; // line ends in the file are not text
            } else {
                Characters();
            }
        }
        return Result();
    }

private:
    Dest CurrentDest() const { return m_overflow > 0 ? Dest::Skip : m_state.dest; }

    // True when the group's characters are text, the reasons in `ignored` not counted (the end
    // of a row is text inside \nesttableprops, where nothing else is).
    bool Emitting(std::uint8_t ignored = 0) const
    {
        const Dest d = CurrentDest();
        return (d == Dest::Text || d == Dest::Footnote) && (m_state.suppressed & ~ignored) == 0;
    }

    std::u16string& Out() { return m_state.dest == Dest::Footnote ? m_notes : m_body; }

    void Emit(char16_t c)
    {
        m_highSurrogate = 0;
        if (Emitting()) {
            FlushDoubleBytes();
            Out().push_back(c);
        }
    }

    void EmitCodePoint(char32_t c)
    {
        if (c <= 0xFFFF) {
            Emit(static_cast<char16_t>(c));
            return;
        }
        m_highSurrogate = 0;
        if (Emitting()) {
            FlushDoubleBytes();
            c -= 0x10000;
            Out().push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            Out().push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }

    void EmitLineEnd()
    {
        m_highSurrogate = 0;
        if (Emitting()) {
            FlushDoubleBytes();
            Out().append(u"\r\n");
        }
    }

    void OpenGroup()
    {
        FlushDoubleBytes();
        m_skip = 0;
        m_ignorable = false;
        if (m_overflow > 0 || m_stack.size() >= MaxDepth)
            ++m_overflow;
        else
            m_stack.push_back(m_state);
    }

    // True when the outermost group has closed.
    bool CloseGroup()
    {
        FlushDoubleBytes();
        m_skip = 0;
        m_ignorable = false;
        if (m_overflow > 0) {
            --m_overflow;
            return false;
        }
        if (m_stack.empty())
            return true;
        const bool fontTable = m_state.dest == Dest::FontTable;
        m_state = m_stack.back();
        m_stack.pop_back();
        if (fontTable && m_state.dest != Dest::FontTable)
            EndFontName();
        return m_stack.empty();
    }

    // Plain characters up to the next brace, backslash or line end.
    void Characters()
    {
        const unsigned char c = *m_p;
        if (m_skip > 0) {
            --m_skip;
            ++m_p;
            return;
        }
        if (c >= 0x80) {
            ++m_p;
            TextByte(c);
            return;
        }
        if (c < 0x20) {
            ++m_p;
            if (c == '\t')
                Emit(u'\t');
            return;
        }
        const unsigned char* start = m_p;
        while (m_p < m_end) {
            const unsigned char d = *m_p;
            if (d < 0x20 || d >= 0x80 || d == '\\' || d == '{' || d == '}')
                break;
            ++m_p;
        }
        if (Emitting()) {
            m_highSurrogate = 0;
            if (m_leadPending) { // the second byte of a two-byte character written as it is
                TextByte(*start);
                ++start;
            }
            FlushDoubleBytes();
            const FontInfo* font = CurrentFont();
            if (font != nullptr && font->symbol != SymbolFont::None) {
                for (const unsigned char* q = start; q < m_p; ++q)
                    EmitSymbol(font->symbol, *q);
            } else {
                Out().append(start, m_p);
            }
        } else if (CurrentDest() == Dest::FontTable) {
            FontNameText(start, m_p);
        }
    }

    void ControlWordOrSymbol()
    {
        if (m_p >= m_end)
            return;
        if (!IsLetter(*m_p)) {
            ControlSymbol(*m_p++);
            return;
        }
        const unsigned char* nameStart = m_p;
        while (m_p < m_end && IsLetter(*m_p))
            ++m_p;
        const std::string_view name(reinterpret_cast<const char*>(nameStart),
                                    static_cast<std::size_t>(m_p - nameStart));
        bool negative = false;
        if (m_p + 1 < m_end && *m_p == '-' && IsDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        bool hasParameter = false;
        long long magnitude = 0;
        while (m_p < m_end && IsDigit(*m_p)) {
            hasParameter = true;
            if (magnitude <= INT_MAX) // huge numbers saturate
                magnitude = magnitude * 10 + (*m_p - '0');
            ++m_p;
        }
        if (m_p < m_end && *m_p == ' ')
            ++m_p;
        const long long value = negative ? -magnitude : magnitude;
        const int parameter = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
        ControlWord(name, hasParameter, parameter);
    }

    void ControlWord(std::string_view name, bool hasParameter, int parameter)
    {
        FlushDoubleBytes(); // a control word between its two bytes cuts a character off
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        const WordAction* found = Words().Find(name);
        if (found && found->act == Act::Bin) {
            SkipBinary(hasParameter ? parameter : 0);
            if (m_skip > 0)
                --m_skip;
            return;
        }
        if (m_skip > 0) { // a fallback of \uN
            --m_skip;
            return;
        }
        const Dest dest = CurrentDest();
        if (dest == Dest::Skip)
            return;
        if (!found) {
            if (ignorable)
                m_state.dest = Dest::Skip;
            return;
        }
        const WordAction action = *found;
        if (ignorable && action.act != Act::Footnote && action.act != Act::TableProps) {
            m_state.dest = Dest::Skip;
            return;
        }
        if (dest == Dest::FontTable) {
            FontTableWord(action.act, hasParameter, parameter);
            return;
        }
        switch (action.act) {
        case Act::Char:
            Emit(action.value);
            break;
        case Act::LineEnd:
            EmitLineEnd();
            break;
        case Act::Cell:
            Emit(u'\t');
            break;
        case Act::Row:
            m_highSurrogate = 0;
            if (Emitting(TableProps)) {
                if (!Out().empty() && Out().back() == u'\t')
                    Out().pop_back();
                Out().append(u"\r\n");
            }
            break;
        case Act::TableProps:
            m_state.suppressed |= TableProps;
            break;
        case Act::Unicode:
            if (hasParameter) {
                EmitUnicode(parameter);
                m_skip = m_state.uc;
            }
            break;
        case Act::UcCount:
            m_state.uc = std::clamp(parameter, 0, 255);
            break;
        case Act::Font:
            m_state.font = (parameter >= 0 && parameter <= MaxFontNumber) ? parameter : -1;
            break;
        case Act::Plain:
            m_state.font = -1;
            m_state.suppressed &= TableProps;
            break;
        case Act::DefFont:
            m_defaultFont = parameter;
            break;
        case Act::AnsiCpg:
            if (IsKnownCodePage(parameter))
                m_codePage = parameter;
            break;
        case Act::CharSet:
            m_codePage = action.value;
            break;
        case Act::Hidden:
            SetSuppressed(Hidden, !hasParameter || parameter != 0);
            break;
        case Act::Deleted:
            SetSuppressed(Deleted, !hasParameter || parameter != 0);
            break;
        case Act::FootnoteNo:
            if (m_state.dest == Dest::Text)
                ++m_footnoteNumber;
            EmitNumber(std::max(m_footnoteNumber, 1));
            break;
        case Act::Footnote:
            if (m_state.dest == Dest::Text) {
                m_state.dest = Dest::Footnote;
                if (!m_notes.empty() && m_notes.back() != u'\n')
                    m_notes.append(u"\r\n");
            }
            break;
        case Act::FontTable:
            m_state.dest = Dest::FontTable;
            break;
        case Act::SkipDest:
            m_state.dest = Dest::Skip;
            break;
        case Act::FCharset:
        case Act::FontCpg:
        case Act::Bin:
            break;
        }
    }

    void SetSuppressed(Suppressed reason, bool on)
    {
        if (on)
            m_state.suppressed |= reason;
        else
            m_state.suppressed &= static_cast<std::uint8_t>(~reason);
    }

    void FontTableWord(Act act, bool hasParameter, int parameter)
    {
        if (!hasParameter)
            return;
        switch (act) {
        case Act::Font:
            EndFontName();
            m_fontEntry = (parameter >= 0 && parameter <= MaxFontNumber) ? parameter : -1;
            m_fontName.clear();
            m_fontNameDone = false;
            break;
        case Act::FCharset:
            SetFontCodePage(CodePageOfCharset(parameter), false);
            break;
        case Act::FontCpg:
            if (IsKnownCodePage(parameter))
                SetFontCodePage(parameter, true);
            break;
        default:
            break;
        }
    }

    FontInfo& FontEntry()
    {
        const auto index = static_cast<std::size_t>(m_fontEntry);
        if (m_fonts.size() <= index)
            m_fonts.resize(index + 1);
        return m_fonts[index];
    }

    // \cpg names the code page outright and wins over the one \fcharset implies. The symbol
    // charset makes a symbol font, which the name that follows may tell more about.
    void SetFontCodePage(int codePage, bool explicitPage)
    {
        if (m_fontEntry < 0)
            return;
        FontInfo& font = FontEntry();
        if (codePage < 0) {
            font.symbolCharset = true;
            if (!m_fontNameDone)
                font.symbol = SymbolFont::Other;
            return;
        }
        if (font.explicitCodePage && !explicitPage)
            return;
        font.codePage = codePage;
        font.explicitCodePage = explicitPage;
    }

    // The name of a font table entry ends at a semicolon.
    void FontNameText(const unsigned char* begin, const unsigned char* end)
    {
        for (const unsigned char* q = begin; q < end; ++q) {
            if (*q == ';')
                EndFontName();
            else if (!m_fontNameDone && m_fontName.size() <= MaxFontName)
                m_fontName.push_back(static_cast<char>(*q));
        }
    }

    void EndFontName()
    {
        if (m_fontNameDone || m_fontEntry < 0)
            return;
        m_fontNameDone = true;
        FontInfo& font = FontEntry();
        font.symbol = SymbolFontOf(m_fontName, font.symbolCharset);
    }

    void ControlSymbol(unsigned char c)
    {
        if (c == '\'') {
            // Two hex digits; with fewer the damaged escape stands for nothing.
            int byte = -1;
            if (m_p < m_end && HexValue(*m_p) >= 0) {
                const int high = HexValue(*m_p++);
                if (m_p < m_end && HexValue(*m_p) >= 0)
                    byte = high * 16 + HexValue(*m_p++);
            }
            m_ignorable = false;
            if (m_skip > 0) {
                --m_skip;
                return;
            }
            if (byte >= 0)
                TextByte(static_cast<unsigned char>(byte));
            return;
        }
        if (c == '*') {
            m_ignorable = true;
            return;
        }
        m_ignorable = false;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (m_state.dest == Dest::FontTable)
            return;
        if (m_leadPending && (c == '\\' || c == '{' || c == '}')) {
            TextByte(c); // the second byte of a two-byte character, escaped
            return;
        }
        FlushDoubleBytes();
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Emit(static_cast<char16_t>(c));
            break;
        case '~':
            Emit(0x00A0);
            break;
        case '_':
            Emit(u'-');
            break;
        case '\t':
            Emit(u'\t');
            break;
        case '\r':
        case '\n':
            EmitLineEnd();
            break;
        default: // \- optional hyphen, \: index entry, \| formula: nothing to show
            break;
        }
    }

    void EmitUnicode(int value)
    {
        if (value < 0)
            value += 65536;
        if (value < 0 || value > 0xFFFF)
            return;
        const auto c = static_cast<char16_t>(value);
        if (c >= 0xD800 && c <= 0xDBFF) {
            m_highSurrogate = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            const char16_t high = m_highSurrogate;
            m_highSurrogate = 0;
            // Planes 15 and 16 are private use, high surrogates from U+DB80 on.
            if (high != 0 && high < 0xDB80 && Emitting()) {
                Out().push_back(high);
                Out().push_back(c);
            }
            return;
        }
        if (IsPrivateUse(c)) {
            // Word writes the characters of symbol fonts as U+F020 to U+F0FF; without a font
            // table saying otherwise they are Symbol's (mostly list bullets). A private-use
            // character means nothing outside the font it was made for: it is left out.
            if (c >= 0xF020 && c <= 0xF0FF) {
                const SymbolFont font = CurrentSymbolFont();
                EmitSymbol(font == SymbolFont::None ? SymbolFont::Symbol : font,
                           static_cast<unsigned char>(c & 0xFF));
            } else {
                m_highSurrogate = 0;
            }
            return;
        }
        Emit(c);
    }

    void EmitSymbol(SymbolFont font, unsigned char byte)
    {
        const char32_t c = SymbolToUnicode(font, byte);
        if (c != 0)
            EmitCodePoint(c);
        else
            m_highSurrogate = 0;
    }

    void EmitNumber(int n)
    {
        const std::string digits = std::to_string(n);
        for (char d : digits)
            Emit(static_cast<char16_t>(d));
    }

    // The font table's entry of the current font; nullptr when it has none.
    const FontInfo* CurrentFont() const
    {
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        if (font >= 0 && static_cast<std::size_t>(font) < m_fonts.size())
            return &m_fonts[static_cast<std::size_t>(font)];
        return nullptr;
    }

    SymbolFont CurrentSymbolFont() const
    {
        const FontInfo* font = CurrentFont();
        return font != nullptr ? font->symbol : SymbolFont::None;
    }

    // One byte of text, from \'hh or written as it is: a symbol font's character, a byte of a
    // two-byte character, or a character of a single-byte code page.
    void TextByte(unsigned char byte)
    {
        if (CurrentDest() == Dest::FontTable) {
            FontNameText(&byte, &byte + 1);
            return;
        }
        if (!Emitting()) {
            m_highSurrogate = 0;
            return;
        }
        const FontInfo* font = CurrentFont();
        if (font != nullptr && font->symbol != SymbolFont::None) {
            EmitSymbol(font->symbol, byte);
            return;
        }
        const int codePage = font != nullptr && font->codePage != 0 ? font->codePage : m_codePage;
        if (DoubleByteCodePageName(codePage) == nullptr) {
            Emit(CodePageToUnicode(codePage, byte));
            return;
        }
        m_highSurrogate = 0;
        if (codePage != m_doubleByteCodePage)
            FlushDoubleBytes();
        m_doubleByteCodePage = codePage;
        m_doubleBytes.push_back(static_cast<char>(byte));
        m_leadPending = !m_leadPending && IsLeadByte(codePage, byte);
    }

    // Decodes the bytes gathered in a two-byte code page into the text they were read for. A
    // lead byte without its second byte stands for nothing.
    void FlushDoubleBytes()
    {
        if (m_doubleBytes.empty())
            return;
        if (m_leadPending)
            m_doubleBytes.pop_back();
        m_leadPending = false;
        // A Qt built without ICU has no two-byte converters: such text is lost, not garbled.
        QStringDecoder& decoder = Decoder(m_doubleByteCodePage);
        const QString text = decoder.isValid()
                                 ? decoder.decode(QByteArrayView(m_doubleBytes.data(),
                                                                 qsizetype(m_doubleBytes.size())))
                                 : QString();
        m_doubleBytes.clear();
        std::u16string& out = Out();
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            // Bytes the code page does not assign come out as SUB; user-defined characters
            // as private use.
            if (c != 0x1A && !IsPrivateUse(c))
                out.push_back(c);
        }
    }

    QStringDecoder& Decoder(int codePage)
    {
        for (auto& [page, decoder] : m_decoders) {
            if (page == codePage)
                return *decoder;
        }
        m_decoders.emplace_back(codePage,
                                std::make_unique<QStringDecoder>(DoubleByteCodePageName(codePage),
                                                                 QStringDecoder::Flag::Stateless));
        return *m_decoders.back().second;
    }

    void SkipBinary(int count)
    {
        if (count <= 0)
            return;
        const auto left = static_cast<long long>(m_end - m_p);
        m_p += std::min<long long>(count, left);
    }

    QString Result()
    {
        FlushDoubleBytes();
        if (!m_notes.empty()) {
            if (!m_body.empty() && m_body.back() != u'\n')
                m_body.append(u"\r\n");
            m_body.append(u"\r\n");
            m_body.append(m_notes);
            if (m_body.back() != u'\n')
                m_body.append(u"\r\n");
        }
        return QString::fromStdU16String(m_body);
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    std::size_t m_overflow = 0;
    std::u16string m_body;
    std::u16string m_notes;
    int m_codePage = 1252;
    int m_defaultFont = 0;
    std::vector<FontInfo> m_fonts; // by font number
    int m_fontEntry = -1;          // the font table entry being read
    std::string m_fontName;
    bool m_fontNameDone = false;
    // Bytes of text in a two-byte code page, decoded together when a run of them ends.
    std::string m_doubleBytes;
    int m_doubleByteCodePage = 0;
    bool m_leadPending = false; // the last of m_doubleBytes begins a character
    std::vector<std::pair<int, std::unique_ptr<QStringDecoder>>> m_decoders;
    int m_skip = 0; // fallback characters of \uN still to skip
    char16_t m_highSurrogate = 0;
    bool m_ignorable = false; // "\*" seen: the destination that follows may be skipped
    int m_footnoteNumber = 0;
};

} // namespace

bool LooksLikeRtf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

QString ReadRichText(QByteArrayView rtf)
{
    return RtfReader(rtf).Read();
}

} // namespace kovra
