#include "platform/shipped_files.h"

#include "platform/safe_files.h"

#include "platform/text_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <optional>

namespace kovra {

namespace {

using Checksums = QMap<QString, QByteArray>; // relative path -> SHA-256 in hex

std::optional<QByteArray> ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QByteArray Checksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Read in pieces: the user may have put a large file where a small shipped one was.
std::optional<QByteArray> ChecksumOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return hash.result().toHex();
}

Checksums ReadShippedList(const QString& path)
{
    Checksums list;
    // A list larger than any real one is damaged: without it nothing is overwritten.
    const Result<QStringList> lines = ReadSmallTextLines(path);
    if (!lines)
        return list;
    for (const QString& line : *lines) {
        const qsizetype space = line.indexOf(u' ');
        if (space <= 0 || space + 1 >= line.size())
            continue; // a damaged line only costs the knowledge that this copy is untouched
        list.insert(line.mid(space + 1), line.left(space).toLatin1());
    }
    return list;
}

bool WriteShippedList(const QString& path, const Checksums& list)
{
    QString text;
    for (auto it = list.cbegin(); it != list.cend(); ++it)
        text += QString::fromLatin1(it.value()) + u' ' + it.key() + u'\n';
    return WriteTextFileAtomically(path, text).ok();
}

// Written through a temporary file: a start interrupted while copying must not leave a
// truncated language file or template behind in place of a working one.
bool WriteCopy(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // ReplaceFile also never writes through a link planted at the path.
    return ReplaceFile(path, bytes, Durability::Unsynced).ok();
}

QStringList ShippedPaths(const QString& shippedFolder)
{
    QStringList paths;
    const QDir root(shippedFolder);
    QDirIterator it(shippedFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        // One line per file in the list: a name with a line break cannot be recorded.
        if (relative.contains(u'\n') || relative.contains(u'\r'))
            continue;
        paths.append(relative);
    }
    paths.sort();
    return paths;
}

} // namespace

QString ShippedListName()
{
    return QStringLiteral(".kovrapage-shipped");
}

ShippedFilesReport UpdateFromShippedFiles(const QString& shippedFolder, const QString& userFolder)
{
    ShippedFilesReport report;
    if (!QFileInfo(shippedFolder).isDir()) {
        report.problems.append(
            QStringLiteral("the shipped data folder %1 is missing").arg(shippedFolder));
        return report;
    }
    if (!QDir().mkpath(userFolder)) {
        report.problems.append(QStringLiteral("cannot create the folder %1").arg(userFolder));
        return report;
    }
    const QDir user(userFolder);
    const QString listPath = user.filePath(ShippedListName());
    const Checksums recorded = ReadShippedList(listPath);
    Checksums list = recorded;

    for (const QString& relative : ShippedPaths(shippedFolder)) {
        const QString source = QDir(shippedFolder).filePath(relative);
        const QString target = user.filePath(relative);
        const std::optional<QByteArray> shipped = ReadBytes(source);
        if (!shipped) {
            report.problems.append(QStringLiteral("cannot read %1").arg(source));
            continue;
        }
        const QByteArray shippedSum = Checksum(*shipped);
        const QFileInfo targetInfo(target);

        QStringList* outcome = &report.added;
        if (targetInfo.exists() || targetInfo.isSymLink()) {
            const std::optional<QByteArray> present =
                targetInfo.isFile() ? ChecksumOfFile(target) : std::nullopt;
            if (!present) {
                report.kept.append(relative);
                continue;
            }
            const QByteArray& presentSum = *present;
            if (presentSum == shippedSum) {
                list.insert(relative, shippedSum);
                continue;
            }
            if (recorded.value(relative) != presentSum) {
                report.kept.append(relative);
                continue;
            }
            outcome = &report.updated;
        }
        if (!WriteCopy(target, *shipped)) {
            report.problems.append(QStringLiteral("cannot write %1").arg(target));
            continue;
        }
        outcome->append(relative);
        list.insert(relative, shippedSum);
    }

    if (list != recorded && !WriteShippedList(listPath, list))
        report.problems.append(QStringLiteral("cannot write %1").arg(listPath));
    return report;
}

} // namespace kovra
