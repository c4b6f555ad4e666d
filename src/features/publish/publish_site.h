#pragma once

#include "core/result.h"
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

// A content page of this stem, of any number (stem_<digits>.html).
bool IsPageOfStem(const QString& name, const QString& stem);

// The media files that travel with every publication: every *.gif, *.jpg, *.png, *.wav, *.mid
// and *.mp3 of the program folder, any letter case, by name.
QStringList MediaFileNames(const QString& programFolder);
// Every file of the program folder named stem*.html (left there by another program or an
// earlier version): each moves into the publication.
QStringList StrayPageNames(const QString& programFolder, const QString& stem);
// Copies the named files of the program folder into folder, a folder of the new publication
// (a file or link standing there is replaced, never written through). Stops at the first
// failure, which names the file and the cause.
Status CopyMediaFiles(const QString& programFolder, const QStringList& names,
                      const QString& folder);

QString UploadInfoText(const SharedState& state);

} // namespace kovra
