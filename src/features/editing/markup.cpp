/*
 * Builds the text the markup commands insert: the markup of a table from the table frame's fields,
 * and a page width that carries a percent sign.
 */
#include "editing/markup.h"

#include "core/numbers.h"
#include "core/view.h"

#include <algorithm>

namespace kovra {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// A typed count becomes its leading number, rounded half to even and held between 0 and maximum,
// so a count above the bound gives the bound and a negative one gives no rows or cells.
int TableCount(const QString& text, int maximum)
{
    return std::clamp(RoundHalfEven(LeadingNumber(text)), 0, maximum);
}

} // namespace

// Only spaces are stripped; a tab or line break at either end stays.
QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString TableHtml(const TableFields& fields, const QString& cellText)
{
    const int rows = TableCount(fields.rows, MaxTableRows);
    const int columns = TableCount(fields.cols, MaxTableColumns);

    QString cells;
    const QString cell =
        QStringLiteral("<td align='center'>") + cellText + QStringLiteral("</td>") + CrLf;
    for (int column = 0; column < columns; ++column)
        cells += cell;
    const QString row = QStringLiteral("<tr>") + CrLf + cells + QStringLiteral("</tr>") + CrLf;

    QString html;
    // Room for every row plus the table's own tags, so the loop below appends without growing the
    // string.
    html.reserve((row.size() * rows) + 200);
    html += CrLf + QStringLiteral("<table width='") + fields.width + QStringLiteral("%' border='") +
            TrimSpaces(fields.border) + QStringLiteral("' align='") + fields.alignment +
            QStringLiteral("'>") + CrLf;
    for (int r = 0; r < rows; ++r)
        html += row;
    html += QStringLiteral("</table><p class='style2'>&nbsp; </p>") + CrLf;
    return html;
}

QString PageWidthWithPercent(const QString& text)
{
    // "50" becomes "50%"; "50%" or "%50" stays as typed.
    return text.contains(u'%') ? text : text + u'%';
}

} // namespace kovra
