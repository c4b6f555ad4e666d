/*
 * Writes files so that nothing already standing at the target is written through, and copies and
 * removes files without following links. ReplaceFile and ReplaceFileByCopy go through PendingFile:
 * Write fills a fresh temporary file beside the target, then Commit renames it over the target.
 * The destructor or Fail removes any temporary file left behind. WriteNewFile and CopyToNewFile
 * instead unlink whatever stands at the path and create the file exclusively. Every failure
 * becomes the path followed by the system's error text.
 */
#include "platform/safe_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra {

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Gives, for example, "/data/page.txt: No space left on device", with the path in native
// separators.
QString Described(const QString& path, int errorNumber)
{
    return Shown(path) + QStringLiteral(": ") + ErrorText(errorNumber);
}

// Every byte, going on after a partial write; errno tells why it stopped.
bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write of zero bytes for a non-empty request would loop forever, so it is turned into
        // an error, and EIO gives the caller a cause to read from errno.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Opens a file to be copied from. A folder, a device or a named pipe is refused: reading a pipe
// would wait for a writer that never comes.
int OpenSource(const QString& from, int* errorNumber)
{
    // O_NONBLOCK keeps open from waiting on a named pipe; it is cleared again once fstat has shown
    // a regular file.
    const int fd = ::open(Encoded(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *errorNumber = errno;
        return -1;
    }
    struct stat info = {};
    // When fstat itself fails, info stays zeroed, so the cause reported is EINVAL.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *errorNumber = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

enum class CopyFailure { None, Read, Write };

CopyFailure CopyContent(int in, int out, int* errorNumber)
{
    // Within one file system the kernel copies (or shares) the blocks itself.
    for (;;) {
        // With null offsets both file positions advance, so the read/write fallback below resumes
        // exactly where the kernel copy stopped. Each call asks for up to 1 GiB, and a return of 0
        // marks the end of the source.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n > 0)
            continue;
        if (n == 0)
            return CopyFailure::None;
        if (errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy between these two files; any other error is
        // blamed on the target.
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
            errno == EPERM)
            break; // the plain way below
        *errorNumber = errno;
        return CopyFailure::Write;
    }
    static constexpr size_t Chunk = 256 * 1024;
    QByteArray buffer(Chunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), Chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *errorNumber = errno;
            return CopyFailure::Read;
        }
        if (n == 0)
            return CopyFailure::None;
        if (!WriteAll(out, buffer.constData(), n)) {
            *errorNumber = errno;
            return CopyFailure::Write;
        }
    }
}

// Creates path exclusively, never through a link. Whatever stands there is removed first (a
// folder is refused).
int CreateFresh(const QString& path, int* errorNumber)
{
    const QByteArray name = Encoded(path);
    // Two attempts: when the first open finds something there, it is unlinked and the second open
    // creates the file. An entry that reappears in between ends the loop with EEXIST.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
        struct stat info = {};
        // lstat does not follow links, so a link to a folder is unlinked rather than refused.
        if (::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            break;
        }
        // ENOENT means the entry vanished after the open; the next attempt simply creates it.
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            break;
    }
    *errorNumber = errno;
    return -1;
}

// EINTR is not reported as a failure, and the descriptor is not closed a second time.
bool CloseChecked(int fd, int* errorNumber)
{
    // A network file system may report a failed write only here.
    if (::close(fd) != 0 && errno != EINTR) {
        *errorNumber = errno;
        return false;
    }
    return true;
}

