// Word-processor documents: the built-in .docx/.odt reader beside LibreOffice.
//
// Makes documents of about 1, 100 and 1000 pages at run time (a flat OpenDocument file of
// headings, paragraphs in several languages, lists and tables, which LibreOffice writes as .odt
// and .docx), then measures for each:
//  1. the built-in reader (ReadOfficeFile): median wall and processor time, and the peak memory
//     of a process that does nothing but read the document, beside the size of its text;
//  2. LibreOffice's plain-text export of the same document (soffice --convert-to txt, a fresh
//     profile each time, as the import runs it): wall time and peak memory;
//  3. the whole kovrapage-publish of the document, beside the same text as .txt: wall and
//     processor time of the process.
// Needs LibreOffice (soffice); 3. needs the program folder of this build.
// Usage: bench_office [rounds [pages...]]     (default: 5 rounds; 1 100 1000 pages)
//        bench_office --read FILE             (a child process: reads FILE, prints its peak memory)

#include "import/office_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

using namespace kovra;

namespace {

// Peak resident memory of this process (self) or of the children it has waited for, in MB.
double PeakMb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss / 1024.0;
}

class Stopwatch
{
public:
    Stopwatch()
    {
        m_wall.start();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &m_cpu);
    }
    double WallMs() const { return m_wall.nsecsElapsed() / 1e6; }
    double CpuMs() const
    {
        timespec now;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return (now.tv_sec - m_cpu.tv_sec) * 1e3 + (now.tv_nsec - m_cpu.tv_nsec) / 1e6;
    }

private:
    QElapsedTimer m_wall;
    timespec m_cpu;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QString Escape(const QString& text)
{
    return text.toHtmlEscaped();
}

// A flat OpenDocument text of about the given number of pages (about 3000 characters each).
QByteArray MakeFlatOdt(int pages)
{
    static const char* const sentences[] = {
        "The caf\xc3\xa9 on Rue Saint-\xc3\x89loi earned \xe2\x82\xac"
        "12,500 this year \xe2\x80\x94 more than \xe2\x80\x9c"
        "expected\xe2\x80\x9d.",
        "Our partners in Z\xc3\xbcrich and Krak\xc3\xb3w joined the project in spring.",
        "Costs rose by 5 % \xe2\x80\x93 mainly for paper \xe2\x80\x93 while sales held steady.",
        "\xce\x97 \xce\xb5\xcf\x84\xce\xb1\xce\xb9\xcf\x81\xce\xb5\xce\xaf\xce\xb1 "
        "\xce\xbc\xce\xb5\xce\xb3\xce\xac\xce\xbb\xcf\x89\xcf\x83\xce\xb5.",
        "Plain sentences make up most of a report, and most of them carry no accent at all.",
        "The committee met on the third Tuesday of every month and kept its minutes by hand.",
    };
    QString body;
    int n = 0;
    auto sentence = [&] { return QString::fromUtf8(sentences[n++ % 6]); };
    for (int page = 1; page <= pages; ++page) {
        if (page % 5 == 1)
            body += QStringLiteral("<text:h text:outline-level=\"1\">Chapter %1</text:h>")
                        .arg(page / 5 + 1);
        for (int p = 0; p < 6; ++p) {
            QString paragraph;
            for (int s = 0; s < 4 + (p + page) % 3; ++s)
                paragraph += sentence() + u' ';
            body += QStringLiteral("<text:p>") + Escape(paragraph.trimmed()) +
                    QStringLiteral("</text:p>");
        }
        body += QStringLiteral("<text:list text:style-name=\"L1\">");
        for (int i = 0; i < 3; ++i)
            body += QStringLiteral("<text:list-item><text:p>") + Escape(sentence()) +
                    QStringLiteral("</text:p></text:list-item>");
        body += QStringLiteral("</text:list>");
        if (page % 10 == 0) {
            body += QStringLiteral("<table:table><table:table-column "
                                   "table:number-columns-repeated=\"2\"/>");
            for (int row = 0; row < 4; ++row)
                body += QStringLiteral("<table:table-row><table:table-cell><text:p>Item %1</text:p>"
                                       "</table:table-cell><table:table-cell><text:p>%2</text:p>"
                                       "</table:table-cell></table:table-row>")
                            .arg(row + 1)
                            .arg((row + 1) * page);
            body += QStringLiteral("</table:table>");
        }
    }
    const QString document =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "office:version=\"1.3\" "
            "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:automatic-styles>"
            "<text:list-style style:name=\"L1\"><text:list-level-style-number text:level=\"1\" "
            "style:num-format=\"1\" style:num-suffix=\".\"/></text:list-style>"
            "</office:automatic-styles><office:body><office:text>") +
        body + QStringLiteral("</office:text></office:body></office:document>");
    return document.toUtf8();
}

