#include "import/converters.h"
#include "core/message_entries.h"

#include "core/message_table.h"
#include "core/message_texts.h"
#include "core/view.h"
#include "import/converter_process.h"
#include "import/editor_text.h"
#include "import/rtf_reader.h"
#include "platform/safe_files.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace kovra {

namespace {

// The entry's text with a line that says what exactly went wrong.
QString WithDetail(const QString& entryText, const QString& detail)
{
    if (detail.isEmpty())
        return entryText;
    if (entryText.isEmpty())
        return detail;
    return entryText + QStringLiteral("\n\n") + detail;
}

int TimeLimitFromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QString Seconds(int ms)
{
    return QString::number((ms + 500) / 1000);
}

qint64 MegabytesFromEnvironment(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).trimmed().toLongLong(&ok);
    return ok && value > 0 && value < (qint64(1) << 40) ? value << 20 : fallback;
}

ConverterLimits LimitsOf(const ConverterSettings& settings, int timeLimitMs,
                         const QString& temporaryFolder)
{
    ConverterLimits limits;
    limits.timeLimitMs = timeLimitMs;
    limits.memoryBytes = settings.memoryLimitBytes;
    limits.outputBytes = settings.outputLimitBytes;
    limits.temporaryFolder = temporaryFolder;
    return limits;
}

QString Megabytes(qint64 bytes)
{
    return QString::number(bytes >> 20);
}

// What stopped a converter that did not finish by itself, in the user's terms; empty for one
// that finished.
QString EndDetail(const MessageTable& messages, const QString& program, const ConverterRun& run,
                  const ConverterLimits& limits)
{
    const QString name = QFileInfo(program).fileName();
    const auto says = [&messages](int entry) { return TextOf(messages, entry); };
    switch (run.outcome) {
    case ConverterRun::Outcome::TimedOut:
        return says(ProgramMessage::ConverterTimedOut).arg(name, Seconds(limits.timeLimitMs));
    case ConverterRun::Outcome::OutputLimit:
        return says(ProgramMessage::ConverterOutputLimit).arg(name, Megabytes(limits.outputBytes));
    case ConverterRun::Outcome::Crashed:
        if (limits.memoryBytes > 0)
            return says(ProgramMessage::ConverterCrashedMemory)
                .arg(name, QString::number(run.signalNumber), Megabytes(limits.memoryBytes));
        return says(ProgramMessage::ConverterCrashed).arg(name, QString::number(run.signalNumber));
    case ConverterRun::Outcome::Stopped:
        return says(ProgramMessage::ConverterStopped).arg(name);
    case ConverterRun::Outcome::Cancelled:
        return says(ProgramMessage::ConverterCancelled).arg(name);
    case ConverterRun::Outcome::NotStarted:
        return program + QStringLiteral(": ") + run.errorOutput;
    case ConverterRun::Outcome::Finished:
        break;
    }
    return {};
}

// A folder of one conversion's own, below the settings' temporary folder.
std::unique_ptr<QTemporaryDir> ConversionFolder(const ConverterSettings& settings)
{
    QString base = settings.temporaryFolder;
    if (base.isEmpty())
        base = QDir::tempPath();
    QDir().mkpath(base);
    return std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("convert-XXXXXX")));
}

// Puts a converter's output in the scratch file's place in one step.
Status MoveToScratchFile(const QString& output, const QString& scratch)
{
    if (QFile::rename(output, scratch)) // also replaces a link at the scratch file's place
        return {};
    // Another file system: copied.
    return ReplaceFileByCopy(output, scratch, Durability::Unsynced);
}

// A program named with a folder must be that file; a bare name is looked up on PATH.
QString ResolveProgram(const QString& program)
{
    if (program.isEmpty())
        return QString();
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// LibreOffice reports a failed load on stderr among warnings that mean nothing to the user.
QString OfficeErrorLines(const QString& errorOutput)
{
    QStringList kept;
    const QStringList lines = errorOutput.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.trimmed().startsWith(QLatin1String("Error"), Qt::CaseInsensitive))
            kept.append(line.trimmed());
    }
    return kept.join(u'\n');
}

bool StartsWith(const QString& path, QByteArrayView signature)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(signature.size()) == signature;
}

} // namespace

