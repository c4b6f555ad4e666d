#include "import/rtf_reader.h"

#include "import/code_pages.h"
#include "import/rtf_fonts.h"
#include "import/rtf_words.h"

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

using namespace rtf_detail;

// Why the characters of a group are not text, as bits of GroupState::suppressed.
enum Suppressed : std::uint8_t {
    Hidden = 1,     // \v
    Deleted = 2,    // \deleted
    TableProps = 4, // inside \nesttableprops, where only the end of the row counts
};

// The formatting of one group: pushed on '{' and restored on '}', so a word such as \v or \f stops
// applying when its group closes.
struct GroupState
{
    Dest dest = Dest::Text;
    std::uint8_t suppressed = 0;
    int uc = 1;    // fallback characters that follow \uN
    int font = -1; // -1: the default font
};

// Deeper groups than this are read as skipped: their text is lost, the rest is not.
constexpr std::size_t MaxDepth = 1024;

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
    // Holds pointers into the input, which must outlive the reader.
    explicit RtfReader(QByteArrayView rtf)
        : m_p(reinterpret_cast<const unsigned char*>(rtf.data())), m_end(m_p + rtf.size())
    {
        m_body.reserve(static_cast<std::size_t>(rtf.size()));
    }

    QString Read()
    {
        // Bytes before the first '{' are not part of the document and are passed over.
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
    // Groups nested past MaxDepth have no saved state of their own, so they count as skipped
    // whatever m_state says.
    Dest CurrentDest() const { return m_overflow > 0 ? Dest::Skip : m_state.dest; }

    // True when the group's characters are text, the reasons in `ignored` not counted (the end
    // of a row is text inside \nesttableprops, where nothing else is).
    bool Emitting(std::uint8_t ignored = 0) const
    {
        const Dest d = CurrentDest();
        // Example: for \row inside \nesttableprops, suppressed is TableProps and ignored is
        // TableProps, so the mask is 0 and the row end is written; \v on top would still block it.
        return (d == Dest::Text || d == Dest::Footnote) && (m_state.suppressed & ~ignored) == 0;
    }

    // Footnote text goes to m_notes, which Result appends after the body; all other text goes to
    // m_body.
    std::u16string& Out() { return m_state.dest == Dest::Footnote ? m_notes : m_body; }

    void Emit(char16_t c)
    {
        m_highSurrogate = 0;
        if (Emitting()) {
            // Gathered two-byte text is written first so that it keeps its place before c.
            m_doubleBytes.Flush(Out());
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
            m_doubleBytes.Flush(Out());
            // Example: U+1F600 leaves 0xF600, so the pair is 0xD800 + 0x3D = 0xD83D and 0xDC00 +
            // 0x200 = 0xDE00.
            c -= 0x10000;
            Out().push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            Out().push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }

    void EmitLineEnd()
    {
        m_highSurrogate = 0;
        if (Emitting()) {
            m_doubleBytes.Flush(Out());
            Out().append(u"\r\n");
        }
    }

    void OpenGroup()
    {
        m_doubleBytes.Flush(Out());
        m_skip = 0;
        m_ignorable = false;
        // Past MaxDepth only a count is kept, so memory stays bounded however deep the nesting;
        // the matching '}' lowers the count before any saved state is touched.
        if (m_overflow > 0 || m_stack.size() >= MaxDepth)
            ++m_overflow;
        else
            m_stack.push_back(m_state);
    }

    // True when the outermost group has closed.
    bool CloseGroup()
    {
        m_doubleBytes.Flush(Out());
        m_skip = 0;
        m_ignorable = false;
        if (m_overflow > 0) {
            --m_overflow;
            return false;
        }
        if (m_stack.empty())
            return true;
        // Leaving the \fonttbl group ends the name of its last entry even without a closing
        // semicolon; nested entry groups keep Dest::FontTable and do not.
        const bool fontTable = m_state.dest == Dest::FontTable;
        m_state = m_stack.back();
        m_stack.pop_back();
        if (fontTable && m_state.dest != Dest::FontTable)
            m_fonts.EndName();
        // The first '{' pushed the state outside the document, so an empty stack after popping
        // means the outermost group has closed.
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
        // Bytes from 0x80 up are code page text and go through TextByte one at a time.
        if (c >= 0x80) {
            ++m_p;
            TextByte(c);
            return;
        }
        // Read has already consumed CR and LF; of the other control bytes only tab is text.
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
            if (m_doubleBytes
                    .LeadPending()) { // the second byte of a two-byte character written as it is
                TextByte(*start);
                ++start;
            }
            m_doubleBytes.Flush(Out());
            const FontInfo* font = CurrentFont();
            // In a symbol font even ASCII letters are glyph codes, so each byte is mapped;
            // otherwise each byte widens to the same UTF-16 unit.
            if (font != nullptr && font->symbol != SymbolFont::None) {
                for (const unsigned char* q = start; q < m_p; ++q)
                    EmitSymbol(font->symbol, *q);
            } else {
                Out().append(start, m_p);
            }
        } else if (CurrentDest() == Dest::FontTable) {
            m_fonts.NameText(start, m_p);
        }
    }

    void ControlWordOrSymbol()
    {
        // A backslash at the very end of the input stands for nothing.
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
        // A minus counts only when a digit follows, so in "\word-" the hyphen stays text.
        if (m_p + 1 < m_end && *m_p == '-' && IsDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        bool hasParameter = false;
        long long magnitude = 0;
        while (m_p < m_end && IsDigit(*m_p)) {
            hasParameter = true;
            // Once magnitude exceeds INT_MAX it stops growing, so long digit strings cannot
            // overflow and the clamp below gives INT_MAX or INT_MIN.
            if (magnitude <= INT_MAX) // huge numbers saturate
                magnitude = magnitude * 10 + (*m_p - '0');
            ++m_p;
        }
        // One space after the word is its delimiter, not text.
        if (m_p < m_end && *m_p == ' ')
            ++m_p;
        const long long value = negative ? -magnitude : magnitude;
        const int parameter = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
        ControlWord(name, hasParameter, parameter);
    }

    void ControlWord(std::string_view name, bool hasParameter, int parameter)
    {
        m_doubleBytes.Flush(Out()); // a control word between its two bytes cuts a character off
        // \* covers only the word right after it, so it is taken here and cleared whatever
        // follows.
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        const WordAction* found = m_words.Find(name);
        // \bin is handled before the skip and destination checks, since its raw bytes must be
        // stepped over even in skipped groups or they would be parsed as RTF; the word itself then
        // counts as one fallback character.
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
        // An unknown word is ignored, but after \* it makes the whole group skipped.
        if (!found) {
            if (ignorable)
                m_state.dest = Dest::Skip;
            return;
        }
        const WordAction action = *found;
        // After \* only \footnote and \nesttableprops keep their meaning; any other known word
        // makes its group skipped.
        if (ignorable && action.act != Act::Footnote && action.act != Act::TableProps) {
            m_state.dest = Dest::Skip;
            return;
        }
        // Inside the font table only words with a number matter, and they describe the entry, not
        // the text.
        if (dest == Dest::FontTable) {
            if (hasParameter)
                m_fonts.Word(action.act, parameter);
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
            // Example: "a\cell b\cell\row" has written "a\tb\t"; the last tab is removed and CR LF
            // follows "a\tb".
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
            // Numbers outside 0 to MaxFontNumber fall back to the default font, as the font table
            // ignores them too.
            m_state.font = (parameter >= 0 && parameter <= MaxFontNumber) ? parameter : -1;
            break;
        case Act::Plain:
            m_state.font = -1;
            // \plain clears Hidden and Deleted but keeps TableProps, so text inside
            // \nesttableprops stays out.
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
            // \v and \v1 turn hidden text on; \v0 turns it off.
            SetSuppressed(Hidden, !hasParameter || parameter != 0);
            break;
        case Act::Deleted:
            SetSuppressed(Deleted, !hasParameter || parameter != 0);
            break;
        case Act::FootnoteNo:
            // Only a \chftn in the body starts a new number; the one inside the footnote repeats
            // it, and max shows 1 if no body mark came first.
            if (m_state.dest == Dest::Text)
                ++m_footnoteNumber;
            EmitNumber(std::max(m_footnoteNumber, 1));
            break;
        case Act::Footnote:
            // Only a footnote met in body text becomes a note, and each new note starts on its own
            // line.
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

    void ControlSymbol(unsigned char c)
    {
        // Example: \'e9 gives 14 * 16 + 9 = 0xE9, read as text in the current code page.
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
        // In the two-byte code pages a second byte can have the value of a backslash or brace,
        // which RTF escapes.
        if (m_doubleBytes.LeadPending() && (c == '\\' || c == '{' || c == '}')) {
            TextByte(c); // the second byte of a two-byte character, escaped
            return;
        }
        m_doubleBytes.Flush(Out());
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
        // A backslash before a line end of the file is read as a line end, like \par.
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
        // SymbolToUnicode gives 0 for a byte the font has no character for; then nothing is
        // written.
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
        // Without \fN in the group, the font is the one \deff named, 0 if none.
        return m_fonts.Find(m_state.font >= 0 ? m_state.font : m_defaultFont);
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
        // Bytes inside the font table, such as \'hh in a font name, belong to the name.
        if (CurrentDest() == Dest::FontTable) {
            m_fonts.NameText(&byte, &byte + 1);
            return;
        }
        // Hidden, deleted or skipped text is dropped, and so is any pending high surrogate.
        if (!Emitting()) {
            m_highSurrogate = 0;
            return;
        }
        const FontInfo* font = CurrentFont();
        if (font != nullptr && font->symbol != SymbolFont::None) {
            EmitSymbol(font->symbol, byte);
            return;
        }
        // A font's own code page wins; 0 means the table gave none, so the document's applies.
        const int codePage = font != nullptr && font->codePage != 0 ? font->codePage : m_codePage;
        if (DoubleByteCodePageName(codePage) == nullptr) {
            Emit(CodePageToUnicode(codePage, byte));
            return;
        }
        m_highSurrogate = 0;
        // Two-byte text is decoded later, when its run ends or anything else is written.
        m_doubleBytes.Add(codePage, byte, Out());
    }

    void SkipBinary(int count)
    {
        if (count <= 0)
            return;
        const auto left = static_cast<long long>(m_end - m_p);
        // A \bin count past the end of input stops at the end instead of stepping beyond it.
        m_p += std::min<long long>(count, left);
    }

    QString Result()
    {
        m_doubleBytes.Flush(Out());
        // Footnotes follow the body after an empty line, and the text then always ends with a line
        // end.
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
    // Groups opened past MaxDepth and not yet closed; while above zero everything is skipped.
    std::size_t m_overflow = 0;
    std::u16string m_body;
    std::u16string m_notes;
    // The document's code page, set by \ansicpg or a charset word.
    int m_codePage = 1252;
    int m_defaultFont = 0;
    const WordTable& m_words = Words();
    FontTable m_fonts;
    DoubleBytes m_doubleBytes;
    int m_skip = 0; // fallback characters of \uN still to skip
    char16_t m_highSurrogate = 0;
    bool m_ignorable = false; // "\*" seen: the destination that follows may be skipped
    // The last footnote number; each \chftn in body text raises it.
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

// A new reader per call, so no state carries over between documents.
QString ReadRichText(QByteArrayView rtf)
{
    return RtfReader(rtf).Read();
}

} // namespace kovra
