/*
 * Cuts a text into pages at each "<newpage>" marker and writes every page as a complete HTML file
 * named by the stem and the page number. FindMarker locates markers with a byte search over the
 * UTF-16 data. PageViews turns the text into views, with no copies, capped at a page count.
 * PageBuilder encodes the head and tail shared by all pages once from the options, and Build wraps
 * one page's text between them. WritePageSet uses a single builder for every page, writes the
 * files in order and stops at the first failure.
 */
#include "html/page_set.h"

#include "core/view.h"
#include "html/escape.h"
#include "html/whole_file.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <cstring>

namespace kovra {

namespace {

const QString Marker = QStringLiteral("<newpage>");

// The marker's position from `from` on, -1 when there is none. The C library's byte search
// runs through a text of megabytes about three times faster than QString::indexOf; a hit between
// two characters is passed over.
qsizetype FindMarker(const QString& text, qsizetype from)
{
    const char* const bytes = reinterpret_cast<const char*>(text.constData());
    const size_t total = static_cast<size_t>(text.size()) * sizeof(QChar);
    const size_t markerBytes = static_cast<size_t>(Marker.size()) * sizeof(QChar);
    // A negative from is treated as 0; positions are turned into byte offsets because memmem
    // counts bytes, two per QChar.
    for (size_t at = static_cast<size_t>(qMax<qsizetype>(from, 0)) * sizeof(QChar); at < total;) {
        const void* hit = ::memmem(bytes + at, total - at, Marker.constData(), markerBytes);
        if (!hit)
            return -1;
        const size_t offset = static_cast<size_t>(static_cast<const char*>(hit) - bytes);
        // An odd offset means the match starts in the middle of one QChar and ends in the middle
        // of another, so it is not a real marker; the search goes on one byte further.
        if (offset % sizeof(QChar) == 0)
            return static_cast<qsizetype>(offset / sizeof(QChar));
        at = offset + 1;
    }
    return -1;
}

QList<QStringView> PageViews(const QString& text, int maxPages)
{
    QList<QStringView> pages;
    const QStringView all(text);
    qsizetype start = 0;
    // The loop stops after maxPages - 1 pages, so the final append keeps the count at most max(1,
    // maxPages). For example, with maxPages 3 and "a<newpage>b<newpage>c<newpage>d", the pages are
    // "a", "b" and "c", and "d" is dropped. An empty text gives one empty page.
    while (pages.size() < qMax(1, maxPages) - 1) {
        const qsizetype at = FindMarker(text, start);
        if (at < 0)
            break;
        pages.append(all.mid(start, at - start));
        // Reading resumes behind the marker's 9 characters, so the marker itself belongs to no
        // page.
        start = at + Marker.size();
    }
    // The last page kept ends at the next marker, or holds the rest when there is none.
    const qsizetype end = FindMarker(text, start);
    pages.append(end < 0 ? all.mid(start) : all.mid(start, end - start));
    return pages;
}

// Builds content pages as UTF-8 bytes. Everything around the page text is the same for every
// page of a publication, so it is encoded once.
class PageBuilder
{
public:
    // The options are values typed into boxes or read from an options file, not markup: each is
    // escaped for where it stands, a CSS declaration or an attribute.
    PageBuilder(const QString& outputStem, const PageOptions& options)
        : m_blockquotes(options.siteMode == 1)
    {
        const QString fore = CssValue(options.foreColorHex);
        QString style2 =
            QStringLiteral(
                ".style2 {font-family: Verdana, Arial, Helvetica, sans-serif;font-size: ") +
            CssValue(options.fontSize.trimmed()) + QStringLiteral("px;color: ") + fore;
        // "Original" leaves text-align out and keeps the browser's default alignment.
        if (options.alignment == QLatin1String("Original"))
            style2 += QStringLiteral(";}");
        else
            style2 += QStringLiteral(";text-align:") + CssValue(options.alignment.toLower()) +
                      QStringLiteral(";}");
        // A background picture replaces the background colour; the two never appear together.
        const QString body = options.backImagePath.isEmpty()
                                 ? QStringLiteral("<body topmargin='0' bgcolor='") +
                                       HtmlEscaped(options.backColorHex) + QStringLiteral("'>")
                                 : QStringLiteral("<body topmargin='0' background='") +
                                       FileNameUrl(options.backImagePath) + QStringLiteral("'>");

        QStringList head{
            QStringLiteral("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Transitional//EN' "
                           "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd'>"),
            QStringLiteral("<html xmlns='http://www.w3.org/1999/xhtml'>"),
            QStringLiteral("<head>"),
            QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8' />"),
            QStringLiteral("<title>") + HtmlEscaped(outputStem) + QStringLiteral("</title>"),
            QStringLiteral("<style type='text/css'>"),
            QStringLiteral("<!--"),
            QStringLiteral(".style1 {font-family: Georgia, Times New Roman, Times, serif;color: ") +
                fore + QStringLiteral(";}"),
            style2,
            QStringLiteral("a:link {color: ") + fore + QStringLiteral("}"),
            QStringLiteral("a:visited {color: ") + fore + QStringLiteral(";}"),
            QStringLiteral("-->"),
            QStringLiteral("</style>"),
            QStringLiteral("</head>"),
            body,
            QStringLiteral("<table width='") + HtmlEscaped(options.pageWidth.trimmed()) +
                QStringLiteral("' align='center' border='0'><tr><td>"),
            QStringLiteral("<span class='style2'>"),
        };
        // The blockquote opened here is closed by the first tail line, so head and tail stay
        // balanced in both modes.
        if (m_blockquotes)
            head.append(QStringLiteral("<blockquote>"));
        const QStringList tail{
            m_blockquotes ? QStringLiteral("</blockquote></span>") : QStringLiteral("</span>"),
            QStringLiteral("</td></tr></table>"),
            QStringLiteral("</body>"),
            QStringLiteral("</html>"),
        };
        m_head = Lines(head);
        m_tail = Lines(tail);
        // Each CR LF of the page text becomes this string. In blockquote mode it closes the
        // current blockquote and opens the next one, giving one blockquote per line.
        m_lineBreak = m_blockquotes ? QByteArrayLiteral("</blockquote><blockquote>")
                                    : QByteArrayLiteral("<br />");
    }

