#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace kovra {

QString ResolveProgramFolder()
{
    const QString home = qEnvironmentVariable("KOVRAPAGE_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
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
    return InProgramFolder(programFolder,
                           QStringLiteral("languages/Lang_") + code + QStringLiteral(".txt"));
}

} // namespace kovra
