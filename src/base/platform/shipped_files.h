#pragma once

#include <QString>
#include <QStringList>

namespace kovra {

// The list of shipped files in a user's program folder: one line per file, the SHA-256 of the
// copy last put there from the shipped data, a space, the file's path relative to the folder.
QString ShippedListName();

struct ShippedFilesReport
{
    QStringList added;    // copied because the user's folder lacked them (first start, removed)
    QStringList updated;  // unchanged earlier copies replaced by a newer shipped version
    QStringList kept;     // changed by the user (or not a file), left alone though others ship
    QStringList problems; // what could not be read or written, as text for the user
};

// Brings the user's program folder up to date with every file below shippedFolder (sub-folders
// such as languages/ included); paths in the report are relative, with '/'.
// - A file the user's folder lacks is copied, so removing a file brings the shipped one back.
// - A file equal to what the list of shipped files recorded for it is an untouched earlier copy:
//   a different shipped version replaces it.
// - Any other file differing from the shipped one was changed or put there by the user: it is
//   never overwritten, and its entry in the list stays as it was.
// The user's folder and its sub-folders are created when missing. Each copy replaces its target
// only when written completely, and the list is rewritten the same way, so an interrupted start
// leaves every file either old or new; files not in the list are told apart by their content.
// A missing shipped folder, unreadable shipped files and failed writes are problems; the
// remaining files are still handled.
ShippedFilesReport UpdateFromShippedFiles(const QString& shippedFolder, const QString& userFolder);

} // namespace kovra
