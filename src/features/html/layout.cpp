#include "html/layout.h"

#include "core/numbers.h"

#include <limits>

namespace kovra {

namespace {

const QString Marker = QStringLiteral("<newpage>");
const QString MarkerLine = QStringLiteral("<newpage>\r\n");
constexpr qsizetype MarkerLineMeasure = 12; // "<newpage>" plus the CR LF before and after it
constexpr qsizetype DisplayLineWidth = 80;

QString TotalPageStatus(long long pages)
{
    return QStringLiteral("Total Page :  ") + QString::number(pages);
}

// Drops the marker lines a previous layout wrote: every "<newpage>" directly followed by CR LF
// that begins a line (at the very start or right after a CR LF). A marker the user typed at the
// end of a line is kept, like one typed inside a line; dropping it together with the following
// CR LF would glue two lines of the user's text together.
QString RemoveMarkerLines(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    qsizetype copied = 0;
    while (true) {
        const qsizetype at = text.indexOf(MarkerLine, from);
        if (at < 0)
            break;
        const bool startsLine =
            at == 0 || (at >= 2 && text[at - 2] == u'\r' && text[at - 1] == u'\n');
        if (startsLine) {
            out.append(QStringView(text).mid(copied, at - copied));
            copied = at + MarkerLine.size();
            from = copied;
        } else {
            from = at + 1;
        }
    }
    if (copied == 0)
        return text;
    out.append(QStringView(text).mid(copied));
    return out;
}

// The text without the space characters at its very start and end (line breaks stay).
QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

// Running state of the line estimate.
class LineCounter
{
public:
    explicit LineCounter(int linesPerPage) : m_linesPerPage(linesPerPage) {}

    // Counts one line of the given measure; true when the remainder fell, that is when a page
    // ends behind this line.
    bool Count(qsizetype measure)
    {
        m_estimatedLines += measure > DisplayLineWidth ? measure / DisplayLineWidth + 1 : 1;
        const long long remainder = m_estimatedLines % m_linesPerPage;
        const bool pageEnds = remainder < m_previousRemainder;
        m_previousRemainder = remainder;
        return pageEnds;
    }
    long long estimatedLines() const { return m_estimatedLines; }

private:
    const int m_linesPerPage;
    long long m_estimatedLines = 0;
    long long m_previousRemainder = 0;
};

} // namespace

int LinesPerPage(const QString& linesText)
{
    return RoundHalfEven(LeadingNumber(linesText));
}

// One pass over the text. Each line ending in CR LF is measured from the CR of the line break
// before it (from the first character for the first line); where the estimate's remainder falls
// a marker line is written behind the line's CR LF and counted as a line of its own, exactly as
// if it had been inserted into the text and found by the next search.
LayoutResult LayOutPages(const QString& text, const QString& linesPerPageText)
{
    LayoutResult result;
    const QString source = RemoveMarkerLines(text);
    const int linesPerPage = LinesPerPage(linesPerPageText);
    if (linesPerPage < 1) {
        result.linesPerPageValid = false;
        result.text = TrimSpaces(source);
        result.totalStatus = TotalPageStatus(1);
        return result;
    }

    LineCounter counter(linesPerPage);
    long long markers = 0;
    QString out;
    out.reserve(source.size() + source.size() / 8);
    const QStringView view(source);
    qsizetype copied = 0;       // source characters already in out
    qsizetype measureStart = 0; // 0-based position where the next measure starts
    qsizetype searchFrom = 0;
    while (true) {
        const qsizetype cr = source.indexOf(QLatin1String("\r\n"), searchFrom);
        if (cr < 0)
            break;
        searchFrom = cr + 1;
        const qsizetype measure = cr - measureStart + 1;
        measureStart = cr;
        if (!counter.Count(measure))
            continue;
        out.append(view.mid(copied, cr + 2 - copied));
        copied = cr + 2;
        out.append(MarkerLine);
        ++markers;
        // The marker line itself is the next line found. Its remainder is one more than the
        // one that just fell, so it never ends a page itself; the loop keeps the general rule
        // anyway. The following text line is measured from the marker line's CR, which is
        // just as long as a measure from the CR of the source line break.
        while (counter.Count(MarkerLineMeasure)) {
            out.append(MarkerLine);
            ++markers;
        }
    }
    out.append(view.mid(copied));

    result.text = TrimSpaces(out);
    result.estimatedLines = counter.estimatedLines();
    result.pageCount =
        static_cast<int>(std::min<long long>(markers, std::numeric_limits<int>::max()));
    result.totalStatus = TotalPageStatus(markers + 1);
    return result;
}

} // namespace kovra
