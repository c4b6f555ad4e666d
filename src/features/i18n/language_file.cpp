#include "i18n/language_file.h"

#include "core/shared_state.h"
#include "platform/program_folder.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kovra {

namespace {

// Language files are hand-edited: only spaces around a line are noise, a tab may be content.
QStringView StripSpaces(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin] == u' ')
        ++begin;
    while (end > begin && line[end - 1] == u' ')
        --end;
    return line.mid(begin, end - begin);
}

bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

QString MissingLanguageFileMessage(const QString& path)
{
    return QStringLiteral("ERROR! [") + QDir::toNativeSeparators(path) +
           QStringLiteral("]  file doesn't exist!");
}

QString ResolveFtpClientPath(const QString& value, const QString& programFilesFolder)
{
    QString relative = value;
    if (relative.startsWith(u'\\') || relative.startsWith(u'/'))
        relative.remove(0, 1);
    // Files written on Windows separate folders with backslashes.
    relative.replace(u'\\', u'/');
    if (relative.isEmpty())
        return {};

    // Made absolute so that the file found is the one started, whatever the current folder
    // is later and even when the name has no folder part.
    if (IsFile(relative))
        return QFileInfo(relative).absoluteFilePath();
    // An absolute path on this system starts with the separator that was just dropped.
    if (value.startsWith(u'/') && IsFile(value))
        return value;
    if (!programFilesFolder.isEmpty()) {
        const QString below = programFilesFolder + u'/' + relative;
        if (IsFile(below))
            return below;
    }
    if (!relative.contains(u'/'))
        return QStandardPaths::findExecutable(relative);
    return {};
}

LanguageLoadResult LoadLanguageFile(SharedState& state, const QString& path,
                                    const QString& programFilesFolder)
{
    LanguageLoadResult result;
    // The whole file is read before anything is stored, so a file that cannot be read leaves
    // the current texts in place.
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines || !QFileInfo(path).isFile()) {
        result.ok = false;
        result.error = MissingLanguageFileMessage(path);
        return result;
    }

    int entry = 0;
    for (const QString& rawLine : *lines) {
        const QStringView line = StripSpaces(rawLine);
        if (line.isEmpty() || line.front() == u'[')
            continue;
        if (line.front() == u'"') {
            ++entry;
            if (entry <= MaxLanguageEntries)
                state.messages.set(entry, line.size() >= 2 ? line.mid(1, line.size() - 2).toString()
                                                           : QString());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).toString().toUpper();
        const QString value = line.mid(equals + 1).toString();
        if (key == QLatin1String("SERVICE_NAME"))
            state.serviceName = value;
        else if (key == QLatin1String("FTPCLIENT_PATH"))
            state.ftpClientPath = ResolveFtpClientPath(value, programFilesFolder);
    }
    result.entriesRead = qMin(entry, MaxLanguageEntries);
    return result;
}

LanguageLoadResult LoadLanguage(SharedState& state)
{
    return LoadLanguageFile(state, LanguageFilePath(state.programFolder, state.languageCode),
                            qEnvironmentVariable("ProgramFiles"));
}

} // namespace kovra
