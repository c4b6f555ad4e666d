#include "commands/publish_commands.h"
#include "core/message_entries.h"
#include "core/message_texts.h"

#include "commands/hand_offs.h"
#include "commands/option_commands.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "html/encode_title.h"
#include "html/framed_site.h"
#include "html/layout.h"
#include "html/output_stem.h"
#include "html/page_set.h"
#include "html/publish_check.h"
#include "platform/program_folder.h"
#include "platform/stop_request.h"
#include "publish/publication_folder.h"
#include "publish/publish_site.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kovra {

namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void LayOutDocument(SharedState& state, View& view, TextChange change)
{
    const QString text = view.EditorText();
    const LayoutResult result = LayOutPages(text, view.OptionText(OptionField::Lines));
    if (change == TextChange::Load)
        view.SetEditorText(result.text);
    else if (result.text != text)
        view.ReplaceEditorText(result.text);
    state.estimatedLines = result.estimatedLines;
    state.pageCount = result.pageCount;
    view.SetStatusText(StatusField::Totals, result.totalStatus);
    if (!result.linesPerPageValid) {
        // No message entry covers this; the localised caption of the lines-per-page box with
        // the condition it must meet reads the same in every language.
        QString label = state.messages.at(Msg::LinesPerPage).trimmed();
        while (label.endsWith(u':'))
            label = label.chopped(1).trimmed();
        if (label.isEmpty())
            label = QStringLiteral("Lines per page");
        view.SetStatusText(StatusField::Progress, label + QStringLiteral(" \u2265 1"));
    }
}

PageOptions PageOptionsFrom(const SharedState& state, const View& view)
{
    PageOptions options;
    options.fontSize = view.OptionText(OptionField::Font);
    options.pageWidth = view.OptionText(OptionField::PageWidth);
    options.alignment = view.OptionText(OptionField::Alignment);
    options.foreColorHex = ColorToHex(state.foreColor);
    options.backColorHex = ColorToHex(state.backColor);
    options.backImagePath = state.backImagePath;
    options.siteMode = state.siteMode;
    return options;
}

FramedSiteInput FramedSiteInputFrom(SharedState& state, const View& view)
{
    state.encodedTitle = EncodeTitle(view.OptionText(OptionField::Title));
    FramedSiteInput input;
    input.outputStem = state.outputStem;
    input.encodedTitle = state.encodedTitle;
    input.foreColorHex = ColorToHex(state.foreColor);
    input.backColorHex = ColorToHex(state.backColor);
    input.backImagePath = state.backImagePath;
    input.soundPath = state.soundPath;
    input.bottomMail = state.bottomMail;
    input.bottomLink = state.bottomLink;
    input.bottomText = view.OptionText(OptionField::BottomText);
    input.lastPage = LastPageNumber(view.EditorText());
    input.topLeftCaption = state.messages.at(Msg::NavPrevious);
    input.topRightCaption = state.messages.at(Msg::NavNext);
    input.bottomLeftCaption = state.messages.at(Msg::NavFirst);
    input.bottomRightCaption = state.messages.at(Msg::NavLast);
    input.pageWord = state.messages.at(Msg::NavPage);
    input.ofWord = state.messages.at(Msg::NavOf);
    return input;
}

