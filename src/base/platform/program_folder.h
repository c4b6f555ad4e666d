#pragma once

#include <QString>

namespace kovra {

// Where the programs look for their program folder, gathered once so the choice can be made
// (and tested) without touching the environment.
struct ProgramFolderPlaces
{
    QString homeOverride;     // KOVRAPAGE_HOME; empty when unset or empty
    QString executableFolder; // the folder of the running executable
    QString shippedData;      // the installed read-only data, <prefix>/share/kovrapage
    QString userDataHome;     // $XDG_DATA_HOME when absolute, else ~/.local/share
};

enum class ProgramFolderKind {
    Override, // KOVRAPAGE_HOME: used as it is
    Portable, // the executables' own folder, which holds the templates and may be written
    User,     // <data home>/KovraPage, filled from the shipped data
};

struct ProgramFolderChoice
{
    QString folder;
    ProgramFolderKind kind = ProgramFolderKind::Override;
};

// The places of this process: its environment, its executable (QCoreApplication must exist)
// and the shipped data found relative to the executable.
ProgramFolderPlaces CurrentProgramFolderPlaces();

// The program folder for the given places, without creating or changing anything:
// KOVRAPAGE_HOME when set; else the executables' folder when it holds a template
// (KovraTop.bin or KovraBot.bin) and is writable, the portable layout of the build folder;
// else the user's folder <userDataHome>/KovraPage, as an installed copy uses it.
ProgramFolderChoice ChooseProgramFolder(const ProgramFolderPlaces& places);

// The folder the programs work in, as ChooseProgramFolder gives it for this process. A user's
// folder is created when missing and brought up to date with the shipped data (see
// UpdateFromShippedFiles); a failure there is reported on stderr and the folder is returned all
// the same, so the start-up's own checks (language file, UPLOAD) say what is missing.
QString ResolveProgramFolder();

// Joins a folder and a bare name with the native separator handling of QDir.
QString InProgramFolder(const QString& programFolder, const QString& name);

QString ScratchFilePath(const QString& programFolder); // temp.txt
// The program's own temporary folder (converters' output, profiles and temporary files). Only
// the program that holds the program folder's lock uses it; the next run empties what a killed
// one left there.
QString WorkFolderPath(const QString& programFolder); // .kovrapage-work
QString UploadRoot(const QString& programFolder);     // UPLOAD
QString LanguageFilePath(const QString& programFolder, const QString& code);

} // namespace kovra
