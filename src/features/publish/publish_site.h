#pragma once

#include <QString>
#include <QStringList>

namespace kovra {

struct SharedState;

// The upload sub-folder of a project: projectFileName up to its first ".prj" (any letter case);
// empty when the name holds none.
QString ProjectFolderName(const QString& projectFileName);
// False for a name that cannot safely name one folder directly below UPLOAD (empty, "." or "..",
// or holding a path separator).
bool IsSafeProjectFolderName(const QString& name);

// The files the generators write for a stem and a page total, by name.
QStringList GeneratedNames(const QString& stem, int pages);
// Removes the named files from a folder, ignoring those that are not there.
void RemoveFromFolder(const QString& folder, const QStringList& names);

// Moves every stem*.html of the program folder into the upload folder. False on the first
// failure, with error naming the file.
bool MoveGeneratedPages(const SharedState& state, QString* error);
// Copies every *.gif, *.jpg, *.png, *.wav, *.mid, *.mp3 of the program folder.
bool CopyMediaFiles(const SharedState& state, QString* error);

QString UploadInfoText(const SharedState& state);

} // namespace kovra
