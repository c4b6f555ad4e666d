#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kovra {

// Whole file as text (UTF-8, or Windows-1252 for older files). No value when it cannot be read.
std::optional<QString> ReadTextFile(const QString& path);

// Lines of a text file; a line ends at CR LF, LF or a lone CR, which are not part of the line.
// A final line end does not start another line.
std::optional<QStringList> ReadTextLines(const QString& path);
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
// maxBytes: a larger one is refused after reading at most maxBytes + 1 bytes, never whole. On
// failure failure (when given) says why and LastFileError describes it for a message.
std::optional<QStringList> ReadSmallTextLines(const QString& path, ReadFailure* failure = nullptr,
                                              qint64 maxBytes = SmallFileLimit);

// Writes UTF-8 through a temporary file that replaces the target only when everything was
// written and synced, so a failed write leaves the previous file as it was; a link standing at
// the target is replaced, never written through (ReplaceFile).
bool WriteTextFileAtomically(const QString& path, const QString& text);
// Every line followed by CR LF.
bool WriteTextLinesAtomically(const QString& path, const QStringList& lines);

// What went wrong in the last failed call of this module on this thread, for messages.
QString LastFileError();

} // namespace kovra
