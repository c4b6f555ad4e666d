#include "publish/publish_site.h"

#include "core/shared_state.h"
#include "core/view.h"
#include "html/encode_title.h"
#include "html/framed_site.h"
#include "html/output_stem.h"
#include "html/page_set.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace kovra {

namespace {

const QString AppTitle = QStringLiteral("KovraPage");
const QString PartSuffix = QStringLiteral(".kovra-part");

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Renames over an existing file in one step, so the target is either the old or the new file.
bool ReplaceByRename(const QString& from, const QString& to, QString* reason)
{
    std::error_code error;
    std::filesystem::rename(FsPath(from), FsPath(to), error);
    if (error && reason)
        *reason = QString::fromStdString(error.message());
    return !error;
}

bool SameFileSystem(const QString& a, const QString& b)
{
    struct stat sa
    {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// The hidden name a file has in the upload folder until every file of the step has arrived.
QString PartPath(const QDir& folder, const QString& name)
{
    return folder.filePath(QStringLiteral(".") + name + PartSuffix);
}

// The files the generators write for a stem and a page total, by name.
QStringList GeneratedNames(const QString& stem, int pages)
{
    QStringList names = {stem + QStringLiteral(".html"), stem + QStringLiteral("Top.html"),
                         stem + QStringLiteral("Bottom.html")};
    for (int k = 0; k < pages; ++k)
        names.append(stem + QStringLiteral("_") + QString::number(k) + QStringLiteral(".html"));
    return names;
}

void RemoveFromFolder(const QString& folder, const QStringList& names)
{
    const QDir dir(folder);
    for (const QString& name : names)
        QFile::remove(dir.filePath(name));
}

} // namespace

QString ProjectFolderName(const QString& projectFileName)
{
    const qsizetype index = projectFileName.indexOf(QLatin1String(".prj"), 0, Qt::CaseInsensitive);
    return index < 0 ? QString() : projectFileName.left(index);
}

bool IsSafeProjectFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

bool MoveGeneratedPages(const SharedState& state, QString* error)
{
    if (state.outputStem.isEmpty())
        return true;
    const QDir program(state.programFolder);
    const QDir upload(state.uploadFolder);
    if (state.uploadFolder.isEmpty() || !upload.exists()) {
        if (error)
            *error = QStringLiteral("The upload folder \"%1\" does not exist.")
                         .arg(Shown(state.uploadFolder));
        return false;
    }

    QStringList names;
    const QStringList htmlFiles =
        program.entryList({QStringLiteral("*.html")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : htmlFiles) {
        if (name.startsWith(state.outputStem) && name.endsWith(QLatin1String(".html")))
            names.append(name);
    }

    // A folder standing where a page must go would stop the move half-way: look first.
    for (const QString& name : names) {
        const QFileInfo target(upload.filePath(name));
        if (target.exists() && !target.isFile()) {
            if (error)
                *error = QStringLiteral("\"%1\" cannot be replaced: it is not a file.")
                             .arg(Shown(target.filePath()));
            return false;
        }
    }

    // Within one file system a rename replaces each page in one step and cannot run out of
    // space, so after the check above nothing is expected to fail.
    if (SameFileSystem(state.programFolder, state.uploadFolder)) {
        for (const QString& name : names) {
            QString reason;
            if (!ReplaceByRename(program.filePath(name), upload.filePath(name), &reason)) {
                if (error)
                    *error = QStringLiteral("\"%1\" could not be moved into \"%2\" (%3).")
                                 .arg(Shown(program.filePath(name)), Shown(upload.path()), reason);
                return false;
            }
        }
        return true;
    }

    // Across file systems the pages are copied, which can fail half-way. Phase 1: every page
    // goes to a hidden name in the upload folder; on failure they all go back, so the previous
    // publication stays complete.
    QStringList moved;
    for (const QString& name : names) {
        const QString part = PartPath(upload, name);
        QFile::remove(part);
        if (!QFile::rename(program.filePath(name), part)) {
            if (error)
                *error = QStringLiteral("\"%1\" could not be moved into \"%2\".")
                             .arg(Shown(program.filePath(name)), Shown(upload.path()));
            for (const QString& back : std::as_const(moved))
                QFile::rename(PartPath(upload, back), program.filePath(back));
            return false;
        }
        moved.append(name);
    }

    // Phase 2: each page takes its place in one rename.
    for (qsizetype i = 0; i < moved.size(); ++i) {
        const QString& name = moved.at(i);
        QString reason;
        if (!ReplaceByRename(PartPath(upload, name), upload.filePath(name), &reason)) {
            if (error)
                *error = QStringLiteral("\"%1\" could not be written (%2).")
                             .arg(Shown(upload.filePath(name)), reason);
            for (qsizetype j = i; j < moved.size(); ++j)
                QFile::rename(PartPath(upload, moved.at(j)), program.filePath(moved.at(j)));
            return false;
        }
    }
    return true;
}

bool CopyMediaFiles(const SharedState& state, QString* error)
{
    const QDir program(state.programFolder);
    const QDir upload(state.uploadFolder);
    if (state.uploadFolder.isEmpty() || !upload.exists()) {
        if (error)
            *error = QStringLiteral("The upload folder \"%1\" does not exist.")
                         .arg(Shown(state.uploadFolder));
        return false;
    }
    static const QStringList patterns = {
        QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.png"),
        QStringLiteral("*.wav"), QStringLiteral("*.mid"), QStringLiteral("*.mp3"),
    };
    for (const QString& pattern : patterns) {
        // Name filters ignore letter case, so PHOTO.JPG travels with the pages too.
        const QStringList names = program.entryList({pattern}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QString source = program.filePath(name);
            const QString target = upload.filePath(name);
            const QString part = PartPath(upload, name);
            QFile::remove(part);
            QString reason;
            QFile in(source);
            if (!in.copy(part)) {
                reason = in.errorString();
                QFile::remove(part);
            } else if (!ReplaceByRename(part, target, &reason)) {
                QFile::remove(part);
            } else {
                continue;
            }
            if (error)
                *error = QStringLiteral("\"%1\" could not be copied to \"%2\" (%3).")
                             .arg(Shown(source), Shown(target), reason);
            return false;
        }
    }
    return true;
}

PublishResult PublishSite(SharedState& state, View& view, bool openInBrowser)
{
    PublishResult result;
    const auto fail = [&](const QString& error) {
        result.ok = false;
        result.error = error;
        view.SetStatusText(0, QString());
        view.ShowMessage(MessageIcon::Error, AppTitle, error);
        return result;
    };
    const QString nothingPublished = QStringLiteral(" Nothing was published.");

    // Everything that can be checked is checked before a file is written.
    const QString folderName = ProjectFolderName(state.projectFileName);
    if (folderName.isEmpty())
        return fail(QStringLiteral("There is no project to publish under yet: open a document "
                                   "or a project, or save the project, first.") +
                    nothingPublished);
    if (!IsSafeProjectFolderName(folderName))
        return fail(QStringLiteral("The project name \"%1\" cannot name a folder in the upload "
                                   "folder; save the project under another name.")
                        .arg(folderName) +
                    nothingPublished);

    const QString title = view.OptionText(OptionField::Title);
    const QString stem = MakeOutputStem(title);
    if (title.isEmpty() || stem.isEmpty() || stem.contains(u'/'))
        return fail(QStringLiteral("The HTML title is empty: the pages are named after it.") +
                    nothingPublished);

    const QString programFolder = state.programFolder;
    for (const QString& name : {QStringLiteral("KovraTop.bin"), QStringLiteral("KovraBot.bin")}) {
        const QString templatePath = InProgramFolder(programFolder, name);
        if (!QFileInfo(templatePath).isFile())
            return fail(QStringLiteral("The template \"%1\" is missing.").arg(Shown(templatePath)) +
                        nothingPublished);
    }

    const QString uploadPath = QDir(UploadRoot(programFolder)).filePath(folderName);
    if (!QDir().mkpath(uploadPath) || !QFileInfo(uploadPath).isDir())
        return fail(QStringLiteral("The upload folder \"%1\" could not be created.")
                        .arg(Shown(uploadPath)) +
                    nothingPublished);

    const QString text = view.EditorText();
    // The last page number P comes from the text itself (FramedSiteInputFrom), so a second
    // publication without a new layout numbers its pages as the first did.
    const QStringList generated = GeneratedNames(stem, LastPageNumber(text) + 1);

    FramedSiteInput site = FramedSiteInputFrom(state, view);
    site.outputStem = stem;
    const FramedSiteResult framed = WriteFramedSite(programFolder, programFolder, site);
    if (!framed.ok) {
        RemoveFromFolder(programFolder, generated);
        return fail(QStringLiteral("The publication could not be written: %1.").arg(framed.error) +
                    nothingPublished);
    }

    const PageOptions pageOptions = PageOptionsFrom(state, view);
    const auto progress = [&view](int, const QString& path) {
        view.SetStatusText(0, QStringLiteral("Publishing ") + Shown(path));
        view.ProcessEvents();
    };
    const PageSetResult pages =
        WritePageSet(programFolder, stem, text, pageOptions, state.pageCount, progress);
    if (!pages.ok) {
        RemoveFromFolder(programFolder, generated);
        return fail(QStringLiteral("The publication could not be written: %1.").arg(pages.error) +
                    nothingPublished);
    }

    // The move and the copies read the new names from the record; the earlier values come back
    // if the publication cannot be finished.
    const QString previousStem = state.outputStem;
    const QString previousUploadFolder = state.uploadFolder;
    state.outputStem = stem;
    state.uploadFolder = Shown(uploadPath) + QDir::separator();
    QString error;
    if (!MoveGeneratedPages(state, &error)) {
        RemoveFromFolder(programFolder, generated);
        state.outputStem = previousStem;
        state.uploadFolder = previousUploadFolder;
        return fail(QStringLiteral("The publication could not be moved into the upload folder: "
                                   "%1")
                        .arg(error) +
                    nothingPublished);
    }
    if (!CopyMediaFiles(state, &error)) {
        state.outputStem = previousStem;
        state.uploadFolder = previousUploadFolder;
        return fail(QStringLiteral("The pages are in \"%1\", but the publication is incomplete: "
                                   "%2")
                        .arg(Shown(uploadPath), error));
    }

    state.pageCount = pages.pageCount;
    state.firstPagePath = pages.firstPagePath;
    view.SetStatusText(1, pages.totalStatus);
    view.SetStatusText(0, state.messages.at(39));

    result.ok = true;
    result.entryPage = state.uploadFolder + stem + QStringLiteral(".html");
    // A publication holds at most MaxPages pages; the user must learn that the rest of the text
    // was left out rather than find it missing on the web.
    const qsizetype textPages = text.count(QStringLiteral("<newpage>")) + 1;
    if (textPages > MaxPages)
        view.ShowMessage(MessageIcon::Information, AppTitle,
                         QStringLiteral("The text has %1 pages; a publication holds at most %2, so "
                                        "only the first %2 were published.")
                             .arg(textPages)
                             .arg(MaxPages));
    if (openInBrowser && !view.OpenWithDesktop(result.entryPage))
        view.ShowMessage(MessageIcon::Information, AppTitle,
                         QStringLiteral("The publication is ready in \"%1\", but it could not be "
                                        "opened in the browser.")
                             .arg(result.entryPage));
    return result;
}

QString UploadInfoText(const SharedState& state)
{
    return state.messages.at(77) + QStringLiteral("\"") + Shown(state.uploadFolder) +
           QStringLiteral("*.*\"") + QStringLiteral("\r\n\r\n") + state.messages.at(80) +
           QStringLiteral("\"") + state.outputStem + QStringLiteral(".html\"");
}

void ShowUploadInfo(SharedState& state, View& view)
{
    view.SetInfoText(UploadInfoText(state));
    view.ShowFrame(Frame::Info, QString());
    view.SetStatusText(0, QString());
}

void ConnectFtpClient(SharedState& state, View& view)
{
    if (!state.ftpClientPath.isEmpty()) {
        // The client's parameter text " -c, --site=0/<service>" as an argument list.
        const QStringList arguments = {QStringLiteral("-c,"),
                                       QStringLiteral("--site=0/") + state.serviceName};
        if (!view.StartDetached(state.ftpClientPath, arguments))
            view.ShowMessage(MessageIcon::Error, AppTitle,
                             QStringLiteral("The FTP client \"%1\" could not be started.")
                                 .arg(Shown(state.ftpClientPath)));
    }
    view.HideFrame(Frame::Info);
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
    if (!view.OpenWithDesktop(Shown(folder)))
        view.ShowMessage(
            MessageIcon::Error, AppTitle,
            QStringLiteral("The folder \"%1\" could not be opened.").arg(Shown(folder)));
}

} // namespace kovra