PublishResult PublishSite(SharedState& state, View& view, bool openInBrowser)
{
    PublishResult result;
    const auto fail = [&](const QString& error) {
        result.ok = false;
        result.error = error;
        view.SetStatusText(StatusField::Progress, QString());
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle, error);
        return result;
    };
    const QString nothingPublished =
        u' ' + OptionCheckText(state, OptionCheckEntry::NothingPublished);
    const auto says = [&state](int entry) { return TextOf(state.messages, entry); };

    // Everything that can be checked is checked before a file is written, the options first:
    // whatever front-end set them, nothing but the user's own markup may reach the pages
    // unchecked. Lines per page only steers the layout, which explains a value it cannot use.
    QList<OptionProblem> problems = CheckOptions(CurrentOptions(state, view));
    problems.removeIf([](const OptionProblem& p) { return p.key == OptionKey::LinesPerPage; });
    if (!problems.isEmpty()) {
        const auto origin = [&state](OptionKey key) { return WindowOrigin(state, key); };
        return fail(OptionProblemsMessage(state, problems, origin) + u'\n' +
                    OptionCheckText(state, OptionCheckEntry::NothingPublished));
    }

    const QString folderName = ProjectFolderName(state.projectFileName);
    if (folderName.isEmpty())
        return fail(says(ProgramMessage::NoProjectToPublish) + nothingPublished);
    if (!IsSafeProjectFolderName(folderName))
        return fail(says(ProgramMessage::ProjectNameNoFolder).arg(folderName) + nothingPublished);

    // A title the user emptied is a mistake to point out; one without a letter or digit that file
    // names can hold (Chinese, Russian, Greek) still publishes, its files named after the project.
    const QString title = view.OptionText(OptionField::Title);
    if (title.isEmpty())
        return fail(state.messages.at(CheckEntry::EmptyTitle) + nothingPublished);
    const QString stem = PublicationStem(title, state.projectName);

    const QString programFolder = state.programFolder;
    for (const QString& name : {QStringLiteral("KovraTop.bin"), QStringLiteral("KovraBot.bin")}) {
        const QString templatePath = InProgramFolder(programFolder, name);
        if (!QFileInfo(templatePath).isFile())
            return fail(says(ProgramMessage::TemplateMissing).arg(Shown(templatePath)) +
                        nothingPublished);
    }

    const QString uploadRoot = UploadRoot(programFolder);
    const QString uploadPath = QDir(uploadRoot).filePath(folderName);
    if (!QDir().mkpath(uploadRoot))
        return fail(says(ProgramMessage::UploadFolderNotCreated).arg(Shown(uploadPath)) +
                    nothingPublished);

    // The new publication is built whole beside the previous one and takes its place in one
    // step; until then the previous one stays as it was, whatever fails.
    PublicationBuild build(state.messages);
    if (const Status begun = build.Begin(uploadRoot, folderName); !begun.ok())
        return fail(begun.error() + nothingPublished);

    const QString text = view.EditorText();
    const QStringList media = MediaFileNames(programFolder);
    // A page of this stem that another program left in the program folder goes along.
    const QStringList strays = StrayPageNames(programFolder, stem);

    const QString folder = build.folder();
    // A file is named where the user will look for it, not in the hidden folder it is built in.
    const auto named = [&](QString text) {
        return text.replace(Shown(folder), Shown(uploadPath)).replace(folder, uploadPath);
    };
    FramedSiteInput site = FramedSiteInputFrom(state, view);
    site.outputStem = stem;
    const FramedSiteResult framed = WriteFramedSite(programFolder, folder, site);
    if (!framed.ok)
        return fail(says(ProgramMessage::PublicationNotWritten).arg(named(framed.error)) + u'.' +
                    nothingPublished);

    const PageOptions pageOptions = PageOptionsFrom(state, view);
    // Shown under the name the page will have once the publication is in place.
    const QDir shownFolder(uploadPath);
    const auto progress = [&view, &shownFolder](int, const QString& path) {
        view.SetStatusText(StatusField::Progress,
                           QStringLiteral("Publishing ") +
                               Shown(shownFolder.filePath(QFileInfo(path).fileName())));
        view.ProcessEvents();
    };
    const PageSetResult pages =
        WritePageSet(folder, stem, text, pageOptions, state.pageCount, progress);
    if (!pages.ok)
        return fail(says(ProgramMessage::PublicationNotWritten).arg(named(pages.error)) + u'.' +
                    nothingPublished);

    // Every name of the new publication; the generated pages win over a stray of the same name.
    QSet<QString> written = build.NewNames();
    QStringList movedStrays;
    for (const QString& name : strays) {
        if (!written.contains(name))
            movedStrays.append(name);
    }
    Status copied = CopyMediaFiles(programFolder, media, folder);
    if (copied.ok())
        copied = CopyMediaFiles(programFolder, movedStrays, folder);
    if (!copied.ok())
        return fail(says(ProgramMessage::PublicationNotWritten).arg(named(copied.error())) +
                    nothingPublished);
    for (const QStringList* names : {&media, static_cast<const QStringList*>(&movedStrays)}) {
        for (const QString& name : *names)
            written.insert(name);
    }

    // What the user keeps in the publication folder stays. What this publication writes
    // replaces the file of the previous one, whose pages do not come over.
    const auto replaced = [&](const QString& name) {
        return written.contains(name) || IsPageOfStem(name, stem);
    };
    if (const Status carried = build.CarryOver(replaced); !carried.ok())
        return fail(carried.error() + nothingPublished);

    if (StopRequested()) {
        // The program is ending (a signal, its window closed): nobody is left to tell.
        result.error = says(ProgramMessage::PublishingStopped) + nothingPublished;
        return result;
    }
    if (const Status switched = build.Switch(); !switched.ok())
        return fail(says(ProgramMessage::PublicationNotSwitched).arg(switched.error()) +
                    nothingPublished);

    // Published: the stray pages have moved.
    for (const QString& name : std::as_const(movedStrays))
        QFile::remove(InProgramFolder(programFolder, name));

    state.outputStem = stem;
    state.uploadFolder = Shown(uploadPath) + QDir::separator();
    state.pageCount = pages.pageCount;
    state.firstPagePath = shownFolder.filePath(QFileInfo(pages.firstPagePath).fileName());
    view.SetStatusText(StatusField::Totals, pages.totalStatus);
    view.SetStatusText(StatusField::Progress, state.messages.at(Msg::StatusPagesPublished));

    result.ok = true;
    result.entryPage = state.uploadFolder + stem + QStringLiteral(".html");
    // A publication holds at most MaxPages pages; the user must learn that the rest of the text
    // was left out rather than find it missing on the web.
    if (pages.cutShort)
        view.ShowMessage(MessageIcon::Information, MessageBoxTitle,
                         says(ProgramMessage::TooManyPages)
                             .arg(text.count(QStringLiteral("<newpage>")) + 1)
                             .arg(MaxPages));
    if (openInBrowser && !view.OpenWithDesktop(result.entryPage)) {
        // Published all the same: the user is told where, to open it by hand.
        ++state.failedHandOffs;
        view.SetStatusText(
            StatusField::Progress,
            state.messages.at(KeptWorkEntry::StatusPublishedNotShown).arg(state.uploadFolder));
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                         state.messages.at(KeptWorkEntry::BrowserNotOpened) + u'\n' +
                             result.entryPage);
    }
    return result;
}

