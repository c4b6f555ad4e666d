/*
 * Gathers the environment and executable locations, picks the program folder from them in a fixed
 * order, and builds the paths the programs use inside it. ResolveProgramFolder ties the two steps
 * together. Only for the user's folder does it also bring the folder up to date from the shipped
 * data, printing each problem to stderr without stopping. The path helpers only join names through
 * InProgramFolder and touch nothing on disk.
 */
#include "platform/program_folder.h"

#include "platform/shipped_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#ifndef KOVRA_SHIPPED_DATA_RELATIVE
// Relative to the executable's folder: an executable in <prefix>/bin finds
// <prefix>/share/kovrapage; a build may define another path.
#define KOVRA_SHIPPED_DATA_RELATIVE "../share/kovrapage"
#endif

namespace kovra {

namespace {

// Either template is enough; a folder of that name does not count.
bool HoldsTemplates(const QString& folder)
{
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("KovraTop.bin"))).isFile() ||
           QFileInfo(dir.filePath(QStringLiteral("KovraBot.bin"))).isFile();
}

QString UserDataHome()
{
    // A relative XDG_DATA_HOME is to be ignored: it would name a different folder from every
    // working directory.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // cleanPath removes doubled separators and "." or ".." parts.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    // With a home of /home/a this gives /home/a/.local/share.
    return QDir(QDir::homePath()).filePath(QStringLiteral(".local/share"));
}

} // namespace

ProgramFolderPlaces CurrentProgramFolderPlaces()
{
    ProgramFolderPlaces places;
    places.homeOverride = qEnvironmentVariable("KOVRAPAGE_HOME");
    places.executableFolder = QCoreApplication::applicationDirPath();
    places.shippedData = QDir::cleanPath(
        QDir(places.executableFolder).filePath(QStringLiteral(KOVRA_SHIPPED_DATA_RELATIVE)));
    places.userDataHome = UserDataHome();
    return places;
}

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderPlaces& places)
{
    // Taken even when the folder does not exist; a relative value is made absolute against the
    // working directory.
    if (!places.homeOverride.isEmpty())
        return {QDir(places.homeOverride).absolutePath(), ProgramFolderKind::Override};
    const QFileInfo executables(places.executableFolder);
    // A folder with templates that cannot be written, such as a read-only install, falls through
    // to the user's folder.
    if (HoldsTemplates(places.executableFolder) && executables.isWritable())
        return {executables.absoluteFilePath(), ProgramFolderKind::Portable};
    return {QDir(places.userDataHome).filePath(QStringLiteral("KovraPage")),
            ProgramFolderKind::User};
}

QString ResolveProgramFolder()
{
    const ProgramFolderPlaces places = CurrentProgramFolderPlaces();
    const ProgramFolderChoice choice = ChooseProgramFolder(places);
    if (choice.kind == ProgramFolderKind::User) {
        // The override and portable folders are used as they are; only the user's folder is
        // created and filled.
        const ShippedFilesReport report = UpdateFromShippedFiles(places.shippedData, choice.folder);
        for (const QString& problem : report.problems) {
            const QByteArray line = "KovraPage: " + problem.toLocal8Bit() + '\n';
            std::fputs(line.constData(), stderr);
        }
    }
    return choice.folder;
}

QString InProgramFolder(const QString& programFolder, const QString& name)
{
    return QDir(programFolder).filePath(name);
}

QString ScratchFilePath(const QString& programFolder)
{
    return InProgramFolder(programFolder, QStringLiteral("temp.txt"));
}

QString WorkFolderPath(const QString& programFolder)
{
    return InProgramFolder(programFolder, QStringLiteral(".kovrapage-work"));
}

QString UploadRoot(const QString& programFolder)
{
    return InProgramFolder(programFolder, QStringLiteral("UPLOAD"));
}

QString LanguageFilePath(const QString& programFolder, const QString& code)
{
    // The code goes into the file name unchecked: "en" gives languages/Lang_en.txt.
    return InProgramFolder(programFolder,
                           QStringLiteral("languages/Lang_") + code + QStringLiteral(".txt"));
}

} // namespace kovra