// Empties the folder open as fd, going down into its folders without ever following a link
// (everything is done relative to open folders, so no path is looked up twice). False when
// something stayed.
bool EmptyFolder(int fd)
{
    // fdopendir takes over fd and closedir closes it; on failure it is closed here, so fd is
    // always consumed and the caller must not close it.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Fast path: when d_type already says the entry is not a folder, it is unlinked without a
        // stat. An unknown type, or a failed unlink, falls through to the checks below.
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN && ::unlinkat(fd, name, 0) == 0)
            continue;
        struct stat info = {};
        if (::fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            // ok stays false once any entry failed, while the remaining entries are still removed.
            ok = ::unlinkat(fd, name, 0) == 0 && ok;
            continue;
        }
        // A read-only folder (carried over from a publication) must be opened up first.
        if ((info.st_mode & S_IRWXU) != S_IRWXU)
            ::fchmodat(fd, name, (info.st_mode & 07777) | S_IRWXU, 0);
        // O_NOFOLLOW and O_DIRECTORY make the open fail if the entry was swapped for a link after
        // fstatat, instead of descending into the link's target.
        const int inner = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // The recursive call consumes inner; the folder is removed only after it has been emptied.
        if (inner < 0 || !EmptyFolder(inner) || ::unlinkat(fd, name, AT_REMOVEDIR) != 0)
            ok = false;
    }
    ::closedir(dir);
    return ok;
}

} // namespace

bool RemoveTree(const QString& path)
{
    const QByteArray name = Encoded(path);
    struct stat info = {};
    // A missing path counts as success, matching "already removed".
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlink(name.constData()) == 0;
    // The owner's read, write and search bits are added so the entries can be listed and removed;
    // the other mode bits are kept.
    if ((info.st_mode & S_IRWXU) != S_IRWXU)
        ::chmod(name.constData(), (info.st_mode & 07777) | S_IRWXU);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is not needed: rmdir fails whenever anything stayed, and that failure is
    // returned.
    EmptyFolder(fd);
    return ::rmdir(name.constData()) == 0;
}

QString ErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// ---------------------------------------------------------------------------------------------

PendingFile::PendingFile(QString path, Durability durability)
    : m_path(std::move(path)), m_durability(durability)
{
}

PendingFile::~PendingFile()
{
    if (!m_temporary.isEmpty())
        ::unlink(Encoded(m_temporary).constData());
}

// Records the cause and the path-prefixed text, and drops the temporary file. A later Commit
// therefore fails with EINVAL, and callers can simply return this false.
bool PendingFile::Fail(const QString& path, int errorNumber)
{
    m_cause = ErrorText(errorNumber);
    m_error = Described(path, errorNumber);
    if (!m_temporary.isEmpty()) {
        ::unlink(Encoded(m_temporary).constData());
        m_temporary.clear();
    }
    return false;
}

