// Speed of the check before publishing: CheckBeforePublishing on texts of 5 and of 50 million
// characters. The check is one pass over the text (plus layout's line estimate), so ten times
// the text should take about ten times as long: the ratio must stay at or below 12. Marked-up
// prose of 50 million characters must be checked well under a second (limit: 1000 ms of
// processor time).
//
// Besides ordinary marked-up prose, texts built to find quadratic corners are measured; for
// them only the ratio counts: every character a problem (far beyond the listed ones), elements
// nested ever deeper and never closed, end tags that each close a long run of open elements,
// quotes never closed, and raw text with many near misses of its end tag.
//
//   bench_publish_check [repetitions]

#include "html/publish_check.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <malloc.h>

using namespace kovra;

namespace {

// Marked-up prose as the editing commands and a hand make it: paragraphs, bold and italic,
// hard spaces and references, a table, pictures, mail, web and local links, a comment, a page
// marker, and now and then a problem.
QString Prose()
{
    return QStringLiteral(
        "<p align=center><b>Chapter</b></p>\r\n"
        "It was a bright cold day in April, and the clocks were striking thirteen.&nbsp; \r\n"
        "<i>Winston Smith</i>, his chin nuzzled into his breast in an effort to escape the\r\n"
        "vile wind, slipped quickly through the glass doors of Victory Mansions &amp; more,\r\n"
        "though not quickly enough to prevent a swirl of gritty dust from entering along with "
        "him, a line long enough to wrap several times in the estimate of layout.<br />\r\n"
        "<img src='pic.png' /> <a href=mailto:someone@example.org>write</a> "
        "<a href=http://example.org/?a=1&b=2 target='_blank'>web</a> "
        "<a href=report_0.html>first page</a> &copy; &#169; &eacute;\r\n"
        "<table width='80%' border='1' align='center'>\r\n<tr>\r\n<td align='center'>Cell</td>\r\n"
        "<td align='center'>Cell</td>\r\n</tr>\r\n</table><p class='style2'>&nbsp; </p>\r\n"
        "<!-- a note to self --><pre class='style2'>  code  </pre>\r\n"
        "AT&T <grin> 1 < 2\r\n"
        "<newpage>\r\n");
}

QString Repeat(const QString& chunk, qsizetype size)
{
    QString text;
    text.reserve(size + chunk.size());
    while (text.size() < size)
        text += chunk;
    text.truncate(size);
    return text;
}

bool FakeExists(const QString&, const QString& path)
{
    return path == QLatin1String("pic.png");
}

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Figure
{
    QString text;
    double bestMs = 1e300; // processor time of the thread (user and system)
    double bestWallMs = 1e300;
    qsizetype problems = 0;
};

void Run(Figure& figure)
{
    CheckInput input;
    input.text = figure.text;
    input.title = QStringLiteral("Report");
    input.linesPerPage = QStringLiteral("40");
    input.programFolder = QStringLiteral("/prog");
    input.publicationFolder = QStringLiteral("/prog/UPLOAD/report");
    input.fileExists = FakeExists;
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = CpuMs();
    const CheckResult result = CheckBeforePublishing(input);
    figure.bestMs = std::min(figure.bestMs, CpuMs() - cpuStart);
    figure.bestWallMs = std::min(figure.bestWallMs, double(timer.nsecsElapsed()) / 1e6);
    figure.problems = result.problems.size() + result.unlisted;
}

struct Case
{
    const char* name;
    std::function<QString(qsizetype)> make;
    bool timed = false; // held to the time limit, not only to the ratio
};

} // namespace

int main(int argc, char** argv)
{
    // Fresh memory for every repetition and both sizes, so the comparison is one of the check's
    // work alone (see bench_layout).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    constexpr qsizetype Small = 5'000'000;
    constexpr qsizetype Large = 50'000'000;
    constexpr double LargeLimitMs = 1000.0;

    const Case cases[] = {
        {"marked-up prose", [](qsizetype size) { return Repeat(Prose(), size); }, true},
        {"every character a problem",
         [](qsizetype size) { return Repeat(QStringLiteral("&<"), size); }},
        {"ever deeper, never closed",
         [](qsizetype size) { return Repeat(QStringLiteral("<b>x\r\n"), size); }},
        {"end tags closing long runs",
         [](qsizetype size) {
             QString run = QStringLiteral("<div>");
             for (int i = 0; i < 1000; ++i)
                 run += QStringLiteral("<span>");
             return Repeat(run + QStringLiteral("</div>\r\n"), size);
         }},
        {"quotes never closed, comments closed on the next line",
         [](qsizetype size) {
             return Repeat(QStringLiteral("<a href='x\r\n<!-- y\r\n-->\r\n"), size);
         }},
        {"scripts closed far away",
         [](qsizetype size) {
             return QStringLiteral("<script>") +
                    Repeat(QStringLiteral("</scripts <script> "), size) +
                    QStringLiteral("</script>");
         }},
    };

    bool ok = true;
    std::printf("bench_publish_check (best of %d runs; processor time, wall time)\n", repetitions);
    for (const Case& c : cases) {
        Figure small{c.make(Small)};
        Figure large{c.make(Large)};
        // Alternating the two sizes lets both meet the same background load on a shared machine.
        for (int r = 0; r < repetitions; ++r) {
            Run(small);
            Run(large);
        }
        const double ratio = large.bestMs / small.bestMs;
        const bool fastEnough = !c.timed || large.bestMs < LargeLimitMs;
        const bool caseOk = ratio <= 12.0 && fastEnough;
        ok = ok && caseOk;
        std::printf("  %s\n", c.name);
        std::printf("    %10lld characters: %9lld problems, %9.2f ms, %9.2f ms\n",
                    static_cast<long long>(small.text.size()),
                    static_cast<long long>(small.problems), small.bestMs, small.bestWallMs);
        std::printf("    %10lld characters: %9lld problems, %9.2f ms, %9.2f ms\n",
                    static_cast<long long>(large.text.size()),
                    static_cast<long long>(large.problems), large.bestMs, large.bestWallMs);
        if (c.timed)
            std::printf("    50 million characters: %.0f ms (limit: %.0f ms)\n", large.bestMs,
                        LargeLimitMs);
        std::printf("    time ratio: %.2f (linear: 10, limit: 12) %s\n", ratio,
                    caseOk ? "OK" : "TOO SLOW");
    }
    return ok ? 0 : 1;
}