    // The page, its text on one line with every CR LF replaced.
    QByteArray Build(QStringView pageText) const
    {
        const QByteArray text = pageText.toUtf8();
        const char* const data = text.constData();
        const qsizetype n = text.size();
        // The first pass only counts CR LF pairs so the output can be reserved exactly; a CR with
        // no LF after it is not counted and is copied as it is.
        qsizetype breaks = 0;
        for (const char* p = data;
             (p = static_cast<const char*>(std::memchr(p, '\r', data + n - p)));) {
            if (p + 1 < data + n && p[1] == '\n')
                ++breaks;
            ++p;
        }
        QByteArray page;
        // Each 2-byte CR LF grows to the line break, and 2 more bytes are for the CR LF that ends
        // the text line. For example, "a\r\nb" with "<br />" needs 4 + 1 * (6 - 2) + 2 = 10 bytes
        // besides head and tail.
        page.reserve(m_head.size() + n + breaks * (m_lineBreak.size() - 2) + 2 + m_tail.size());
        page.append(m_head);
        qsizetype copied = 0;
        for (const char* p = data;
             (p = static_cast<const char*>(std::memchr(p, '\r', data + n - p)));) {
            if (p + 1 < data + n && p[1] == '\n') {
                const qsizetype at = p - data;
                page.append(data + copied, at - copied);
                page.append(m_lineBreak);
                copied = at + 2;
                // Skipping both bytes makes "\r\r\n" one break: the first CR is passed over and
                // the next pair is the one replaced.
                p += 2;
            } else {
                ++p;
            }
        }
        page.append(data + copied, n - copied);
        // The text ends with its own CR LF, so the tail starts on a new line.
        page.append("\r\n", 2);
        page.append(m_tail);
        return page;
    }

private:
    static QByteArray Lines(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines) {
            bytes += line.toUtf8();
            bytes += "\r\n";
        }
        return bytes;
    }

    bool m_blockquotes;
    QByteArray m_head, m_tail, m_lineBreak;
};

// For example, stem "my_book" and number 3 give "my_book_3.html"; pages are numbered from 0.
QString PageFileName(const QString& outputStem, qsizetype number)
{
    return outputStem + u'_' + QString::number(number) + QStringLiteral(".html");
}

} // namespace

QStringList SplitPages(const QString& text, int maxPages)
{
    QStringList pages;
    for (const QStringView page : PageViews(text, maxPages))
        pages.append(page.toString());
    return pages;
}

// Counting stops at MaxPages - 1, which matches the index of the last view PageViews(text,
// MaxPages) returns. A trailing marker still counts: "a<newpage>" gives 1, for the pages "a" and
// "".
int LastPageNumber(const QString& text)
{
    int markers = 0;
    for (qsizetype at = FindMarker(text, 0); at >= 0 && markers < MaxPages - 1;
         at = FindMarker(text, at + Marker.size()))
        ++markers;
    return markers;
}

QString PageHtml(const QString& outputStem, const QString& pageText, const PageOptions& options)
{
    // A fresh builder encodes the page as UTF-8, which is then decoded again for the caller.
    return QString::fromUtf8(PageBuilder(outputStem, options).Build(pageText));
}

PageSetResult WritePageSet(const QString& folder, const QString& outputStem, const QString& text,
                           const PageOptions& options, int pageCountFromLayout,
                           const std::function<void(int, const QString&)>& progress)
{
    PageSetResult result;
    const QDir dir(folder);
    const PageBuilder builder(outputStem, options);
    // Without any marker the whole text is one file, and the page count reported is the caller's
    // layout count, not 1.
    const bool hasMarkers = FindMarker(text, 0) >= 0;
    const QList<QStringView> pages =
        hasMarkers ? PageViews(text, MaxPages) : QList<QStringView>{text};
    result.pageCount = hasMarkers ? static_cast<int>(pages.size()) : pageCountFromLayout;
    const QStringView last = pages.constLast();
    // The last view ends before the end of the text only when PageViews stopped at MaxPages with
    // markers still left.
    result.cutShort = last.data() + last.size() < text.constData() + text.size();
    result.firstPagePath = dir.filePath(PageFileName(outputStem, 0));

    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QString path =
            k == 0 ? result.firstPagePath : dir.filePath(PageFileName(outputStem, k));
        // Page 0 gets no progress call.
        if (k >= 1 && progress)
            progress(static_cast<int>(k), path);
        // On failure the loop stops, so filesWritten counts only the files written before the
        // error.
        const Status written = WriteWholeFile(path, builder.Build(pages[k]));
        if (!written.ok()) {
            result.ok = false;
            result.error = written.error();
            break;
        }
        ++result.filesWritten;
    }
    if (result.ok) {
        // A page file two numbers beyond the last one written is a leftover of an earlier,
        // longer publication.
        const QString leftover = dir.filePath(PageFileName(outputStem, pages.size() + 1));
        if (QFile::exists(leftover))
            QFile::remove(leftover);
    }
    // This line is set even after a failed write, and reports how many files were actually
    // written.
    result.totalStatus = QStringLiteral("Total Files :  ") + QString::number(result.filesWritten);
    return result;
}

} // namespace kovra