ConverterSettings ConverterSettings::FromEnvironment()
{
    ConverterSettings settings;
    settings.pdfToText = qEnvironmentVariable("KOVRA_PDFTOTEXT");
    settings.office = qEnvironmentVariable("KOVRA_SOFFICE");
    settings.pdfTimeLimitMs =
        TimeLimitFromEnvironment("KOVRA_PDF_TIME_LIMIT_MS", settings.pdfTimeLimitMs);
    settings.officeTimeLimitMs =
        TimeLimitFromEnvironment("KOVRA_OFFICE_TIME_LIMIT_MS", settings.officeTimeLimitMs);
    settings.memoryLimitBytes =
        MegabytesFromEnvironment("KOVRA_CONVERTER_MEMORY_MB", settings.memoryLimitBytes);
    settings.outputLimitBytes =
        MegabytesFromEnvironment("KOVRA_CONVERTER_OUTPUT_MB", settings.outputLimitBytes);
    return settings;
}

SourceFormat FormatOfPath(const QString& path)
{
    const QString ending = path.right(4).toLower();
    if (ending == QLatin1String(".txt"))
        return SourceFormat::Text;
    if (ending == QLatin1String(".rtf"))
        return SourceFormat::RichText;
    if (ending == QLatin1String(".pdf"))
        return SourceFormat::Pdf;
    if (IsNativeOfficePath(path))
        return SourceFormat::OfficeXml;
    return SourceFormat::WordProcessor;
}

