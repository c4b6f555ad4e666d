/*
 * Decodes text bytes as UTF-8 or Windows-1252, choosing between them with a count of valid and
 * malformed UTF-8 sequences. It also rewrites every line end as CR LF.
 */
#include "platform/text_codec.h"

#include <QStringDecoder>

namespace kovra {

namespace {

// Covers bytes 0x80 to 0x9F only, indexed by byte - 0x80; for example, byte 0x85 reads entry 5.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return Cp1252High[byte - 0x80];
    // Every other byte keeps its own value as its code point.
    return byte;
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    // Exactly one QChar per byte, because every mapped code point fits in a single UTF-16 unit.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(Windows1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

Utf8Census CountUtf8(QByteArrayView bytes)
{
    Utf8Census census;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the range its second byte must fall in (the others
        // are 80..BF): what keeps out overlong forms, surrogates and code points past U+10FFFF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        // C0, C1, F5 to FF and a lone continuation byte 80 to BF all leave length at 0 and count
        // as one malformed byte. Example: E0 must be followed by A0 to BF, and ED only by 80 to
        // 9F.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        if (length == 0) {
            ++census.malformed;
            ++i;
            continue;
        }
        // fitting counts the lead byte plus the continuation bytes that fit it. Example: E2 82 41
        // stops at fitting 2 and counts one malformed sequence; i then moves to 41, which is read
        // as ASCII.
        qsizetype fitting = 1;
        while (fitting < length && i + fitting < n) {
            const unsigned char b = data[i + fitting];
            const bool fits = fitting == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
            if (!fits)
                break;
            ++fitting;
        }
        if (fitting == length)
            ++census.multiByte;
        else
            ++census.malformed;
        i += fitting;
    }
    return census;
}

QString DecodeLegacyText(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    const bool byteOrderMark = view.startsWith("\xEF\xBB\xBF");
    if (byteOrderMark)
        view = view.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(view);
    // With a byte-order mark, the text is UTF-8 whatever errors it holds.
    if (!decoder.hasError() || byteOrderMark)
        return text;
    const Utf8Census census = CountUtf8(view);
    // Example: 3 valid multi-byte sequences and 2 malformed ones stay UTF-8; 0 valid and 1
    // malformed fall back to Windows-1252.
    if (census.multiByte > 0 && census.malformed <= census.multiByte)
        return text;
    return DecodeWindows1252(bytes);
}

QString NormalizeLineEnds(const QString& text)
{
    const qsizetype n = text.size();
    // Fast path: already CR LF everywhere.
    bool clean = true;
    // A CR followed by LF skips past the LF; a lone CR or a lone LF ends the fast path. For
    // example, "a\r\nb" is returned unchanged.
    for (qsizetype i = 0; i < n && clean; ++i) {
        const QChar c = text[i];
        if (c == u'\r')
            clean = (i + 1 < n && text[i + 1] == u'\n') && (++i, true);
        else if (c == u'\n')
            clean = false;
    }
    if (clean)
        return text;
    QString out;
    out.reserve(n + n / 16 + 16);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A CR emits CR LF and swallows a following LF, so "a\r\rb" becomes "a\r\n\r\nb".
        if (c == u'\r') {
            out += QLatin1String("\r\n");
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace kovra
