// Output names and the encoded title for any title: the stem is a safe file-name part with one
// character per character of the title; the encoded title holds none of the characters it
// replaces.

#include "fuzz_support.h"
#include "html/encode_title.h"
#include "html/output_stem.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

namespace {

bool SafeStemCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || u == u'_' || (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z');
}

qsizetype CodePoints(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

void CheckTitle(const QString& title)
{
    using namespace kovra;
    const QString stem = MakeOutputStem(title);
    for (const QChar c : stem)
        fuzz::Check(SafeStemCharacter(c), "the stem holds only a-z, 0-9, - and _");
    fuzz::Check(stem.size() == CodePoints(title), "one stem character per title character");

    const QString encoded = EncodeTitle(title);
    for (const char16_t replaced :
         {u'-', u'"', u'\u00A0', u'\u20AC', u'\u00E9', u'\u2013', u'<', u'>', u'\''})
        fuzz::Check(!encoded.contains(QChar(replaced)), "listed characters are all replaced");
    // Only what XML cannot hold is left out: controls other than tab and line ends, U+FFFE,
    // U+FFFF and lone surrogates.
    qsizetype unholdable = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const char16_t u = title[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < title.size() && title[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF ||
            QChar::isSurrogate(u))
            ++unholdable;
    }
    fuzz::Check(encoded.size() >= title.size() - unholdable,
                "encoding leaves out only what XML cannot hold");
    for (qsizetype at = encoded.indexOf(u'&'); at >= 0; at = encoded.indexOf(u'&', at + 1))
        fuzz::Check(encoded.mid(at).contains(
                        QRegularExpression(QStringLiteral("^&(#[0-9]+|amp|lt|gt|quot);"))),
                    "every ampersand starts a reference");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The title as typed (UTF-8), and the same bytes as raw UTF-16, which may hold unpaired
    // surrogates.
    CheckTitle(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    CheckTitle(units);
    return 0;
}
