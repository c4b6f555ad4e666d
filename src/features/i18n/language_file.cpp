/*
 * Loads a language file into the shared state in two stages. ReadLanguage reads the file whole and
 * Parse turns its lines into a ParsedLanguage: quoted entry lines, plus SERVICE_NAME and
 * FTPCLIENT_PATH key lines. Only when reading (and, if asked, the needed-entries check) succeeds
 * does Store copy it into SharedState, so a refused file changes nothing. LoadLanguage makes that
 * check, LoadLanguageFile does not, and CheckLanguageFile makes it without storing.
 */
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
    // Only U+0020 is stripped, so "  \tA " becomes "\tA" and the tab stays.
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
    // Only one leading separator goes: "\\tools\\ftp" becomes "tools/ftp", but "//x" keeps one
    // slash.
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
    // Only a bare name is searched on PATH; "tools/ftp" not found below the folders above gives an
    // empty path.
    if (!relative.contains(u'/'))
        return QStandardPaths::findExecutable(relative);
    return {};
}

namespace {

// What a language file says, before any of it is stored.
struct ParsedLanguage
{
    QStringList entries; // entry 1 first, at most MaxLanguageEntries
    std::optional<QString> serviceName;
    std::optional<QString> ftpClientValue; // the last FTPCLIENT_PATH line's value
};

ParsedLanguage Parse(const QStringList& lines)
{
    ParsedLanguage parsed;
    for (const QString& rawLine : lines) {
        const QStringView line = StripSpaces(rawLine);
        // Lines starting with "[" are passed over like blank ones.
        if (line.isEmpty() || line.front() == u'[')
            continue;
        if (line.front() == u'"') {
            // Entries past the limit are read but dropped. The first and last characters are cut
            // whatever the last one is: "\"Cancel\"" gives Cancel, and a lone "\"" gives an empty
            // entry.
            if (parsed.entries.size() < MaxLanguageEntries)
                parsed.entries.append(line.size() >= 2 ? line.mid(1, line.size() - 2).toString()
                                                       : QString());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        // Keys match in any letter case. The value after "=" is kept untrimmed, and a later line
        // of the same key replaces an earlier one.
        const QString key = line.left(equals).toString().toUpper();
        if (key == QLatin1String("SERVICE_NAME"))
            parsed.serviceName = line.mid(equals + 1).toString();
        else if (key == QLatin1String("FTPCLIENT_PATH"))
            parsed.ftpClientValue = line.mid(equals + 1).toString();
    }
    return parsed;
}

QString LackingEntriesMessage(const QString& path, const ParsedLanguage& parsed)
{
    QStringList lacking;
    for (const NeededEntry& needed : NeededEntries) {
        // Entry numbers are 1-based. With 10 entries read, needed entry 12 is lacking, and so is
        // entry 3 if it is only blanks.
        if (needed.number > parsed.entries.size() ||
            parsed.entries.at(needed.number - 1).trimmed().isEmpty())
            lacking.append(
                QStringLiteral("%1 (%2)").arg(needed.number).arg(QLatin1String(needed.use)));
    }
    if (lacking.isEmpty())
        return {};
    return QStringLiteral("ERROR! [") + QDir::toNativeSeparators(path) +
           QStringLiteral("]  file lacks entries the programs need: ") +
           lacking.join(QLatin1String(", ")) + u'.';
}

// Reads and checks the file; on success parsed holds what it says.
LanguageLoadResult ReadLanguage(const QString& path, bool checkNeeded, ParsedLanguage* parsed)
{
    LanguageLoadResult result;
    result.path = path;
    ReadFailure failure = ReadFailure::None;
    const Result<QStringList> lines = ReadSmallTextLines(path, &failure);
    if (!lines) {
        result.ok = false;
        // Every read failure other than TooLarge is reported as Missing.
        if (failure == ReadFailure::TooLarge) {
            result.problem = LanguageProblem::TooLarge;
            result.readError = lines.error();
            result.error = QStringLiteral("ERROR! [") + QDir::toNativeSeparators(path) +
                           QStringLiteral("]  ") + lines.error() +
                           QStringLiteral(": it is not a language file.");
        } else {
            result.problem = LanguageProblem::Missing;
            result.error = MissingLanguageFileMessage(path);
        }
        return result;
    }
    *parsed = Parse(*lines);
    if (checkNeeded) {
        const QString lacking = LackingEntriesMessage(path, *parsed);
        if (!lacking.isEmpty()) {
            result.ok = false;
            result.problem = LanguageProblem::Incomplete;
            result.error = lacking;
            // Repeats the test of LackingEntriesMessage to give the lacking numbers without the
            // text.
            for (const NeededEntry& needed : NeededEntries)
                if (needed.number > parsed->entries.size() ||
                    parsed->entries.at(needed.number - 1).trimmed().isEmpty())
                    result.lacking.append(needed.number);
            return result;
        }
    }
    // Set only on success; refused results keep 0.
    result.entriesRead = static_cast<int>(parsed->entries.size());
    return result;
}

void Store(SharedState& state, const ParsedLanguage& parsed, const QString& programFilesFolder)
{
    for (qsizetype i = 0; i < parsed.entries.size(); ++i)
        state.messages.set(static_cast<int>(i) + 1, parsed.entries.at(i));
    if (parsed.serviceName)
        state.serviceName = *parsed.serviceName;
    if (parsed.ftpClientValue)
        state.ftpClientPath = ResolveFtpClientPath(*parsed.ftpClientValue, programFilesFolder);
}

LanguageLoadResult Load(SharedState& state, const QString& path, const QString& programFilesFolder,
                        bool checkNeeded)
{
    ParsedLanguage parsed;
    const LanguageLoadResult result = ReadLanguage(path, checkNeeded, &parsed);
    if (result.ok)
        Store(state, parsed, programFilesFolder);
    return result;
}

} // namespace

LanguageLoadResult LoadLanguageFile(SharedState& state, const QString& path,
                                    const QString& programFilesFolder)
{
    return Load(state, path, programFilesFolder, false);
}

LanguageLoadResult LoadLanguage(SharedState& state)
{
    // The ProgramFiles environment variable gives the fallback folder; it is empty when unset.
    return Load(state, LanguageFilePath(state.programFolder, state.languageCode),
                qEnvironmentVariable("ProgramFiles"), true);
}

std::optional<LanguageLoadResult> CheckLanguageFile(const QString& path)
{
    ParsedLanguage parsed;
    const LanguageLoadResult result = ReadLanguage(path, true, &parsed);
    // No value means the file would be accepted.
    if (result.ok)
        return std::nullopt;
    return result;
}

} // namespace kovra