QString FindPdfToText(const QString& programFolder, const ConverterSettings& settings)
{
    if (!settings.pdfToText.isEmpty())
        return ResolveProgram(settings.pdfToText);
    const QFileInfo own(QDir(programFolder).filePath(QStringLiteral("pdftotext")));
    if (own.isFile() && own.isExecutable())
        return own.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

QString FindOffice(const ConverterSettings& settings)
{
    if (!settings.office.isEmpty())
        return ResolveProgram(settings.office);
    QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    return found;
}

Status CopyTextDocument(const QString& source, const QString& scratch)
{
    // Read and written rather than copied, so the scratch file never takes over the source's
    // permissions (a read-only temp.txt could not be replaced by the next import).
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Failure(QDir::toNativeSeparators(source) + QStringLiteral(": ") + in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return Failure(QDir::toNativeSeparators(source) + QStringLiteral(": ") + in.errorString());
    return ReplaceFile(scratch, bytes, Durability::Unsynced);
}

Status ConvertRichTextDocument(const QString& source, const QString& scratch)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Failure(QDir::toNativeSeparators(source) + QStringLiteral(": ") + in.errorString());
    const QByteArray bytes = in.readAll();
    const QString text =
        LooksLikeRtf(bytes) ? MakeEditorText(ReadRichText(bytes)) : EditorTextFromBytes(bytes);
    return ReplaceFile(scratch, text.toUtf8(), Durability::Unsynced);
}

Status ConvertPdfDocument(View& view, const MessageTable& messages, const QString& programFolder,
                          const ConverterSettings& settings, const QString& source,
                          const QString& scratch)
{
    const QString failed = messages.at(Msg::PdfConversionFailed);
    const QString program = FindPdfToText(programFolder, settings);
    if (program.isEmpty()) {
        const QString wanted =
            settings.pdfToText.isEmpty() ? QStringLiteral("pdftotext") : settings.pdfToText;
        return Failure(WithDetail(failed, TextOf(messages, ProgramMessage::ConverterNotFound)
                                              .arg(wanted, QStringLiteral("poppler-utils"))));
    }
    // pdftotext writes into a folder of its own, never into the scratch file's place directly:
    // a cut-short text never reaches it, and a link there is never written through.
    const std::unique_ptr<QTemporaryDir> work = ConversionFolder(settings);
    if (!work->isValid())
        return Failure(WithDetail(failed, work->errorString()));
    const QString output = work->filePath(QStringLiteral("text.txt"));
    const QStringList arguments{QStringLiteral("-eol"),
                                QStringLiteral("dos"),
                                QStringLiteral("-layout"),
                                QStringLiteral("-q"),
                                source,
                                output};
    const ConverterLimits limits = LimitsOf(settings, settings.pdfTimeLimitMs, work->path());
    const ConverterRun run = RunConverter(view, program, arguments, limits);
    if (run.outcome != ConverterRun::Outcome::Finished) {
        // Whatever it wrote is cut short, and goes with its folder.
        return Failure(WithDetail(failed, EndDetail(messages, program, run, limits)));
    }
    if (QFileInfo::exists(output)) {
        const Status moved = MoveToScratchFile(output, scratch);
        if (!moved.ok())
            return moved;
    }
    if (run.exitCode != 0 || !QFileInfo::exists(scratch))
        return Failure(failed);
    return {};
}

Status ConvertWordProcessorDocument(View& view, const MessageTable& messages,
                                    const ConverterSettings& settings, const QString& source,
                                    const QString& scratch)
{
    const QString failed = messages.at(Msg::OfficeConversionFailed);
    const QString program = FindOffice(settings);
    if (program.isEmpty()) {
        const QString wanted =
            settings.office.isEmpty() ? QStringLiteral("soffice") : settings.office;
        return Failure(WithDetail(failed, TextOf(messages, ProgramMessage::ConverterNotFound)
                                              .arg(wanted, QStringLiteral("LibreOffice"))));
    }
    // A .docx or .odt is a ZIP container (a password-protected .docx a compound file);
    // anything else with that ending is not such a document, and LibreOffice would show it as
    // text of whatever bytes it holds.
    if (IsNativeOfficePath(source) && !StartsWith(source, QByteArrayView("PK\x03\x04", 4)) &&
        !StartsWith(source, QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) {
        const bool open = source.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive) ||
                          source.endsWith(QLatin1String(".ott"), Qt::CaseInsensitive);
        return Failure(
            WithDetail(failed, TextOf(messages, open ? ProgramMessage::NotAnOpenDocumentText
                                                     : ProgramMessage::NotAWordDocument)
                                   .arg(QFileInfo(source).fileName())));
    }

    // A profile of its own makes the conversion work beside a running LibreOffice, as root and
    // beside other conversions; the output folder of its own holds nothing but the result, and
    // its temporary files (which a hostile document can make huge) go with the folder.
    const std::unique_ptr<QTemporaryDir> work = ConversionFolder(settings);
    if (!work->isValid())
        return Failure(WithDetail(failed, work->errorString()));
    const QString profile = work->filePath(QStringLiteral("profile"));
    const QString outFolder = work->filePath(QStringLiteral("out"));
    QDir().mkpath(outFolder);
    const QStringList arguments{QStringLiteral("--headless"),
                                QStringLiteral("--norestore"),
                                QStringLiteral("--nologo"),
                                QStringLiteral("--nolockcheck"),
                                QStringLiteral("-env:UserInstallation=") +
                                    QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("txt:Text (encoded):UTF8"),
                                QStringLiteral("--outdir"),
                                outFolder,
                                source};
    const ConverterLimits limits = LimitsOf(settings, settings.officeTimeLimitMs, work->path());
    const ConverterRun run = RunConverter(view, program, arguments, limits);
    switch (run.outcome) {
    case ConverterRun::Outcome::NotStarted:
    case ConverterRun::Outcome::TimedOut:
    case ConverterRun::Outcome::OutputLimit:
    case ConverterRun::Outcome::Stopped:
    case ConverterRun::Outcome::Cancelled:
        return Failure(WithDetail(failed, EndDetail(messages, program, run, limits)));
    case ConverterRun::Outcome::Crashed:
    case ConverterRun::Outcome::Finished:
        break;
    }
    // Its exit code says nothing: the conversion worked when the text file is there.
    const QStringList results =
        QDir(outFolder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (results.isEmpty()) {
        const QString detail = run.outcome == ConverterRun::Outcome::Crashed
                                   ? EndDetail(messages, program, run, limits)
                                   : OfficeErrorLines(run.errorOutput);
        return Failure(WithDetail(failed, detail));
    }
    QFile result(QDir(outFolder).filePath(results.first()));
    if (!result.open(QIODevice::ReadOnly))
        return Failure(WithDetail(failed, result.errorString()));
    return ReplaceFile(scratch, EditorTextFromBytes(result.readAll()).toUtf8(),
                       Durability::Unsynced);
}

std::optional<QString> LoadRichTextFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (LooksLikeRtf(bytes))
        return MakeEditorText(ReadRichText(bytes));
    return EditorTextFromBytes(bytes);
}

Result<NativeConversion> ConvertOfficeDocumentNatively(const QString& source,
                                                       const QString& scratch,
                                                       OfficeDecline* declined)
{
    return WriteOfficeReading(ReadOfficeFile(source), scratch, declined);
}

Result<NativeConversion> WriteOfficeReading(const OfficeReading& reading, const QString& scratch,
                                            OfficeDecline* declined)
{
    if (!reading.Read()) {
        if (declined)
            *declined = reading.declined;
        return NativeConversion::Declined;
    }
    // Written whole or not at all, so that a failed write never leaves half a text to load.
    const Status written = WriteTextFileAtomically(scratch, MakeEditorText(reading.text));
    if (!written.ok())
        return Failure(QDir::toNativeSeparators(scratch) + QStringLiteral(": ") + written.error());
    return NativeConversion::Written;
}

} // namespace kovra
