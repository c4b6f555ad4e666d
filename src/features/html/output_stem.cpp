#include "html/output_stem.h"

#include <QChar>

namespace kovra {

namespace {

// Vowels that look-alike characters are folded to. The six accented Italian vowels fold to their
// base letter; the others are the characters that Windows-1252 codes 131 to 167 turn into, which
// titles typed on older systems carry in place of accented vowels.
char FoldedVowel(char32_t c)
{
    switch (c) {
    case 0x00E9: // é
    case 0x02C6: // modifier circumflex (code 136)
    case 0x2030: // per mille sign (code 137)
    case 0x00E8: // è
        return 'e';
    case 0x0192: // small f with hook (code 131)
    case 0x201E: // double low-9 quotation mark (code 132)
    case 0x00E0: // à
    case 0x2020: // dagger (code 134)
    case 0x00A0: // no-break space (code 160)
    case 0x00A6: // broken bar (code 166)
        return 'a';
    case 0x2039: // single left-pointing angle quotation mark (code 139)
    case 0x00EC: // ì
    case 0x00A1: // inverted exclamation mark (code 161)
        return 'i';
    case 0x201C: // left double quotation mark (code 147)
    case 0x201D: // right double quotation mark (code 148)
    case 0x00F2: // ò
    case 0x2122: // trade mark sign (code 153)
    case 0x00A2: // cent sign (code 162)
    case 0x00A7: // section sign (code 167)
        return 'o';
    case 0x2013: // en dash (code 150)
    case 0x00F9: // ù
    case 0x0161: // small s with caron (code 154)
    case 0x00A3: // pound sign (code 163)
        return 'u';
    default:
        return 0;
    }
}

bool KeptInStem(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

// Works character by character (code point by code point) with the one-to-one lower-case
// mapping, so the stem has one character for every character of the title. A character outside
// the Basic Multilingual Plane (two UTF-16 units) is one character and gives one "_"; so does a
// lone surrogate.
QString MakeOutputStem(const QString& title)
{
    QString stem;
    stem.reserve(title.size());
    const qsizetype n = title.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = title[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && title[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(title[i], title[i + 1]);
            ++i;
        }
        c = QChar::toLower(c);
        if (const char vowel = FoldedVowel(c))
            stem.append(QLatin1Char(vowel));
        else if (KeptInStem(c))
            stem.append(QChar(static_cast<char16_t>(c)));
        else
            stem.append(u'_'); // a space in step three, an underscore in step four
    }
    return stem;
}

namespace {

bool NamesSomething(const QString& stem)
{
    for (const QChar c : stem) {
        if (c.isLetterOrNumber())
            return true; // the stem holds only ASCII letters, digits, "-" and "_"
    }
    return false;
}

} // namespace

QString PublicationStem(const QString& title, const QString& projectName)
{
    for (const QString& name : {title, projectName}) {
        const QString stem = MakeOutputStem(name);
        if (NamesSomething(stem))
            return stem;
    }
    return QString::fromUtf16(FallbackStem);
}

} // namespace kovra