// soffice with a profile of its own; the result's path, or empty.
QString Office(const QString& work, const QString& format, const QString& source,
               const QString& outFolder)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return QString();
    QDir().mkpath(outFolder);
    QProcess process;
    process.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(work + QStringLiteral("/profile")).toString(),
                           QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                           outFolder, source});
    process.waitForFinished(-1);
    const QString made =
        outFolder + u'/' + QFileInfo(source).completeBaseName() + u'.' + format.section(u':', 0, 0);
    return QFileInfo::exists(made) ? made : QString();
}

// A child process's peak memory for reading a document natively, and the same child's peak
// without reading anything: their difference is what the reading took.
double ChildPeakMb(const QString& file)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), file});
    child.waitForFinished(-1);
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble();
}

int ReadOnly(const QString& file)
{
    if (!file.isEmpty()) {
        const OfficeReading reading = ReadOfficeFile(file);
        if (!reading.Read())
            return 1;
    }
    std::printf("%.1f\n", PeakMb(RUSAGE_SELF));
    return 0;
}

// LibreOffice's text export of one document as the import runs it: wall time and peak memory of
// the office process, measured in a child so that earlier runs do not count.
struct OfficeRun
{
    double wallMs = 0;
    double peakMb = 0;
};

OfficeRun LibreOfficeText(const QString& document, const QString& work)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--office"), document, work});
    child.waitForFinished(-1);
    const QStringList fields =
        QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
    OfficeRun run;
    if (fields.size() == 2) {
        run.wallMs = fields[0].toDouble();
        run.peakMb = fields[1].toDouble();
    }
    return run;
}

int OfficeOnly(const QString& document, const QString& work)
{
    QTemporaryDir profile(work + QStringLiteral("/run-XXXXXX"));
    const Stopwatch watch;
    const QString out = Office(profile.path(), QStringLiteral("txt:Text (encoded):UTF8"), document,
                               profile.path() + QStringLiteral("/out"));
    std::printf("%.0f %.1f\n", out.isEmpty() ? 0.0 : watch.WallMs(), PeakMb(RUSAGE_CHILDREN));
    return 0;
}

// The whole kovrapage-publish of a document, in a copy of the program folder: wall time and the
// processor time of the process (steadier on a busy machine).
struct PublishRun
{
    double wallMs = 0;
    double cpuMs = 0;
};

double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

