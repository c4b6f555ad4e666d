#include "publish/publication_folder.h"

#include "core/message_entries.h"
#include "core/message_texts.h"
#include "platform/safe_files.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra {

namespace {

const QString BuildPrefix = QStringLiteral(".kovra-publishing-");
// In a build folder: the publication folder's name, the new publication, and the old one while
// two renames stand in for an exchange.
const QString NameFile = QStringLiteral("name");
const QString NewFolder = QStringLiteral("new");
const QString OldFolder = QStringLiteral("old");

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Described(const QString& path, int errorNumber)
{
    return QStringLiteral("\"%1\": %2").arg(Shown(path), ErrorText(errorNumber));
}

QByteArray Join(const QByteArray& folder, const QByteArray& name)
{
    return folder + '/' + name;
}

// The names in a folder as the bytes they are: a name that is not valid UTF-8 is carried over
// like any other.
bool ListFolder(const QByteArray& folder, QList<QByteArray>* names, int* errorNumber)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir) {
        *errorNumber = errno;
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names->append(name);
        errno = 0;
    }
    *errorNumber = errno;
    ::closedir(dir);
    return *errorNumber == 0;
}

bool RenameExchange(const QByteArray& a, const QByteArray& b)
{
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0;
}

// The file system has no exchange (or no renameat2): two renames stand in.
bool ExchangeUnsupported(int errorNumber)
{
    return errorNumber == EINVAL || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP;
}

// One entry of the old publication into the new folder, a folder with everything in it.
Status CarryEntry(const QByteArray& from, const QByteArray& to)
{
    struct stat info = {};
    if (::lstat(from.constData(), &info) != 0)
        return Failure(Described(QFile::decodeName(from), errno));
    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(to.constData(), 0700) != 0)
            return Failure(Described(QFile::decodeName(to), errno));
        QList<QByteArray> names;
        int errorNumber = 0;
        if (!ListFolder(from, &names, &errorNumber))
            return Failure(Described(QFile::decodeName(from), errorNumber));
        for (const QByteArray& name : std::as_const(names)) {
            const Status carried = CarryEntry(Join(from, name), Join(to, name));
            if (!carried.ok())
                return carried;
        }
        // The folder's own permissions last: a read-only folder could not have been filled.
        ::chmod(to.constData(), info.st_mode & 07777);
        return {};
    }
    // A hard link shares the file: nothing is copied, and the old publication is not touched.
    // A link made for a symbolic link is a link to the link (never followed).
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) == 0)
        return {};
    const int linkError = errno;
    if (S_ISLNK(info.st_mode)) {
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t size = ::readlink(from.constData(), target.data(), target.size());
        if (size >= 0 && size < target.size()) {
            target.truncate(size);
            if (::symlink(target.constData(), to.constData()) == 0)
                return {};
        }
        return Failure(Described(QFile::decodeName(from), errno));
    }
    if (S_ISREG(info.st_mode)) {
        // No hard links here (another user's file under protected_hardlinks, a file system
        // without them): a copy.
        const Status copied = CopyToNewFile(QFile::decodeName(from), QFile::decodeName(to));
        if (!copied.ok())
            return Failure(copied.error());
        ::chmod(to.constData(), info.st_mode & 07777);
        return {};
    }
    if (S_ISFIFO(info.st_mode) && ::mkfifo(to.constData(), info.st_mode & 07777) == 0)
        return {};
    return Failure(Described(QFile::decodeName(from), linkError));
}

} // namespace

PublicationBuild::~PublicationBuild()
{
    if (!m_buildFolder.isEmpty())
        RemoveTree(m_buildFolder);
}

