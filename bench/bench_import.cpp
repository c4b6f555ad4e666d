// Import benchmarks:
//  1. the RTF reader's throughput on a large RTF written by LibreOffice (made at run time from a
//     generated text; at least 5 MB);
//  2. the time from the PDF converter's exit to the text being in the editor, for a 1 MB text:
//     how long the wait takes to notice the exit, and the load of pdftotext's output into the
//     editor with the counter and the title.
// Needs LibreOffice (soffice) and pdftotext. Usage: bench_import [rounds [big.rtf]] - a given RTF
// file is read instead of one made by LibreOffice.

#include "../tests/support/fake_view.h"
#include "commands/document_commands.h"
#include "core/shared_state.h"
#include "import/converter_process.h"
#include "import/rtf_reader.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace kovra;

namespace {

ConverterLimits WithTimeLimit(int ms)
{
    ConverterLimits limits;
    limits.timeLimitMs = ms;
    return limits;
}

// A text of about the given size: paragraphs of about 80 to 400 characters with accents, euro
// signs, typographic quotes and dashes, separated by blank lines.
QByteArray MakeText(qsizetype bytes)
{
    static const char* const sentences[] = {
        "The caf\xc3\xa9 on Rue Saint-\xc3\x89loi earned \xe2\x82\xac"
        "12,500 this year "
        "\xe2\x80\x94 more than \xe2\x80\x9c"
        "expected\xe2\x80\x9d.",
        "Our partners in Z\xc3\xbcrich and Krak\xc3\xb3w joined the project in spring.",
        "Costs rose by 5 % \xe2\x80\x93 mainly for paper \xe2\x80\x93 while sales held steady.",
        "\xe2\x80\x9cThank you,\xe2\x80\x9d wrote the director, \xe2\x80\x9c"
        "for a remarkable year.\xe2\x80\x9d",
        "Plain sentences make up most of a report, and most of them carry no accent at all.",
    };
    QByteArray text = "ANNUAL REPORT 2009\n\n";
    int n = 0;
    while (text.size() < bytes) {
        const int count = 1 + n % 5;
        for (int i = 0; i < count; ++i) {
            text += sentences[(n + i) % 5];
            text += ' ';
        }
        text += "(" + QByteArray::number(n) + ")\n\n";
        ++n;
    }
    return text;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// LibreOffice converts the text file to the given format; returns the output path or nothing.
QString ConvertWithOffice(const QString& source, const QString& format, const QString& work)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return QString();
    test::FakeView view;
    const QString out = work + QStringLiteral("/out-") + format;
    QDir().mkpath(out);
    const QStringList arguments{
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(work + QStringLiteral("/profile")).toString(),
        QStringLiteral("--convert-to"),
        format,
        QStringLiteral("--outdir"),
        out,
        source};
    RunConverter(view, office, arguments, WithTimeLimit(600000));
    const QStringList made = QDir(out).entryList(QDir::Files);
    return made.isEmpty() ? QString() : out + u'/' + made.first();
}

// Wall time and the time this thread had the processor: on a busy machine the second shows what
// the code costs, the first what the user waits.
class Stopwatch
{
public:
    Stopwatch()
    {
        m_wall.start();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &m_cpu);
    }
    double WallMs() const { return m_wall.nsecsElapsed() / 1e6; }
    double CpuMs() const
    {
        timespec now;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return (now.tv_sec - m_cpu.tv_sec) * 1e3 + (now.tv_nsec - m_cpu.tv_nsec) / 1e6;
    }

private:
    QElapsedTimer m_wall;
    timespec m_cpu;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir work;
    if (!work.isValid())
        return 1;

