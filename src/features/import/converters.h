#pragma once

#include "core/result.h"
#include "import/office_reader.h"

#include <QString>
#include <optional>

namespace kovra {

class MessageTable;
class View;

// Which outside programs convert PDF and word-processor documents, and how long they may take.
struct ConverterSettings
{
    // The pdftotext program; empty: the program folder's copy if there is one, else PATH's.
    QString pdfToText;
    // The LibreOffice program; empty: soffice (or libreoffice) on PATH.
    QString office;
    int pdfTimeLimitMs = 10500;
    int officeTimeLimitMs = 60000;
    // Each converter process may use this much address space and write no file larger than
    // this: a hostile document (a ZIP bomb) ends in a message, not in a full memory or disk.
    qint64 memoryLimitBytes = qint64(2048) << 20;
    qint64 outputLimitBytes = qint64(512) << 20;
    // Where each conversion gets a folder of its own for the converter's output, profile and
    // temporary files (its TMPDIR), removed with everything in it when the conversion ends.
    // Empty: the system's temporary folder.
    QString temporaryFolder;

    // Defaults, overridden by KOVRA_PDFTOTEXT, KOVRA_SOFFICE, KOVRA_PDF_TIME_LIMIT_MS,
    // KOVRA_OFFICE_TIME_LIMIT_MS, KOVRA_CONVERTER_MEMORY_MB and KOVRA_CONVERTER_OUTPUT_MB when
    // they are set (installs with the programs elsewhere, tests).
    static ConverterSettings FromEnvironment();
};

enum class SourceFormat {
    Text,
    RichText,
    Pdf,
    OfficeXml,     // .docx, .odt and their kin: the built-in reader, LibreOffice when it declines
    WordProcessor, // .doc and every other ending: LibreOffice
};

// Chosen by the ending of the path in any case: ".txt", ".rtf", ".pdf"; ".docx", ".docm",
// ".dotx", ".dotm", ".odt", ".ott" (IsNativeOfficePath); every other ending (".doc", ...) goes
// to the word processor.
SourceFormat FormatOfPath(const QString& path);

// The program that will run, as a full path; empty when it cannot be found.
QString FindPdfToText(const QString& programFolder, const ConverterSettings& settings);
QString FindOffice(const ConverterSettings& settings);

// The converters. Each leaves its text in the scratch file, or fails with a message for the
// user. A failed conversion leaves no scratch file, except that pdftotext's own output stays
// when it exits with an error after writing it. The scratch file is replaced whole (a link
// standing in its place is replaced, not written through). A converter stopped by a stop
// request (StopRequested) fails at once; its files are gone.
Status CopyTextDocument(const QString& source, const QString& scratch);
Status ConvertRichTextDocument(const QString& source, const QString& scratch);
Status ConvertPdfDocument(View& view, const MessageTable& messages, const QString& programFolder,
                          const ConverterSettings& settings, const QString& source,
                          const QString& scratch);
Status ConvertWordProcessorDocument(View& view, const MessageTable& messages,
                                    const ConverterSettings& settings, const QString& source,
                                    const QString& scratch);

// The built-in reader of .docx and .odt documents (ReadOfficeFile) into the scratch file. A
// failure when the scratch file could not be written.
enum class NativeConversion {
    Written,  // the scratch file holds the document's text
    Declined, // nothing written: declined says why, for LibreOffice to try the document
};
Result<NativeConversion> ConvertOfficeDocumentNatively(const QString& source,
                                                       const QString& scratch,
                                                       OfficeDecline* declined);
// Its second half, for a reading done elsewhere (on a thread of its own).
Result<NativeConversion> WriteOfficeReading(const OfficeReading& reading, const QString& scratch,
                                            OfficeDecline* declined);

// "Load as rich text": an RTF file's plain text (CR LF line ends); a file that is not RTF is read
// as plain text. No value when the file cannot be read. Used by the Reload command.
std::optional<QString> LoadRichTextFile(const QString& path);

} // namespace kovra