PublishRun Publish(const QString& document, const QString& work)
{
    const QString program = QStringLiteral(KOVRA_PROGRAM_DIR "/kovrapage-publish");
    if (!QFileInfo(program).isExecutable())
        return {};
    const QString home = work + QStringLiteral("/home");
    QDir(home).removeRecursively();
    QDir().mkpath(home + QStringLiteral("/languages"));
    for (const QString& name : QDir(QStringLiteral(KOVRA_PROGRAM_DIR)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KOVRA_PROGRAM_DIR "/") + name, home + u'/' + name);
    for (const QString& name :
         QDir(QStringLiteral(KOVRA_PROGRAM_DIR "/languages")).entryList(QDir::Files)) {
        QFile::copy(QStringLiteral(KOVRA_PROGRAM_DIR "/languages/") + name,
                    home + QStringLiteral("/languages/") + name);
    }
    QProcess process;
    const double cpuBefore = ChildrenCpuMs();
    const Stopwatch watch;
    process.start(program, {QStringLiteral("--home"), home, document});
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        return {};
    return {watch.WallMs(), ChildrenCpuMs() - cpuBefore};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("--read"))
        return ReadOnly(args.value(2));
    if (args.size() >= 4 && args[1] == QLatin1String("--office"))
        return OfficeOnly(args[2], args[3]);

    const int rounds = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    std::vector<int> pageCounts;
    for (int i = 2; i < args.size(); ++i)
        pageCounts.push_back(std::max(1, args[i].toInt()));
    if (pageCounts.empty())
        pageCounts = {1, 100, 1000};

    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const double baselineMb = ChildPeakMb(QString());
    std::printf("pages format    file  text chars | native median (cpu)     peak   | "
                "LibreOffice   peak  | publish doc (cpu)  same .txt (cpu)\n");
    for (const int pages : pageCounts) {
        const QString stem = work.filePath(QStringLiteral("doc%1pages").arg(pages));
        QFile flat(stem + QStringLiteral(".fodt"));
        flat.open(QIODevice::WriteOnly);
        flat.write(MakeFlatOdt(pages));
        flat.close();
        for (const QString& format : {QStringLiteral("docx"), QStringLiteral("odt")}) {
            const QString document =
                Office(work.path(), format, flat.fileName(), work.filePath(format));
            if (document.isEmpty()) {
                std::printf("LibreOffice (soffice) is needed to make the documents; skipped\n");
                return 0;
            }
            std::vector<double> wall, cpu;
            qsizetype chars = 0;
            for (int i = 0; i < rounds; ++i) {
                const Stopwatch watch;
                const OfficeReading reading = ReadOfficeFile(document);
                wall.push_back(watch.WallMs());
                cpu.push_back(watch.CpuMs());
                chars = reading.text.size();
            }
            const double nativePeak = ChildPeakMb(document) - baselineMb;
            const OfficeRun office = LibreOfficeText(document, work.path());

            // The same text as .txt, for the whole publication beside it.
            const QString text = work.filePath(QStringLiteral("same%1.txt").arg(pages));
            QFile textFile(text);
            textFile.open(QIODevice::WriteOnly);
            textFile.write(ReadOfficeFile(document).text.toUtf8());
            textFile.close();
            std::vector<double> docWall, docCpu, txtWall, txtCpu;
            for (int i = 0; i < rounds; ++i) {
                const PublishRun doc = Publish(document, work.path());
                const PublishRun txt = Publish(text, work.path());
                docWall.push_back(doc.wallMs);
                docCpu.push_back(doc.cpuMs);
                txtWall.push_back(txt.wallMs);
                txtCpu.push_back(txt.cpuMs);
            }
            std::printf("%5d %-5s %7.1f kB %9lld | %7.1f ms (%6.1f) %6.1f MB | %6.0f ms %5.0f MB | "
                        "%5.0f ms (%4.0f) %5.0f ms (%4.0f)\n",
                        pages, qPrintable(format), QFileInfo(document).size() / 1e3,
                        static_cast<long long>(chars), Median(wall), Median(cpu), nativePeak,
                        office.wallMs, office.peakMb, Median(docWall), Median(docCpu),
                        Median(txtWall), Median(txtCpu));
            std::fflush(stdout);
        }
    }
    std::printf("native peak: the reading process's peak memory above an idle one's; text chars "
                "are UTF-16 code units (2 bytes each); medians of %d rounds, LibreOffice once\n",
                rounds);
    return 0;
}
