#include "project/project_files.h"

#include "core/numbers.h"
#include "platform/safe_files.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace kovra {

// " 255 ": the sign position, the number, a blank.
QString ColorLine(int component)
{
    return (component < 0 ? QString() : QStringLiteral(" ")) + QString::number(component) +
           QStringLiteral(" ");
}

int ColorComponentFromLine(const QString& line)
{
    return std::clamp(RoundHalfEven(LeadingNumber(line)), 0, 255);
}

// One option per line: a line break inside a value would shift every later option.
QString SingleLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

bool IsProjectFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".prj"), Qt::CaseInsensitive) &&
           ProjectSuffixIndex(fileName) > 0;
}

// The options file of a project: the exact name first, else a file of the same name in another
// letter case (projects copied from systems that ignore case).
QString FindOptionsFile(const QString& projectPath)
{
    const QString expected = OptionsFilePath(projectPath);
    if (expected.isEmpty() || QFileInfo(expected).isFile())
        return expected;
    const QFileInfo info(expected);
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    }
    return expected;
}

// Writes both files of a project so that they change together: both go to temporary files
// first, and the previous project file is put back if the options file cannot take its place.
// A link standing in the place of either is replaced, never written through.
std::optional<SaveFailure> WriteProjectPair(const QString& projectPath, const QByteArray& text,
                                            const QString& optionsPath, const QByteArray& options)
{
    PendingFile projectFile(projectPath);
    if (!projectFile.Write(text))
        return SaveFailure{projectPath, projectFile.cause()};
    PendingFile optionsFile(optionsPath);
    if (!optionsFile.Write(options))
        return SaveFailure{optionsPath, optionsFile.cause()};

    std::optional<QByteArray> previousProject;
    {
        QFile previous(projectPath);
        if (previous.exists() && previous.open(QIODevice::ReadOnly))
            previousProject = previous.readAll();
    }
    if (!projectFile.Commit())
        return SaveFailure{projectPath, projectFile.cause()};
    if (!optionsFile.Commit()) {
        const SaveFailure failure{optionsPath, optionsFile.cause()};
        if (previousProject)
            // Best effort: the options' failure is what is reported.
            static_cast<void>(ReplaceFile(projectPath, *previousProject, Durability::Synced));
        else
            QFile::remove(projectPath);
        return failure;
    }
    return std::nullopt;
}

QByteArray JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}

qsizetype ProjectSuffixIndex(const QString& fileName)
{
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    return fileName.indexOf(QLatin1String(".prj"), nameStart, Qt::CaseInsensitive);
}

QString OptionsFilePath(const QString& projectPath)
{
    const qsizetype index = ProjectSuffixIndex(QDir::fromNativeSeparators(projectPath));
    if (index < 0)
        return {};
    return projectPath.left(index + 1) + QStringLiteral("opt");
}

} // namespace kovra