    // 1. RTF reader.
    if (argc <= 2) {
        std::printf("Making a large RTF with LibreOffice...\n");
        std::fflush(stdout);
    }
    QString rtfPath;
    if (argc > 2) {
        rtfPath = QString::fromLocal8Bit(argv[2]);
    } else {
        const QString bigText = work.filePath(QStringLiteral("big.txt"));
        WriteFile(bigText, MakeText(3 * 1024 * 1024));
        rtfPath = ConvertWithOffice(bigText, QStringLiteral("rtf"), work.path());
    }
    if (rtfPath.isEmpty()) {
        std::printf("rtf reader: LibreOffice (soffice) is needed to make the input; skipped\n");
    } else {
        QFile file(rtfPath);
        file.open(QIODevice::ReadOnly);
        const QByteArray rtf = file.readAll();
        std::vector<double> wall, cpu;
        qsizetype chars = 0;
        for (int i = 0; i < rounds; ++i) {
            const Stopwatch watch;
            const QString text = ReadRichText(rtf);
            wall.push_back(watch.WallMs());
            cpu.push_back(watch.CpuMs());
            chars = text.size();
        }
        const double mb = rtf.size() / 1e6;
        std::printf("rtf reader: %.1f MB RTF by LibreOffice -> %lld characters in median %.1f ms "
                    "= %.0f MB/s (best %.0f MB/s); processor time %.1f ms = %.0f MB/s; %d rounds\n",
                    mb, static_cast<long long>(chars), Median(wall), mb * 1e3 / Median(wall),
                    mb * 1e3 / *std::min_element(wall.begin(), wall.end()), Median(cpu),
                    mb * 1e3 / Median(cpu), rounds);
    }

    // 2. From the PDF converter's exit to the editor.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    test::FakeView view;
    if (!pdftotext.isEmpty()) {
        std::vector<double> notice;
        for (int i = 0; i < rounds; ++i) {
            // A converter that exits at once: the whole run is start-up plus the notice of its
            // exit, an upper bound of the time the wait adds after the exit.
            const Stopwatch watch;
            RunConverter(view, QStringLiteral("/bin/true"), {}, WithTimeLimit(10500));
            notice.push_back(watch.WallMs());
        }
        std::printf("pdf wait: start and exit of a converter noticed in median %.2f ms\n",
                    Median(notice));
    }

    std::printf("Making a PDF of a 1 MB text with LibreOffice...\n");
    std::fflush(stdout);
    const QString mbText = work.filePath(QStringLiteral("one_mb.txt"));
    WriteFile(mbText, MakeText(1024 * 1024));
    const QString pdf = ConvertWithOffice(mbText, QStringLiteral("pdf"), work.path());
    if (pdf.isEmpty() || pdftotext.isEmpty()) {
        std::printf("pdf load: LibreOffice and pdftotext are needed; skipped\n");
        return 0;
    }
    SharedState state;
    state.programFolder = work.path();
    state.messages.set(42, QStringLiteral("Document Length :"));
    const QString scratch = ScratchFilePath(state.programFolder);
    const ConverterRun run =
        RunConverter(view, pdftotext,
                     {QStringLiteral("-eol"), QStringLiteral("dos"), QStringLiteral("-layout"),
                      QStringLiteral("-q"), pdf, scratch},
                     WithTimeLimit(60000));
    if (run.outcome != ConverterRun::Outcome::Finished || !QFile::exists(scratch)) {
        std::printf("pdf load: pdftotext failed; skipped\n");
        return 0;
    }
    std::vector<double> wall, cpu;
    for (int i = 0; i < rounds; ++i) {
        const Stopwatch watch;
        LoadScratchFile(state, view, pdf);
        wall.push_back(watch.WallMs());
        cpu.push_back(watch.CpuMs());
    }
    std::printf("pdf load: %.2f MB of pdftotext output (%lld characters, title \"%s\") into the "
                "editor in median %.1f ms (best %.1f ms, processor time %.1f ms)\n",
                QFileInfo(scratch).size() / 1e6, static_cast<long long>(view.text.size()),
                qPrintable(view.OptionText(OptionField::Title)), Median(wall),
                *std::min_element(wall.begin(), wall.end()), Median(cpu));
    return 0;
}
