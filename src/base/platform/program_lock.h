#pragma once

#include <QLockFile>
#include <QString>

namespace kovra {

// One writer per program folder. Every program that works in a program folder (a window, or
// kovrapage-publish) holds its lock for as long as it runs, so that two never share the scratch
// file, the work folder or a publication in the making. Programs on different program folders
// do not meet.
class ProgramFolderLock
{
public:
    explicit ProgramFolderLock(const QString& programFolder);

    // Takes the lock, waiting up to waitMs while another running program holds it. A lock left
    // by a process that no longer runs (killed, crashed) is taken over at once. False when the
    // lock could not be had; HeldElsewhere() and Holder() then say why.
    bool Acquire(int waitMs);

    // True when another program holds the lock (as opposed to a lock file that cannot be made).
    bool HeldElsewhere() const;
    // The program that holds it as the lock file tells: "KovraPage_2, process 4711 on host";
    // empty when unknown.
    QString Holder() const;

private:
    QString m_folder;
    QLockFile m_lock;
};

// How long a second program waits for the first: KOVRA_LOCK_WAIT_MS when set, else 3 s.
int ProgramFolderLockWaitMs();

// The lock file: .kovrapage.lock in the program folder.
QString ProgramFolderLockPath(const QString& programFolder);

} // namespace kovra
