#include "html/encode_title.h"

#include "html/escape.h"

#include <array>

namespace kovra {

namespace {

struct TitleReference
{
    char16_t character;
    int code; // the number written into the reference
};

// The characters a title may carry that are written as numeric references, in table order. The
// code is the character's code point, except for the hyphen (written as the en dash reference)
// and the trade mark sign and the two dashes (written with their Windows-1252 codes).
constexpr std::array<TitleReference, 86> TitleReferences{{
    {0x002D, 8211},
    {0x00A1, 0xA1},
    {0x00BF, 0xBF},
    {0x0022, 0x22},
    {0x201C, 0x201C},
    {0x201D, 0x201D},
    {0x2018, 0x2018},
    {0x2019, 0x2019},
    {0x00AB, 0xAB},
    {0x00BB, 0xBB},
    {0x00A0, 0xA0},
    {0x00A2, 0xA2},
    {0x00A9, 0xA9},
    {0x00F7, 0xF7},
    {0x00B5, 0xB5},
    {0x00B7, 0xB7},
    {0x00B6, 0xB6},
    {0x00B1, 0xB1},
    {0x20AC, 0x20AC},
    {0x00A3, 0xA3},
    {0x00AE, 0xAE},
    {0x00A7, 0xA7},
    {0x2122, 153},
    {0x00A5, 0xA5},
    // Accented letters, each small letter followed by its capital.
    {0x00E1, 0xE1},
    {0x00C1, 0xC1},
    {0x00E0, 0xE0},
    {0x00C0, 0xC0},
    {0x00E2, 0xE2},
    {0x00C2, 0xC2},
    {0x00E5, 0xE5},
    {0x00C5, 0xC5},
    {0x00E3, 0xE3},
    {0x00C3, 0xC3},
    {0x00E4, 0xE4},
    {0x00C4, 0xC4},
    {0x00E6, 0xE6},
    {0x00C6, 0xC6},
    {0x00E7, 0xE7},
    {0x00C7, 0xC7},
    {0x00E9, 0xE9},
    {0x00C9, 0xC9},
    {0x00E8, 0xE8},
    {0x00C8, 0xC8},
    {0x00EA, 0xEA},
    {0x00CA, 0xCA},
    {0x00EB, 0xEB},
    {0x00CB, 0xCB},
    {0x00ED, 0xED},
    {0x00CD, 0xCD},
    {0x00EC, 0xEC},
    {0x00CC, 0xCC},
    {0x00EE, 0xEE},
    {0x00CE, 0xCE},
    {0x00EF, 0xEF},
    {0x00CF, 0xCF},
    {0x00F1, 0xF1},
    {0x00D1, 0xD1},
    {0x00F3, 0xF3},
    {0x00D3, 0xD3},
    {0x00F2, 0xF2},
    {0x00D2, 0xD2},
    {0x00F4, 0xF4},
    {0x00D4, 0xD4},
    {0x00F8, 0xF8},
    {0x00D8, 0xD8},
    {0x00F5, 0xF5},
    {0x00D5, 0xD5},
    {0x00F6, 0xF6},
    {0x00D6, 0xD6},
    {0x00DF, 0xDF},
    {0x00FA, 0xFA},
    {0x00DA, 0xDA},
    {0x00F9, 0xF9},
    {0x00D9, 0xD9},
    {0x00FB, 0xFB},
    {0x00DB, 0xDB},
    {0x00FC, 0xFC},
    {0x00DC, 0xDC},
    {0x00FF, 0xFF},
    {0x00B4, 0xB4},
    {0x0060, 0x60},
    {0x0152, 0x152},
    {0x0153, 0x153},
    {0x2013, 150},
    {0x2014, 151},
}};

int ReferenceCode(char16_t c)
{
    for (const TitleReference& row : TitleReferences) {
        if (row.character == c)
            return row.code;
    }
    return 0;
}

} // namespace

// No replacement text holds a character of the table, so one pass over the title gives the
// same result as applying the rows one after another. The characters between two table rows
// are escaped as a run: the table holds no surrogate, so a run never splits a pair.
QString EncodeTitle(const QString& title)
{
    QString out;
    out.reserve(title.size() + title.size() / 2);
    const QStringView all(title);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const int code = ReferenceCode(all[i].unicode());
        if (code == 0)
            continue;
        out.append(HtmlEscaped(all.sliced(runStart, i - runStart)));
        out.append(QLatin1String("&#"));
        out.append(QString::number(code));
        out.append(u';');
        runStart = i + 1;
    }
    out.append(HtmlEscaped(all.sliced(runStart)));
    return out;
}

} // namespace kovra
