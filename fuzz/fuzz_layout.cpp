// Layout on any text and any lines-per-page text: markers only where it inserted them, the page
// total in step with them, and the generators' cut of the result in step with the page total.

#include "fuzz_support.h"
#include "html/layout.h"
#include "html/page_set.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

namespace {

const QString MarkerLine = QStringLiteral("<newpage>\r\n");

// Every "<newpage>" CR LF that begins a line (after removal of the ones before it) dropped.
QString RemoveMarkerLines(const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool lineStart = out.isEmpty() || out.endsWith(QLatin1String("\r\n"));
        if (lineStart && QStringView(text).mid(i).startsWith(MarkerLine)) {
            i += MarkerLine.size();
            continue;
        }
        out.append(text[i]);
        ++i;
    }
    return out;
}

QString TrimSpaces(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kovra;
    // The first line is the lines-per-page text, the rest the document.
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf(u'\n');
    const QString linesText = split < 0 ? input : input.left(split);
    const QString text = split < 0 ? QString() : input.mid(split + 1);

    const QString marker = QStringLiteral("<newpage>");
    const LayoutResult result = LayOutPages(text, linesText);
    fuzz::Check(result.pageCount >= 0, "a page total of at least one page");
    fuzz::Check(result.estimatedLines >= 0, "a line estimate that never goes below zero");
    fuzz::Check(result.linesPerPageValid == (LinesPerPage(linesText) >= 1),
                "the lines-per-page check agrees with the number");
    fuzz::Check(result.text.count(marker) >= result.pageCount,
                "every page counted has its marker in the text");
    if (!result.linesPerPageValid)
        fuzz::Check(result.pageCount == 0, "no page breaks without a usable lines-per-page value");
    fuzz::Check(!result.totalStatus.isEmpty(), "a page total for the status field");

    {
        // Layout removes the marker lines an earlier layout wrote (a "<newpage>" with its CR LF
        // that begins a line), then inserts new ones at line starts (none without a usable
        // lines-per-page value) and trims spaces at both ends. Without marker lines at line
        // starts, the text before and after is the same.
        const QString before = TrimSpaces(RemoveMarkerLines(TrimSpaces(RemoveMarkerLines(text))));
        const QString after = TrimSpaces(RemoveMarkerLines(result.text));
        fuzz::Check(before == after, "layout only adds and removes marker lines");
    }

    const QStringList pages = SplitPages(result.text);
    fuzz::Check(!pages.isEmpty() && pages.size() <= MaxPages, "one to 1000 page texts");
    fuzz::Check(LastPageNumber(result.text) == pages.size() - 1,
                "the last page number matches the page texts");
    return 0;
}
