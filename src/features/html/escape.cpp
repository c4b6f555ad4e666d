#include "html/escape.h"

namespace kovra {

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// Whether the UTF-16 unit at i is half of a surrogate pair (a character outside the BMP).
bool PairedSurrogate(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i > 0 && text[i - 1].isHighSurrogate();
    return false;
}

// Characters an XML 1.0 document cannot contain, not even as a character reference.
bool NotXmlCharacter(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u < 0x20)
        return u != u'\t' && u != u'\n' && u != u'\r';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    return QChar::isSurrogate(u) && !PairedSurrogate(text, i);
}

void AppendReference(QString& out, int code)
{
    out += QLatin1String("&#");
    out += QString::number(code);
    out += u';';
}

void AppendPercentEncoded(QString& out, QStringView character)
{
    const QByteArray bytes = character.toUtf8();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        out += u'%';
        out += QLatin1Char(HexDigits[b >> 4]);
        out += QLatin1Char(HexDigits[b & 0xF]);
    }
}

// ASCII characters that stay as they are in a relative URL path: unreserved, sub-delimiters
// (apostrophe excepted), ":", "@" and "/".
bool PlainInUrl(char16_t u)
{
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    switch (u) {
    case u'-':
    case u'.':
    case u'_':
    case u'~':
    case u'!':
    case u'$':
    case u'&':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u',':
    case u';':
    case u'=':
    case u':':
    case u'@':
    case u'/':
        return true;
    default:
        return false;
    }
}

void AppendUnicodeEscape(QString& out, char16_t u)
{
    out += QLatin1String("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QLatin1Char(HexDigits[(u >> shift) & 0xF]);
}

} // namespace

QString HtmlEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            continue;
        case u'<':
            out += QLatin1String("&lt;");
            continue;
        case u'>':
            out += QLatin1String("&gt;");
            continue;
        case u'"':
            out += QLatin1String("&quot;");
            continue;
        case u'\'':
            out += QLatin1String("&#39;");
            continue;
        case u'\t':
        case u'\n':
        case u'\r':
            AppendReference(out, c.unicode());
            continue;
        default:
            break;
        }
        if (!NotXmlCharacter(text, i))
            out += c;
    }
    return out;
}

QString FileNameUrl(QStringView fileName)
{
    QString url;
    url.reserve(fileName.size() + 8);
    const qsizetype colon = fileName.indexOf(u':');
    const qsizetype slash = fileName.indexOf(u'/');
    if (colon >= 0 && (slash < 0 || colon < slash))
        url += QLatin1String("./");
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const char16_t u = fileName[i].unicode();
        if (u < 0x80) {
            if (PlainInUrl(u))
                url += QChar(u);
            else
                AppendPercentEncoded(url, fileName.sliced(i, 1));
        } else if (NotXmlCharacter(fileName, i)) {
            // A lone surrogate names no character a file name could hold.
        } else if (QChar::isHighSurrogate(u)) {
            url += fileName.sliced(i, 2); // paired, or NotXmlCharacter had said so
            ++i;
        } else if (u == 0x2028 || u == 0x2029 || (u >= 0x80 && u < 0xA0)) {
            AppendPercentEncoded(url, fileName.sliced(i, 1));
        } else {
            url += QChar(u); // other letters stay readable; the browser encodes them itself
        }
    }
    return HtmlEscaped(url);
}

QString CssValue(QStringView value)
{
    QString out;
    out.reserve(value.size() + 4);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        // Two hyphens in a row would end the comment the page's rules stand in for an XML
        // reader, so the second one is escaped.
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || u == u'#' || u == u'%' || u == u'.' ||
                           u == u' ' || (u == u'-' && !out.endsWith(u'-'));
        if (plain) {
            out += QChar(u);
            continue;
        }
        if (NotXmlCharacter(value, i))
            continue;
        char32_t code = u;
        if (QChar::isHighSurrogate(u)) {
            code = QChar::surrogateToUcs4(value[i], value[i + 1]);
            ++i;
        }
        // The hexadecimal escape ends at the blank after it, which CSS takes as part of it.
        out += u'\\';
        out += QString::number(static_cast<uint>(code), 16);
        out += u' ';
    }
    return out;
}

QString ScriptString(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        switch (u) {
        case u'\\':
            out += QLatin1String("\\\\");
            continue;
        case u'\'':
            out += QLatin1String("\\'");
            continue;
        case u'"':
            out += QLatin1String("\\\"");
            continue;
        case u'&':
        case u'<':
        case u'>':
        case 0x7F:
        case 0x2028:
        case 0x2029:
            AppendUnicodeEscape(out, u);
            continue;
        default:
            break;
        }
        if (u < 0x20 || (QChar::isSurrogate(u) && !PairedSurrogate(text, i)) || u == 0xFFFE ||
            u == 0xFFFF)
            AppendUnicodeEscape(out, u);
        else
            out += QChar(u);
    }
    return out;
}

} // namespace kovra