void ShowUploadInfo(SharedState& state, View& view)
{
    view.SetInfoText(UploadInfoText(state));
    view.ShowFrame(Frame::Info, QString());
    view.SetStatusText(StatusField::Progress, QString());
}

void ConnectFtpClient(SharedState& state, View& view)
{
    view.HideFrame(Frame::Info);
    if (state.ftpClientPath.isEmpty()) {
        // No client to start (FTPCLIENT_PATH names no program): the folder to upload, so the
        // user can take another way.
        const QString folder =
            state.uploadFolder.isEmpty() ? UploadRoot(state.programFolder) : state.uploadFolder;
        SayNotOpened(state, view, folder, KeptWorkEntry::NoFtpClient);
        return;
    }
    // The client's parameter text " -c, --site=0/<service>" as an argument list.
    const QStringList arguments = {QStringLiteral("-c,"),
                                   QStringLiteral("--site=0/") + state.serviceName};
    StartOrSay(state, view, state.ftpClientPath, arguments, KeptWorkEntry::FtpClientNotStarted);
}

void ViewUploadFolder(SharedState& state, View& view)
{
    // Before any publication in this run there is no project folder yet: the upload root, where
    // every publication lies, is the useful place to show.
    QString folder = state.uploadFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = UploadRoot(state.programFolder);
        QDir().mkpath(folder);
    }
    OpenOrSay(state, view, Shown(folder), KeptWorkEntry::FolderNotOpened);
}

} // namespace kovra
