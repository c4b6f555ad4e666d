#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

namespace kovra {

// Whole file as text (UTF-8, or Windows-1252 for older files); when it cannot be read, the cause.
Result<QString> ReadTextFile(const QString& path);

// Lines of a text file; a line ends at CR LF, LF or a lone CR, which are not part of the line.
// A final line end does not start another line.
Result<QStringList> ReadTextLines(const QString& path);
QStringList SplitLines(const QString& text);

// The most a settings, options, language or template file may hold: many times any real one,
// little enough that reading it costs no memory or time to speak of.
constexpr qint64 SmallFileLimit = 1024 * 1024;

enum class ReadFailure {
    None,
    CannotRead, // missing, not a regular file (a folder, a device, a pipe), no permission
    TooLarge,   // more than the limit
};

// Lines of a small text file, as ReadTextLines, read only when it is a regular file of at most
// maxBytes: a larger one is refused after reading at most maxBytes + 1 bytes, never whole. A
// failure carries the cause for a message ("The file is larger than 1 MB", "Not a regular
// file", ...); failure (when given) tells the two kinds apart.
Result<QStringList> ReadSmallTextLines(const QString& path, ReadFailure* failure = nullptr,
                                       qint64 maxBytes = SmallFileLimit);

// Writes UTF-8 through a temporary file that replaces the target only when everything was
// written and synced, so a failed write leaves the previous file as it was; a link standing at
// the target is replaced, never written through (ReplaceFile). A failure carries the cause
// alone ("No space left on device"): callers name the file themselves.
Status WriteTextFileAtomically(const QString& path, const QString& text);
// Every line followed by CR LF.
Status WriteTextLinesAtomically(const QString& path, const QStringList& lines);

} // namespace kovra
