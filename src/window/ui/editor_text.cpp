/*
 * Converts line ends between the document's CR LF form and the editor's single line feed, in both
 * directions.
 */
#include "ui/editor_text.h"

namespace kovra {

QString ToEditorText(const QString& text)
{
    // Without any CR, the text is returned unchanged.
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString result = text;
    // Pairs go first, so "\r\n" becomes one line feed rather than two.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString FromEditorText(const QString& raw)
{
    QString result = raw;
    result.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    result.replace(QChar::LineSeparator, QLatin1Char('\n'));
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return result;
}

} // namespace kovra
