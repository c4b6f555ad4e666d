/*
 * Converts line ends between the CR LF form of stored text and the single LF form the editor works
 * with.
 */
#include "ui/editor_text.h"

namespace kovra {

QString ToEditorText(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString result;
    result.reserve(text.size());
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('\r')) {
            result.append(QLatin1Char('\n'));
            // CR LF and a lone CR both become one LF.
            if (i + 1 < size && data[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            result.append(c);
        }
    }
    return result;
}

QString FromEditorText(const QString& raw)
{
    QString result;
    // The extra room is for the CR added before each break.
    result.reserve(raw.size() + raw.size() / 32 + 16);
    for (const QChar c : raw) {
        // Unicode paragraph and line separators also become CR LF, so "a\nb" returns to "a\r\nb".
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            result.append(QLatin1Char('\r'));
            result.append(QLatin1Char('\n'));
        } else {
            result.append(c);
        }
    }
    return result;
}

} // namespace kovra
