/*
 * Reads text files into a string or a list of lines and writes text back through a
 * replace-on-commit file. Every read decodes its bytes with DecodeLegacyText, and every list of
 * lines comes from SplitLines, so both readers split lines the same way. ReadSmallTextLines adds
 * checks before opening and while reading, so that only a regular file within the limit is ever
 * decoded. WriteTextLinesAtomically joins its lines and hands the text to WriteTextFileAtomically.
 */
#include "platform/text_files.h"

#include "platform/safe_files.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>

namespace kovra {

Result<QString> ReadTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll can return partial data on a failed read, so the error is checked to report the
    // cause rather than decode a truncated file.
    if (file.error() != QFileDevice::NoError)
        return Failure(file.errorString());
    return DecodeLegacyText(bytes);
}

// Example: "a\r\nb\n\nc" gives "a", "b", "", "c"; "a\n" gives only "a"; "\r\r" gives two empty
// lines; empty text gives an empty list.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // CR followed by LF is one line end; skipping the LF keeps it from closing a second,
            // empty line.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text after the last line end is the final line; when the text ends with a line end, start
    // equals n and no empty line is added.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

Result<QStringList> ReadTextLines(const QString& path)
{
    const Result<QString> text = ReadTextFile(path);
    if (!text.ok())
        return Failure(text.error());
    return SplitLines(*text);
}

Result<QStringList> ReadSmallTextLines(const QString& path, ReadFailure* failure, qint64 maxBytes)
{
    // Records the kind of failure when the caller asked for it, and returns the message as the
    // failure.
    const auto fail = [&](ReadFailure why, const QString& error) -> Result<QStringList> {
        if (failure)
            *failure = why;
        return Failure(error);
    };
    // Reset first, so a caller that passed failure sees None after a success.
    if (failure)
        *failure = ReadFailure::None;
    // A pipe or a device would make the open or the read wait or never end.
    const QFileInfo info(path);
    if (!info.exists())
        return fail(ReadFailure::CannotRead, QStringLiteral("No such file or directory"));
    if (!info.isFile())
        return fail(ReadFailure::CannotRead, QStringLiteral("Not a regular file"));
    // Example: maxBytes 1048576 gives "The file is larger than 1 MB"; maxBytes 1000 gives "The
    // file is larger than 1000 bytes".
    const QString tooLarge =
        maxBytes % (1024 * 1024) == 0
            ? QStringLiteral("The file is larger than %1 MB").arg(maxBytes / (1024 * 1024))
            : QStringLiteral("The file is larger than %1 bytes").arg(maxBytes);
    if (info.size() > maxBytes)
        return fail(ReadFailure::TooLarge, tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(ReadFailure::CannotRead, file.errorString());
    // The file may have grown since it was measured: one byte more than allowed tells.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(ReadFailure::CannotRead, file.errorString());
    // With a limit of 1048576, a file that grew past it yields 1048577 bytes here and is refused
    // without being read further.
    if (bytes.size() > maxBytes)
        return fail(ReadFailure::TooLarge, tooLarge);
    return SplitLines(DecodeLegacyText(bytes));
}

Status WriteTextFileAtomically(const QString& path, const QString& text)
{
    PendingFile file(path, Durability::Synced);
    // Commit is tried only after Write succeeded; either failure leaves the cause in file.cause().
    if (file.Write(text.toUtf8()) && file.Commit())
        return {};
    return Failure(file.cause()); // callers name the file themselves
}

Status WriteTextLinesAtomically(const QString& path, const QStringList& lines)
{
    QString text;
    // Every line, the last included, gets CR LF, so SplitLines gives back the same list for lines
    // that hold no CR or LF of their own; an empty list writes an empty file.
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return WriteTextFileAtomically(path, text);
}

} // namespace kovra
