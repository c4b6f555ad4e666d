#pragma once

// The control words the RTF reader gives a meaning to, for rtf_reader.cpp only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kovra::rtf_detail {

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

// The table of every control word with a meaning, built on first use.
const WordTable& Words();

} // namespace kovra::rtf_detail
