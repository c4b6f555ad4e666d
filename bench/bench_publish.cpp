// Publishing a 10 MB text of 1000 pages, against writing the same bytes into the same number of
// files with plain buffered writes. Prints the times of both and their ratio, plus the whole
// publish pipeline (frames, pages, move into UPLOAD/<project>/) through a headless view.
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
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovra;

namespace {

// A text of about `bytes` characters in `pages` pages, cut by layout's marker lines.
QString MakeText(qsizetype bytes, int pages)
{
    const QString line = QStringLiteral(
        "The quick brown fox jumps over the lazy dog, and <b>the dog</b> sleeps on.");
    const qsizetype lineBytes = line.size() + 2;
    const qsizetype linesPerPage = std::max<qsizetype>(1, bytes / pages / lineBytes);
    QString text;
    text.reserve(bytes + pages * 16);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            text += QStringLiteral("<newpage>\r\n");
        for (qsizetype l = 0; l < linesPerPage; ++l) {
            text += line;
            text += QStringLiteral("\r\n");
        }
    }
    return text;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

    const QString text = MakeText(qsizetype(megabytes) * 1024 * 1024, pageCount);
    const QString stem = QStringLiteral("annual_report");
    PageOptions options;
    options.fontSize = QStringLiteral("12");
    options.pageWidth = QStringLiteral("80%");
    options.alignment = QStringLiteral("Original");

    // The bytes the generator writes, prepared beforehand for the plain writer.
    const QStringList pages = SplitPages(text);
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

    std::vector<double> generator, plain, pipeline;
    for (int round = 0; round < rounds; ++round) {
        const QString genDir = work.filePath(QStringLiteral("gen%1").arg(round));
        const QString plainDir = work.filePath(QStringLiteral("plain%1").arg(round));
        const QString home = work.filePath(QStringLiteral("home%1").arg(round));
        QDir().mkpath(genDir);
        QDir().mkpath(plainDir);
        QDir().mkpath(home);

        QElapsedTimer timer;
        timer.start();
        const PageSetResult result =
            WritePageSet(genDir, stem, text, options, pageCount - 1, [](int, const QString&) {});
        generator.push_back(timer.nsecsElapsed() / 1e6);
        if (!result.ok || result.filesWritten != pages.size()) {
            std::fprintf(stderr, "WritePageSet failed: %s\n", qPrintable(result.error));
            return 1;
        }

        timer.start();
        for (qsizetype k = 0; k < qsizetype(pageBytes.size()); ++k) {
            const QByteArray path = QFile::encodeName(QDir(plainDir).filePath(
                stem + QLatin1Char('_') + QString::number(k) + QStringLiteral(".html")));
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

        // The whole command: frames, pages, the move into UPLOAD/<project>/, no browser.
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
        timer.start();
        const PublishResult published = PublishSite(state, view, false);
        pipeline.push_back(timer.nsecsElapsed() / 1e6);
        if (!published.ok) {
            std::fprintf(stderr, "PublishSite failed: %s\n", qPrintable(published.error));
            return 1;
        }

        QDir(genDir).removeRecursively();
        QDir(plainDir).removeRecursively();
        QDir(home).removeRecursively();
    }

    const double gen = Median(generator), base = Median(plain), all = Median(pipeline);
    std::printf("bench_publish: %d MB text, %lld pages, %.1f MB of HTML, median of %d rounds\n",
                megabytes, static_cast<long long>(pages.size()), totalBytes / 1048576.0, rounds);
    std::printf("  plain buffered writes (same bytes, same files): %8.1f ms\n", base);
    std::printf("  WritePageSet (generate + write):                %8.1f ms   ratio %.2fx\n", gen,
                gen / base);
    std::printf("  PublishSite (frames, pages, move to UPLOAD):    %8.1f ms   ratio %.2fx\n", all,
                all / base);
    std::printf("  target: WritePageSet ratio <= 3x: %s\n", gen / base <= 3.0 ? "met" : "NOT met");
    return 0;
}
