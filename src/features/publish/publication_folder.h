#pragma once

#include "core/result.h"

#include <QSet>
#include <QString>
#include <functional>

namespace kovra {

class MessageTable;

// Replacing a publication folder UPLOAD/<project>/ whole. The new publication is written into a
// folder of its own beside the old one, UPLOAD/.kovra-publishing-XXXXXX/new, on the same file
// system, and takes the old one's place in one exchange of the two folders. A reader of
// UPLOAD/<project>/ finds the old publication until that moment and the new one afterwards,
// never a mixture and never an empty folder, whatever fails and whenever the program is killed.
// Where the file system cannot exchange two folders, two renames stand in for it: the folder is
// then missing for a moment, and an earlier run cut off between them is put right by
// CleanUpPublicationBuilds.
//
// Only one program may build publications below an upload root at a time (the program folder's
// lock sees to that).
class PublicationBuild
{
public:
    // Failures are told in the words of messages, which must outlive the build.
    explicit PublicationBuild(const MessageTable& messages) : m_messages(messages) {}
    // Removes what is left of the build: the unfinished new folder after a failure, the old
    // publication after a switch.
    ~PublicationBuild();
    PublicationBuild(const PublicationBuild&) = delete;
    PublicationBuild& operator=(const PublicationBuild&) = delete;

    // Looks at the publication folder uploadRoot/name and prepares the new one beside it. The
    // target may be missing or a folder on the upload root's file system; a file, a symbolic
    // link or a mount point standing there is refused, as nothing could replace it whole
    // without following the link or crossing into another file system. Changes nothing at the
    // target. A failure names the place and the cause.
    Status Begin(const QString& uploadRoot, const QString& name);

    QString target() const { return m_target; }        // uploadRoot/name
    QString folder() const { return m_newFolder; }     // where the new publication is written
    bool hasPrevious() const { return m_hasPrevious; } // a publication stands at the target

    // The names written into the new folder so far.
    QSet<QString> NewNames() const;

    // Brings every entry of the current publication that is not replaced(name) into the new
    // folder, whole folders with everything in them: as a hard link where the file system allows
    // (nothing is copied, and the current publication is not touched), else as a copy; symbolic
    // links are recreated, never followed. A folder of the current publication that is to be
    // replaced is refused, as it would be lost with what it holds. A failure names the entry.
    Status CarryOver(const std::function<bool(const QString& name)>& replaced);

    // Puts the new folder in the target's place. The new folder takes the permission bits of the
    // publication it replaces. After a failure the target is as it was.
    Status Switch();

private:
    const MessageTable& m_messages;
    QString m_target;
    QString m_buildFolder; // .kovra-publishing-XXXXXX
    QString m_newFolder;   // m_buildFolder/new
    bool m_hasPrevious = false;
    unsigned m_previousMode = 0; // permission bits of the folder it replaces
};

// Puts right what failed or killed runs left below uploadRoot: an old publication whose switch
// was cut short between its two renames goes back into its place, and every build folder is
// removed. Call it while holding the program folder's lock, before publishing.
void CleanUpPublicationBuilds(const QString& uploadRoot);

} // namespace kovra
