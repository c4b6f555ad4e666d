#pragma once

#include <QString>

namespace kovra {

struct SharedState;
class View;

struct PublishResult
{
    bool ok = false;
    QString entryPage; // full path of stem.html in the upload folder
    QString error;     // a text for the user when ok is false
};

// Both publish commands after siteMode is set: names the output, writes the framed site and the
// pages into the program folder, moves them into UPLOAD/<project>/, copies the media files and
// (when openInBrowser) opens the entry page.
PublishResult PublishSite(SharedState& state, View& view, bool openInBrowser = true);

// The upload sub-folder of a project: projectFileName up to its first ".prj" (any letter case);
// empty when the name holds none.
QString ProjectFolderName(const QString& projectFileName);
// False for a name that cannot safely name one folder directly below UPLOAD (empty, "." or "..",
// or holding a path separator).
bool IsSafeProjectFolderName(const QString& name);

// Moves every stem*.html of the program folder into the upload folder. False on the first
// failure, with error naming the file.
bool MoveGeneratedPages(const SharedState& state, QString* error);
// Copies every *.gif, *.jpg, *.png, *.wav, *.mid, *.mp3 of the program folder.
bool CopyMediaFiles(const SharedState& state, QString* error);

// CommandId 5 and the info frame's Connect and View buttons.
void ShowUploadInfo(SharedState& state, View& view);
QString UploadInfoText(const SharedState& state);
void ConnectFtpClient(SharedState& state, View& view);
void ViewUploadFolder(SharedState& state, View& view);

} // namespace kovra
