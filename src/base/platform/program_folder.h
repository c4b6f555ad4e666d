#pragma once

#include <QString>

namespace kovra {

// The folder the programs work in: KOVRAPAGE_HOME when set and not empty, else the folder of
// the running executable (QCoreApplication must exist for the latter).
QString ResolveProgramFolder();

// Joins a folder and a bare name with the native separator handling of QDir.
QString InProgramFolder(const QString& programFolder, const QString& name);

QString ScratchFilePath(const QString& programFolder); // temp.txt
QString UploadRoot(const QString& programFolder);      // UPLOAD
QString LanguageFilePath(const QString& programFolder, const QString& code);

} // namespace kovra