Status PublicationBuild::Begin(const QString& uploadRoot, const QString& name)
{
    const QDir root(uploadRoot);
    const QString target = root.filePath(name);
    struct stat rootInfo = {};
    const int rootError = ::stat(Encoded(uploadRoot).constData(), &rootInfo) != 0 ? errno
                          : S_ISDIR(rootInfo.st_mode)                             ? 0
                                                                                  : ENOTDIR;
    if (rootError != 0)
        return Failure(TextOf(m_messages, ProgramMessage::UploadFolderNotCreatedBecause)
                           .arg(Shown(uploadRoot), ErrorText(rootError)));
    struct stat info = {};
    gid_t previousGroup = 0;
    if (::lstat(Encoded(target).constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            return Failure(
                TextOf(m_messages, ProgramMessage::UploadFolderIsLink).arg(Shown(target)));
        if (!S_ISDIR(info.st_mode))
            return Failure(
                TextOf(m_messages, ProgramMessage::UploadFolderFileInTheWay).arg(Shown(target)));
        if (info.st_dev != rootInfo.st_dev)
            return Failure(
                TextOf(m_messages, ProgramMessage::UploadFolderIsMountPoint).arg(Shown(target)));
        m_hasPrevious = true;
        m_previousMode = info.st_mode & 07777;
        previousGroup = info.st_gid;
    } else if (errno != ENOENT)
        return Failure(TextOf(m_messages, ProgramMessage::UploadFolderNotExamined)
                           .arg(Shown(target), ErrorText(errno)));

    QByteArray build = Encoded(root.filePath(BuildPrefix + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(build.data()))
        return Failure(TextOf(m_messages, ProgramMessage::NewPublicationNotCreated)
                           .arg(Shown(uploadRoot), ErrorText(errno)));
    m_buildFolder = QFile::decodeName(build);
    m_target = target;
    m_newFolder = QDir(m_buildFolder).filePath(NewFolder);
    // The name first: should this run be killed between the two renames of a switch, the next
    // run knows where the old publication goes back to.
    const Status named = WriteNewFile(QDir(m_buildFolder).filePath(NameFile), Encoded(name));
    QString reason = named.error();
    if (!named.ok() || ::mkdir(Encoded(m_newFolder).constData(), 0777) != 0) {
        if (reason.isEmpty())
            reason = Described(m_newFolder, errno);
        return Failure(TextOf(m_messages, ProgramMessage::NewPublicationNotCreated)
                           .arg(Shown(uploadRoot), reason));
    }
    if (m_hasPrevious) {
        // The web server (or the FTP client) may rely on the folder's group and permissions.
        [[maybe_unused]] const int ignored =
            ::chown(Encoded(m_newFolder).constData(), static_cast<uid_t>(-1), previousGroup);
        // Writable for now; the exact bits follow the switch.
        ::chmod(Encoded(m_newFolder).constData(), m_previousMode | S_IRWXU);
    }
    return {};
}

QSet<QString> PublicationBuild::NewNames() const
{
    QSet<QString> names;
    QList<QByteArray> entries;
    int errorNumber = 0;
    ListFolder(Encoded(m_newFolder), &entries, &errorNumber);
    names.reserve(entries.size());
    for (const QByteArray& entry : std::as_const(entries))
        names.insert(QFile::decodeName(entry));
    return names;
}

Status PublicationBuild::CarryOver(const std::function<bool(const QString&)>& replaced)
{
    if (!m_hasPrevious)
        return {};
    const QByteArray from = Encoded(m_target);
    const QByteArray to = Encoded(m_newFolder);
    QList<QByteArray> names;
    int errorNumber = 0;
    if (!ListFolder(from, &names, &errorNumber))
        return Failure(Described(m_target, errorNumber));
    for (const QByteArray& name : std::as_const(names)) {
        const QByteArray path = Join(from, name);
        if (replaced(QFile::decodeName(name))) {
            struct stat info = {};
            if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                return Failure(TextOf(m_messages, ProgramMessage::CannotReplaceFolder)
                                   .arg(Shown(QFile::decodeName(path))));
            continue;
        }
        const Status carried = CarryEntry(path, Join(to, name));
        if (!carried.ok())
            return Failure(
                TextOf(m_messages, ProgramMessage::PreviousFileNotKept).arg(carried.error()));
    }
    return {};
}

Status PublicationBuild::Switch()
{
    const QByteArray target = Encoded(m_target);
    const QByteArray fresh = Encoded(m_newFolder);
    if (m_hasPrevious) {
        if (RenameExchange(fresh, target)) {
            // The old publication now stands in the build folder and goes with it.
            ::chmod(target.constData(), m_previousMode);
            return {};
        }
        const int exchangeError = errno;
        if (!ExchangeUnsupported(exchangeError))
            return Failure(Described(m_target, exchangeError));
        const QByteArray old = Encoded(QDir(m_buildFolder).filePath(OldFolder));
        if (::rename(target.constData(), old.constData()) != 0)
            return Failure(Described(m_target, errno));
        if (::rename(fresh.constData(), target.constData()) != 0) {
            const int renameError = errno;
            ::rename(old.constData(), target.constData());
            return Failure(Described(m_target, renameError));
        }
        ::chmod(target.constData(), m_previousMode);
        return {};
    }
    // Nothing to replace; should something have appeared meanwhile, it is left alone.
    if (::renameat2(AT_FDCWD, fresh.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return {};
    int renameError = errno;
    if (ExchangeUnsupported(renameError)) {
        struct stat info = {};
        if (::lstat(target.constData(), &info) == 0)
            renameError = EEXIST;
        else if (::rename(fresh.constData(), target.constData()) == 0)
            return {};
        else
            renameError = errno;
    }
    return Failure(Described(m_target, renameError));
}

void CleanUpPublicationBuilds(const QString& uploadRoot)
{
    const QByteArray root = Encoded(uploadRoot);
    QList<QByteArray> names;
    int errorNumber = 0;
    if (!ListFolder(root, &names, &errorNumber))
        return;
    const QByteArray prefix = Encoded(BuildPrefix);
    for (const QByteArray& entry : std::as_const(names)) {
        if (!entry.startsWith(prefix))
            continue;
        const QByteArray build = Join(root, entry);
        struct stat info = {};
        if (::lstat(build.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        QFile nameFile(QFile::decodeName(Join(build, Encoded(NameFile))));
        const QByteArray old = Join(build, Encoded(OldFolder));
        if (nameFile.open(QIODevice::ReadOnly) && ::lstat(old.constData(), &info) == 0) {
            const QByteArray name = nameFile.read(4096);
            const bool safe = !name.isEmpty() && name != "." && name != ".." &&
                              !name.contains('/') && !name.contains('\0');
            const QByteArray target = Join(root, name);
            if (safe && ::lstat(target.constData(), &info) != 0 && errno == ENOENT)
                ::rename(old.constData(), target.constData());
        }
        nameFile.close();
        RemoveTree(QFile::decodeName(build));
    }
}

} // namespace kovra
