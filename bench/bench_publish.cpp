// Publishing a 10 MB text of 1000 pages, against writing the same bytes into the same number of
// files with plain buffered writes. Prints the times of both and their ratio, plus the whole
// publish command through a headless view (frames, pages and the switch into UPLOAD/<project>/),
// first into an empty upload folder and then over the previous publication, each against a
// plain `cp -r` of the published folder (wall clock and processor time).
//
// Run: bench_publish [megabytes] [pages] [rounds]   (defaults 10 1000 5)

#include "commands/headless_view.h"
#include "commands/publish_commands.h"
#include "core/shared_state.h"
#include "html/page_set.h"
#include "platform/program_folder.h"
#include "publish/publish_site.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace kovra;

namespace {

// A text of about `bytes` characters in `pages` pages, cut by layout's marker lines.
QString MakeText(qsizetype bytes, int pages)
{
    // Each line is 74 characters, or 76 with the CRLF added after it.
    const QString line = QStringLiteral(
        "The quick brown fox jumps over the lazy dog, and <b>the dog</b> sleeps on.");
    const qsizetype lineBytes = line.size() + 2;
    // The number of lines per page comes from the target size. For example, 10 MB over 1000 pages
    // gives 10485760 / 1000 = 10485, and 10485 / 76 = 137 lines. A target too small for one line
    // still gets one line per page.
    const qsizetype linesPerPage = std::max<qsizetype>(1, bytes / pages / lineBytes);
    QString text;
    // The extra 16 characters per page leave room for the 11-character marker line.
    text.reserve(bytes + pages * 16);
    for (int p = 0; p < pages; ++p) {
        // Markers go only between pages, so the text holds pages - 1 marker lines.
        if (p > 0)
            text += QStringLiteral("<newpage>\r\n");
        for (qsizetype l = 0; l < linesPerPage; ++l) {
            text += line;
            text += QStringLiteral("\r\n");
        }
    }
    return text;
}

// Processor time (user + system) of this process, or of its waited-for children, in ms.
double ProcessorMs(int who)
{
    struct rusage usage = {};
    ::getrusage(who, &usage);
    // User and system time are added and turned into milliseconds: 1 s and 500000 µs give 1500 ms.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Timing
{
    double wallMs = 0;
    double cpuMs = 0;
};

// Sorts a copy and takes the element at size / 2. When the count is even, that is the upper of the
// two middle values.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Copies the two page templates into a fresh home folder, from the build's program folder or else
// from the source tree. Returns false at the first one that cannot be copied, including when the
// name already exists there, because QFile::copy does not overwrite.
bool CopyTemplates(const QString& to)
{
    for (const char* name : {"KovraTop.bin", "KovraBot.bin"}) {
        QString from = QDir(QStringLiteral(KOVRA_PROGRAM_DIR)).filePath(QLatin1String(name));
        if (!QFile::exists(from))
            from =
                QDir(QStringLiteral(KOVRA_SOURCE_DIR "/templates")).filePath(QLatin1String(name));
        if (!QFile::copy(from, QDir(to).filePath(QLatin1String(name))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int megabytes = args.size() > 1 ? args.at(1).toInt() : 10;
    const int pageCount = args.size() > 2 ? args.at(2).toInt() : 1000;
    const int rounds = args.size() > 3 ? args.at(3).toInt() : 5;

    // The count is widened before multiplying so that large sizes do not overflow int: 4096 MB is
    // 4294967296 bytes.
    const QString text = MakeText(qsizetype(megabytes) * 1024 * 1024, pageCount);
    const QString stem = QStringLiteral("annual_report");
    PageOptions options;
    options.fontSize = QStringLiteral("12");
    options.pageWidth = QStringLiteral("80%");
    options.alignment = QStringLiteral("Original");

    // The bytes the generator writes, prepared beforehand for the plain writer.
    const QStringList pages = SplitPages(text);
    // Every page's HTML is rendered here, outside the timed part, so the plain writer's time
    // covers file writing alone.
    std::vector<QByteArray> pageBytes;
    pageBytes.reserve(pages.size());
    qsizetype totalBytes = 0;
    for (const QString& page : pages) {
        pageBytes.push_back(PageHtml(stem, page, options).toUtf8());
        totalBytes += pageBytes.back().size();
    }

    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }

    std::vector<double> generator, plain, firstWall, firstCpu, againWall, againCpu, copyWall,
        copyCpu;
    // Each round works in folders of its own, created here and removed at its end.
    for (int round = 0; round < rounds; ++round) {
        const QString genDir = work.filePath(QStringLiteral("gen%1").arg(round));
        const QString plainDir = work.filePath(QStringLiteral("plain%1").arg(round));
        const QString home = work.filePath(QStringLiteral("home%1").arg(round));
        QDir().mkpath(genDir);
        QDir().mkpath(plainDir);
        QDir().mkpath(home);

        QElapsedTimer timer;
        timer.start();
        // This time covers both making the HTML and writing it, which is what the ratio to the
        // plain writer compares.
        const PageSetResult result =
            WritePageSet(genDir, stem, text, options, pageCount - 1, [](int, const QString&) {});
        generator.push_back(timer.nsecsElapsed() / 1e6);
        // A failed or incomplete set ends the benchmark, since the ratio only means something when
        // both writers made the same number of files.
        if (!result.ok || result.filesWritten != pages.size()) {
            std::fprintf(stderr, "WritePageSet failed: %s\n", qPrintable(result.error));
            return 1;
        }

        timer.start();
        for (qsizetype k = 0; k < qsizetype(pageBytes.size()); ++k) {
            const QByteArray path = QFile::encodeName(QDir(plainDir).filePath(
                stem + QLatin1Char('_') + QString::number(k) + QStringLiteral(".html")));
            // Uses buffered stdio writes; a file that does not open or a short write ends the
            // benchmark with status 1.
            std::FILE* file = std::fopen(path.constData(), "wb");
            if (!file || std::fwrite(pageBytes[size_t(k)].constData(), 1,
                                     size_t(pageBytes[size_t(k)].size()),
                                     file) != size_t(pageBytes[size_t(k)].size())) {
                std::fprintf(stderr, "plain write failed\n");
                return 1;
            }
            std::fclose(file);
        }
        plain.push_back(timer.nsecsElapsed() / 1e6);

        // The whole command, no browser: into an empty upload folder, then over that publication.
        if (!CopyTemplates(home)) {
            std::fprintf(stderr, "templates not found\n");
            return 1;
        }
        SharedState state;
        ResetStartValues(state);
        state.programFolder = home;
        state.projectFileName = QStringLiteral("Bench.prj");
        HeadlessView view;
        view.desktopEnabled = false;
        view.SetEditorText(text);
        view.SetOptionText(OptionField::Title, QStringLiteral("Annual Report"));
        // The same call runs twice on one state and view. Each pointer pair sends that run's wall
        // and processor times to its own vectors: first the empty upload folder, then the repeat.
        for (auto [wall, cpu] : {std::pair{&firstWall, &firstCpu}, {&againWall, &againCpu}}) {
            // RUSAGE_SELF counts every thread of this process.
            const double cpuBefore = ProcessorMs(RUSAGE_SELF);
            timer.start();
            const PublishResult published = PublishSite(state, view, false);
            wall->push_back(timer.nsecsElapsed() / 1e6);
            cpu->push_back(ProcessorMs(RUSAGE_SELF) - cpuBefore);
            if (!published.ok) {
                std::fprintf(stderr, "PublishSite failed: %s\n", qPrintable(published.error));
                return 1;
            }
        }

        // The yardstick: the system's own copy of the published folder.
        const double childBefore = ProcessorMs(RUSAGE_CHILDREN);
        // RUSAGE_CHILDREN counts only children that have been waited for. QProcess::execute waits
        // for cp, so the difference below is cp's own processor time.
        timer.start();
        // execute returns cp's exit status, or a negative value if cp cannot start or crashes, so
        // any non-zero value counts as a failure.
        const int copied =
            QProcess::execute(QStringLiteral("cp"),
                              {QStringLiteral("-r"), UploadRoot(home) + QStringLiteral("/Bench"),
                               work.filePath(QStringLiteral("copy%1").arg(round))});
        copyWall.push_back(timer.nsecsElapsed() / 1e6);
        copyCpu.push_back(ProcessorMs(RUSAGE_CHILDREN) - childBefore);
        if (copied != 0) {
            std::fprintf(stderr, "cp -r failed\n");
            return 1;
        }

        // Removing all of the round's folders keeps disk use to one round's files.
        QDir(genDir).removeRecursively();
        QDir(plainDir).removeRecursively();
        QDir(home).removeRecursively();
        QDir(work.filePath(QStringLiteral("copy%1").arg(round))).removeRecursively();
    }

    const double gen = Median(generator), base = Median(plain);
    const double copyMs = Median(copyWall), copyCpuMs = Median(copyCpu);
    std::printf("bench_publish: %d MB text, %lld pages, %.1f MB of HTML, median of %d rounds\n",
                megabytes, static_cast<long long>(pages.size()), totalBytes / 1048576.0, rounds);
    std::printf("  plain buffered writes (same bytes, same files): %8.1f ms\n", base);
    std::printf("  WritePageSet (generate + write):                %8.1f ms   ratio %.2fx\n", gen,
                gen / base);
    std::printf("  cp -r of the published folder:                  %8.1f ms   cpu %8.1f ms\n",
                copyMs, copyCpuMs);
    // Prints one PublishSite line with its ratios to cp -r and returns the wall ratio, which the
    // 2x target checks.
    const auto line = [&](const char* what, const std::vector<double>& wall,
                          const std::vector<double>& cpu) {
        const double w = Median(wall), c = Median(cpu);
        std::printf("  %-47s %8.1f ms   cpu %8.1f ms   vs cp -r: %.2fx wall, %.2fx cpu\n", what, w,
                    c, w / copyMs, c / copyCpuMs);
        return w / copyMs;
    };
    const double first = line("PublishSite into an empty upload folder:", firstWall, firstCpu);
    const double again = line("PublishSite over the previous publication:", againWall, againCpu);
    // For example, 300 ms against 100 ms is exactly 3.00x and still meets the target.
    std::printf("  target: WritePageSet ratio <= 3x: %s\n", gen / base <= 3.0 ? "met" : "NOT met");
    // The slower of the two PublishSite runs decides this target.
    std::printf("  target: PublishSite within 2x of cp -r (wall): %s\n",
                std::max(first, again) <= 2.0 ? "met" : "NOT met");
    // The exit status stays 0 whether or not a target is met; only a failed step above returns 1.
    return 0;
}
