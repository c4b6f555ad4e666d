// Layout speed: LayOutPages on 100 000 and on 1 000 000 lines of mixed length. Layout is one
// pass over the text, so ten times the text should take about ten times as long; the figure
// that matters is the ratio, which must stay at or below 12.
//
//   bench_layout [repetitions]

#include "html/layout.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>

using namespace kovra;

namespace {

// Prose-like lines: blank lines between paragraphs, short lines, lines near the 80-column
// width, and long paragraphs that wrap several times; now and then a tag or a typed marker.
QString MakeText(int lines)
{
    QRandomGenerator random(4242);
    static const char16_t letters[] = u"etaoin shrdlu cmfwyp vbgkqjxz ETAOIN,.;";
    QString text;
    text.reserve(qsizetype(lines) * 70);
    for (int i = 0; i < lines; ++i) {
        const int kind = random.bounded(100);
        int length = 0;
        if (kind < 10)
            length = 0;
        else if (kind < 35)
            length = random.bounded(1, 40);
        else if (kind < 80)
            length = random.bounded(40, 90);
        else
            length = random.bounded(90, 600);
        if (kind == 99)
            text += QStringLiteral("<b>");
        for (int k = 0; k < length; ++k)
            text += QChar(letters[random.bounded(int(sizeof(letters) / sizeof(letters[0]) - 1))]);
        if (kind == 98)
            text += QStringLiteral("<newpage>");
        text += QStringLiteral("\r\n");
    }
    return text;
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
    int pages = 0;
};

void Run(Figure& figure)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = CpuMs();
    const LayoutResult result = LayOutPages(figure.text, QStringLiteral("40"));
    figure.bestMs = std::min(figure.bestMs, CpuMs() - cpuStart);
    figure.bestWallMs = std::min(figure.bestWallMs, double(timer.nsecsElapsed()) / 1e6);
    figure.pages = result.pageCount + 1;
}

} // namespace

int main(int argc, char** argv)
{
    // In the program a document is laid out once, into memory fresh from the system. By default
    // the C library would keep a freed buffer of the smaller size around and hand it out warm to
    // the next repetition, but never one of the larger size; with a fixed threshold both sizes get
    // fresh memory on every repetition and the comparison is one of layout work alone.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    Figure small{MakeText(100000)};
    Figure large{MakeText(1000000)};
    // Alternating the two sizes lets both meet the same background load on a shared machine.
    for (int r = 0; r < repetitions; ++r) {
        Run(small);
        Run(large);
    }
    const double ratio = large.bestMs / small.bestMs;
    // Processor time rather than wall time: on a shared machine the wall clock also counts the
    // time other programs had the processor.
    std::printf("bench_layout (best of %d runs, 40 lines per page; processor time, wall time)\n",
                repetitions);
    std::printf("  100000 lines: %10lld characters, %6d pages, %9.2f ms, %9.2f ms\n",
                static_cast<long long>(small.text.size()), small.pages, small.bestMs,
                small.bestWallMs);
    std::printf(" 1000000 lines: %10lld characters, %6d pages, %9.2f ms, %9.2f ms\n",
                static_cast<long long>(large.text.size()), large.pages, large.bestMs,
                large.bestWallMs);
    std::printf("  time ratio 1000000/100000: %.2f (linear: 10, limit: 12) %s\n", ratio,
                ratio <= 12.0 ? "OK" : "TOO SLOW");
    return ratio <= 12.0 ? 0 : 1;
}
