#pragma once

#include <QString>
#include <array>

namespace kovra {

// The numbered user-interface texts: entry 0 is the window caption set at start-up, entries
// 1..Size-1 come from the language file in file order. The table has room beyond the entries
// the shipped files hold, so new texts can be appended to the files.
class MessageTable
{
public:
    static constexpr int Size = 400;

    const QString& at(int entry) const
    {
        static const QString empty;
        return (entry >= 0 && entry < Size) ? m_entries[static_cast<size_t>(entry)] : empty;
    }
    const QString& operator[](int entry) const { return at(entry); }
    void set(int entry, const QString& text)
    {
        if (entry >= 0 && entry < Size)
            m_entries[static_cast<size_t>(entry)] = text;
    }

private:
    std::array<QString, Size> m_entries;
};

} // namespace kovra
