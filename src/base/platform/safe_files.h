#pragma once

#include "core/result.h"

#include <QByteArrayView>
#include <QString>

namespace kovra {

// Writing files so that nothing standing at the target is ever written through: a symbolic link
// (or a second hard link) planted where the program writes is replaced, so it cannot make the
// program overwrite a file somewhere else. A folder standing at the target is refused.
//
// Every function's failure carries the file's path and the cause ("No space left on device",
// "File too large", "Permission denied", ...), and leaves neither a half-written target nor a
// temporary file behind.

enum class Durability {
    Synced,  // flushed to the disk before it takes the target's place: settings, projects
    Unsynced // a file the program itself reads back or replaces as a whole: scratch file, pages
};

// Replaces path with a complete new file in one step: a temporary file beside it receives every
// byte, then is renamed over path. A reader finds the previous file or the new one, never a
// mixture; after a failure the previous file is as it was. The new file keeps the permission
// bits of a regular file it replaces.
Status ReplaceFile(const QString& path, QByteArrayView bytes, Durability durability);

// ReplaceFile with the content of the file from (a link at from is followed, as by any reader).
Status ReplaceFileByCopy(const QString& from, const QString& to, Durability durability);

// Whether the two files hold the same bytes (links followed). False when either cannot be read.
bool SameFileContent(const QString& a, const QString& b);

// For a folder the program has just created for its own output, where no reader waits for a
// whole file: writes a new file directly, without a temporary name. Whatever stands at path (a
// file or a link) is removed first, never opened.
Status WriteNewFile(const QString& path, QByteArrayView bytes);
Status CopyToNewFile(const QString& from, const QString& to);

// Two files that must change together (a project and its options): both are written to
// temporary files first, and only then renamed into place one after the other.
class PendingFile
{
public:
    explicit PendingFile(QString path, Durability durability = Durability::Synced);
    ~PendingFile(); // removes the temporary file unless it was committed
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the temporary file beside the target and writes every byte into it.
    bool Write(QByteArrayView bytes);
    // Renames the written temporary file over the target.
    bool Commit();

    QString path() const { return m_path; }
    QString error() const { return m_error; } // path and cause of the last failure
    QString cause() const { return m_cause; } // the cause alone

private:
    bool Fail(const QString& path, int errorNumber);

    QString m_path;
    Durability m_durability;
    QString m_temporary;
    QString m_error;
    QString m_cause;
};

// Removes a folder (or a file, or a link) and everything below it without following a symbolic
// link; a missing path is no error. False when something could not be removed.
bool RemoveTree(const QString& path);

// The text of an errno value, as the system gives it.
QString ErrorText(int errorNumber);

} // namespace kovra
