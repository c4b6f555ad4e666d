#include "platform/program_lock.h"

#include "platform/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovra {

namespace {
constexpr qint64 AbandonedLockMs = 5000;
}

ProgramFolderLock::ProgramFolderLock(const QString& programFolder)
    : m_folder(programFolder), m_lock(ProgramFolderLockPath(programFolder))
{
    // A lock is stale only when its process is gone: a window may rightly hold it for days.
    m_lock.setStaleLockTime(0);
}

bool ProgramFolderLock::Acquire(int waitMs)
{
    if (m_lock.tryLock(waitMs))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError)
        return false;
    // A lock file that names no process is nobody's: a link or folder planted in its place,
    // or one whose writer was killed between creating and filling it (which takes a moment, so
    // one older than a few seconds is no longer being filled).
    qint64 pid = 0;
    QString host, application;
    if (m_lock.getLockInfo(&pid, &host, &application))
        return false;
    const QString path = ProgramFolderLockPath(m_folder);
    const QFileInfo info(path);
    const bool planted = info.isSymLink() || !info.isFile();
    const bool abandoned =
        qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) > AbandonedLockMs;
    if (!planted && !abandoned)
        return false;
    if (info.isDir() && !info.isSymLink())
        QDir(path).rmdir(path);
    else
        QFile::remove(path);
    return m_lock.tryLock(0);
}

bool ProgramFolderLock::HeldElsewhere() const
{
    return m_lock.error() == QLockFile::LockFailedError;
}

QString ProgramFolderLock::Holder() const
{
    qint64 pid = 0;
    QString host, application;
    if (!m_lock.getLockInfo(&pid, &host, &application))
        return {};
    QString holder = QStringLiteral("%1, process %2").arg(application).arg(pid);
    if (!host.isEmpty())
        holder += QStringLiteral(" on ") + host;
    return holder;
}

int ProgramFolderLockWaitMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("KOVRA_LOCK_WAIT_MS", &ok);
    return ok && value >= 0 ? value : 3000;
}

QString ProgramFolderLockPath(const QString& programFolder)
{
    return InProgramFolder(programFolder, QStringLiteral(".kovrapage.lock"));
}

} // namespace kovra
