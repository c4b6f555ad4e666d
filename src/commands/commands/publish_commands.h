#pragma once

#include "html/framed_site.h"
#include "html/page_set.h"

#include <QString>

namespace kovra {

struct SharedState;
class View;

// The Lay-out command on the window: lays out the editor's text with the lines-per-page field,
// puts the result back, sets pageCount/estimatedLines and the page total in StaLab(1). With an
// unusable lines-per-page value the text becomes one page and StaLab(0) shows the caption of the
// lines-per-page box (entry 5) followed by " ≥ 1"; the caller shows entry 38 only otherwise.
// As a command the new text is one step the user can undo (UndoStep); as the last step of
// loading a document (Load) it starts the editor's history afresh.
enum class TextChange { UndoStep, Load };
void LayOutDocument(SharedState& state, View& view, TextChange change = TextChange::UndoStep);

// The page options of the next publication: the option-bar fields and the colours, background
// picture and siteMode of the shared record.
PageOptions PageOptionsFrom(const SharedState& state, const View& view);

// The input of the next publication. Encodes the title of the option bar into
// state.encodedTitle first. The last page is taken from the editor text as the page-set
// generator will cut it (LastPageNumber), so it is right also after hand-made changes to the
// markers and after an earlier publication without a new layout.
FramedSiteInput FramedSiteInputFrom(SharedState& state, const View& view);

struct PublishResult
{
    bool ok = false;
    QString entryPage; // full path of stem.html in the upload folder
    QString error;     // a text for the user when ok is false
};

// Both publish commands after siteMode is set: names the output, writes the framed site, the
// pages and copies of the media files into a new folder beside UPLOAD/<project>/, brings over
// what the user keeps in the previous publication, puts the new folder in the previous one's
// place in one step (PublicationBuild) and (when openInBrowser) opens the entry page. Any failure
// leaves the previous publication as it was and reports its cause; nothing is left behind.
PublishResult PublishSite(SharedState& state, View& view, bool openInBrowser = true);

// CommandId 5 and the info frame's Connect and View buttons.
void ShowUploadInfo(SharedState& state, View& view);
void ConnectFtpClient(SharedState& state, View& view);
void ViewUploadFolder(SharedState& state, View& view);

} // namespace kovra
