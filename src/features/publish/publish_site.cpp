#include "publish/publish_site.h"
#include "core/message_entries.h"

#include "core/shared_state.h"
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

} // namespace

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

QString UploadInfoText(const SharedState& state)
{
    return state.messages.at(Msg::PublicationFolderIs) + QStringLiteral("\"") +
           Shown(state.uploadFolder) + QStringLiteral("*.*\"") + QStringLiteral("\r\n\r\n") +
           state.messages.at(Msg::StartPageIs) + QStringLiteral("\"") + state.outputStem +
           QStringLiteral(".html\"");
}

} // namespace kovra
