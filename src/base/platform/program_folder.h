#pragma once

#include <QString>

namespace kovra {

// The folder the programs work in: KOVRAPAGE_HOME when set and not empty, else the folder of
// the running executable (QCoreApplication must exist for the latter).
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
