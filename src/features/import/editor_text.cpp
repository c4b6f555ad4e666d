#include "import/editor_text.h"

#include "platform/text_codec.h"

namespace kovra {

namespace {

// True for every character that MakeEditorText changes, lone CR and LF included.
inline bool NeedsWork(char16_t c)
{
    if (c < 0x20)
        return c != u'\t';
    if (c < 0x7F)
        return false;
    if (c <= 0x9F) // DEL and the C1 controls
        return true;
    return c >= 0xD800 && (c <= 0xDFFF || c >= 0xFFFE);
}

} // namespace

QString MakeEditorText(const QString& text)
{
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();

    // Most converted text needs only its LFs widened; find the first character that needs work
    // and leave the text shared when it is already clean.
    qsizetype first = 0;
    for (; first < n; ++first) {
        const char16_t c = in[first];
        if (!NeedsWork(c))
            continue;
        if (c == u'\r' && first + 1 < n && in[first + 1] == u'\n') {
            ++first;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && first + 1 < n && in[first + 1] >= 0xDC00 &&
            in[first + 1] <= 0xDFFF) {
            ++first;
            continue;
        }
        break;
    }
    if (first == n)
        return text;

    QString result(n + n / 8 + 16, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    qsizetype capacity = result.size();
    qsizetype used = first;
    std::copy(in, in + first, out);
    for (qsizetype i = first; i < n; ++i) {
        if (capacity - used < 2) {
            result.resize(used);
            result.resize(capacity + capacity / 2 + 16);
            capacity = result.size();
            out = reinterpret_cast<char16_t*>(result.data());
        }
        const char16_t c = in[i];
        if (!NeedsWork(c)) {
            out[used++] = c;
            continue;
        }
        if (c == u'\r' || c == u'\n' || c == u'\f') {
            out[used++] = u'\r';
            out[used++] = u'\n';
            if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                ++i;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 &&
                   in[i + 1] <= 0xDFFF) {
            out[used++] = c;
            out[used++] = in[++i];
        }
        // Everything else (other controls, lone surrogates, U+FFFE, U+FFFF) is dropped.
    }
    result.resize(used);
    return result;
}

QString EditorTextFromBytes(const QByteArray& bytes)
{
    return MakeEditorText(DecodeLegacyText(bytes));
}

QString PlainTextAsMarkup(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace kovra
