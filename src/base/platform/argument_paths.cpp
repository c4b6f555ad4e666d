/*
 * Path returns a valid UTF-8 argument unchanged. Other bytes that name an existing file or folder
 * get a symbolic link with a decoded, readable name. The private temporary folder is made at the
 * first such link, and a counter that grows with each link are the state kept between calls, so
 * every link gets its own numbered subfolder.
 */
#include "platform/argument_paths.h"

#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra {

ArgumentPaths::ArgumentPaths() = default;
ArgumentPaths::~ArgumentPaths() = default;

Result<QString> ArgumentPaths::Path(const QByteArray& argument)
{
    if (IsValidUtf8(argument))
        return QString::fromUtf8(argument);

    QByteArray bytes = argument;
    // Trailing slashes are dropped, but a lone "/" is kept, so "dir/" still yields "dir" as the
    // last part for the link's name.
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    const QString decoded = DecodeLegacyText(bytes);
    struct stat info;
    if (::stat(bytes.constData(), &info) != 0)
        return decoded; // names nothing: the message about it shows the name as text

    const auto fail = [&](const QString& why) -> Result<QString> {
        return Failure(QStringLiteral("\"%1\": %2").arg(decoded, why));
    };
    // A relative link target would resolve against the link's own folder rather than the working
    // directory, so the current directory is put in front.
    if (!bytes.startsWith('/')) {
        QByteArray current(4096, '\0');
        // getcwd fails with ERANGE while the buffer is too short, so the buffer doubles (4096,
        // 8192, ...) until the path fits; any other error ends the call.
        while (!::getcwd(current.data(), current.size())) {
            if (errno != ERANGE)
                return fail(QString::fromLocal8Bit(std::strerror(errno)));
            current.resize(current.size() * 2);
        }
        // Cuts the buffer at its first NUL so the padding is not joined into the path.
        current.truncate(qstrlen(current.constData()));
        bytes = current + '/' + bytes;
    }
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                   QStringLiteral("/kovrapage-names-XXXXXX"));
        if (!m_folder->isValid()) {
            const QString why = m_folder->errorString();
            // Dropped so that a later call tries again to make the folder.
            m_folder.reset();
            return fail(QStringLiteral("no stand-in for the name could be made (%1)").arg(why));
        }
    }
    // Each stand-in in a folder of its own, so that two names that decode alike do not meet.
    const QString folder = m_folder->filePath(QString::number(++m_standIns));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("no stand-in for the name could be made"));
    // The text after the last '/' names the link; for "/" it is empty, so "folder" is used, as it
    // is for "." and "..".
    QString name = decoded.mid(decoded.lastIndexOf(u'/') + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("folder");
    const QString standIn = QDir(folder).filePath(name);
    if (::symlink(bytes.constData(), QFile::encodeName(standIn).constData()) != 0)
        return fail(QStringLiteral("no stand-in for the name could be made (%1)")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return standIn;
}

} // namespace kovra