bool PendingFile::Write(QByteArrayView bytes)
{
    const QFileInfo target(m_path);
    const QByteArray targetName = Encoded(m_path);
    mode_t keptMode = 0;
    bool keepMode = false;
    struct stat info = {};
    // The mode is kept only for a regular file; a link at the target gets the new file's default
    // mode, and a folder is refused before anything is created.
    if (::lstat(targetName.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return Fail(m_path, EISDIR);
        if (S_ISREG(info.st_mode)) {
            keptMode = info.st_mode & 07777;
            keepMode = true;
        }
    }

    // A fixed short name: the target's own name may already be as long as a name can be.
    const QDir folder = target.absoluteDir();
    int fd = -1;
    // Up to 100 random names, each with eight hex digits such as ".kovra-0000abcd.tmp". Only
    // EEXIST leads to another try; any other error fails at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const QString candidate = folder.filePath(
            QStringLiteral(".kovra-%1.tmp")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(Encoded(candidate).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            m_temporary = candidate;
        else if (errno != EEXIST)
            return Fail(m_path, errno);
    }
    if (fd < 0)
        return Fail(m_path, EEXIST);

    int errorNumber = 0;
    // fchmod is not reduced by the umask, so the replaced file's bits come back exactly, unlike
    // the 0666 given to open.
    if (keepMode && ::fchmod(fd, keptMode) != 0)
        errorNumber = errno;
    else if (!WriteAll(fd, bytes.data(), bytes.size()))
        errorNumber = errno;
    else if (m_durability == Durability::Synced && ::fsync(fd) != 0)
        errorNumber = errno;
    if (errorNumber != 0) {
        ::close(fd);
        return Fail(m_path, errorNumber);
    }
    // A failed close also counts, because a network file system may report a failed write only at
    // this point.
    if (!CloseChecked(fd, &errorNumber))
        return Fail(m_path, errorNumber);
    return true;
}

bool PendingFile::Commit()
{
    // Commit without a successful Write has nothing to rename.
    if (m_temporary.isEmpty())
        return Fail(m_path, EINVAL);
    // A rename replaces a link standing at the target, never the file the link points to.
    if (::rename(Encoded(m_temporary).constData(), Encoded(m_path).constData()) != 0)
        return Fail(m_path, errno);
    // Cleared so that the destructor does not try to unlink the now-committed name.
    m_temporary.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------

Status ReplaceFile(const QString& path, QByteArrayView bytes, Durability durability)
{
    PendingFile file(path, durability);
    // Commit runs only after Write succeeded; error() holds the text from whichever step failed.
    if (file.Write(bytes) && file.Commit())
        return {};
    return Status::Failure(file.error());
}

Status ReplaceFileByCopy(const QString& from, const QString& to, Durability durability)
{
    // The source is read whole first: media files are small, and a source that cannot be read
    // must not cost the target.
    int errorNumber = 0;
    const int in = OpenSource(from, &errorNumber);
    if (in < 0)
        return Status::Failure(Described(from, errorNumber));
    QFile source;
    QByteArray bytes;
    // AutoCloseHandle makes QFile close in when source goes out of scope, on every return path. If
    // QFile could not take the handle, it is closed by hand.
    if (source.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        bytes = source.readAll();
        if (source.error() != QFileDevice::NoError)
            return Status::Failure(Shown(from) + QStringLiteral(": ") + source.errorString());
    } else {
        ::close(in);
        return Status::Failure(Shown(from) + QStringLiteral(": ") + source.errorString());
    }
    // The target is touched only after the whole source has been read.
    return ReplaceFile(to, bytes, durability);
}

Status WriteNewFile(const QString& path, QByteArrayView bytes)
{
    int errorNumber = 0;
    const int fd = CreateFresh(path, &errorNumber);
    if (fd < 0)
        return Status::Failure(Described(path, errorNumber));
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (!ok)
        errorNumber = errno;
    int closeError = 0;
    // A close error replaces errorNumber only when writing succeeded, so the first failure is the
    // one reported.
    if (!CloseChecked(fd, &closeError) && ok) {
        ok = false;
        errorNumber = closeError;
    }
    if (!ok) {
        ::unlink(Encoded(path).constData());
        return Status::Failure(Described(path, errorNumber));
    }
    return {};
}

bool SameFileContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    // Sizes are compared first; with equal sizes, the 64 KiB reads from both files reach the end
    // at the same step.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

Status CopyToNewFile(const QString& from, const QString& to)
{
    int errorNumber = 0;
    const int in = OpenSource(from, &errorNumber);
    if (in < 0)
        return Status::Failure(Described(from, errorNumber));
    const int out = CreateFresh(to, &errorNumber);
    if (out < 0) {
        ::close(in);
        return Status::Failure(Described(to, errorNumber));
    }
    const CopyFailure failure = CopyContent(in, out, &errorNumber);
    ::close(in);
    bool ok = failure == CopyFailure::None;
    int closeError = 0;
    if (!CloseChecked(out, &closeError) && ok) {
        ok = false;
        errorNumber = closeError;
    }
    if (!ok) {
        ::unlink(Encoded(to).constData());
        // A read failure names the source; a write or close failure names the target.
        return Status::Failure(Described(failure == CopyFailure::Read ? from : to, errorNumber));
    }
    return {};
}

} // namespace kovra
