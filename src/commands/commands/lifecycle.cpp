/*
 * Starts and ends a run in the program folder, writes the settings file and cleans up what earlier
 * runs left. StartProgram works in a fixed order: clear the stop request, find the folder, read
 * and apply the settings, override the language code, reset start values, load the language
 * (possibly falling back to the default), then create UPLOAD. Shutdown requests a stop, writes the
 * settings and calls EndRun, which deletes the scratch file and the work folder. CycleSkin and the
 * View overload of WriteSettings take the window's place from the view.
 */
#include "commands/lifecycle.h"
#include "core/message_entries.h"
#include "core/message_texts.h"

#include "core/shared_state.h"
#include "core/view.h"
#include "i18n/language_file.h"
#include "platform/program_folder.h"
#include "platform/safe_files.h"
#include "platform/stop_request.h"
#include "publish/publication_folder.h"

#include <QDir>
#include <QFile>

namespace kovra {

StartupResult StartProgram(SharedState& state, const QString& ownSkinNumber,
                           const QString& languageCode, LanguageFallback fallback)
{
    StartupResult result;
    // Any stop request still pending is cleared before start-up work begins.
    ClearStopRequest();
    if (state.programFolder.isEmpty())
        state.programFolder = ResolveProgramFolder();
    result.settings = ReadSettingsFile(SettingsFilePath(state.programFolder));
    ApplySettingsToState(state, result.settings, ownSkinNumber);
    // Applied after ApplySettingsToState, so a given code wins over the one from the settings
    // file.
    if (!languageCode.isEmpty())
        state.languageCode = languageCode;
    ResetStartValues(state);
    LanguageLoadResult language = LoadLanguage(state);
    // The fallback is tried only when it is allowed, the file exists and the code is not already
    // the default, since loading the same code again would fail the same way. For example, a code
    // whose file is too large becomes DefaultLanguageCode, and that file is loaded.
    if (!language.ok && fallback == LanguageFallback::ToEnglish &&
        language.problem != LanguageProblem::Missing &&
        state.languageCode != DefaultLanguageCode()) {
        // Kept before the second load overwrites language, so either outcome can quote the first
        // failure.
        const QString chosen = language.error;
        state.languageCode = DefaultLanguageCode();
        language = LoadLanguage(state);
        // TextOf runs after the default language is loaded, so the EnglishInstead notice comes
        // from that language.
        if (language.ok)
            result.notice = chosen + QStringLiteral("\n\n") +
                            TextOf(state.messages, ProgramMessage::EnglishInstead);
        else
            language.error = chosen + QStringLiteral("\n\n") + language.error;
    }
    // result.settings stays filled even when start-up stops here, and after a failed fallback
    // state.languageCode holds the default code.
    if (!language.ok) {
        result.ok = false;
        result.error = language.error;
        return result;
    }
    QDir(state.programFolder).mkdir(QStringLiteral("UPLOAD")); // an existing folder is fine
    return result;
}

bool WriteSettings(const SharedState& state, const WindowPlace& place)
{
    SettingsValues values;
    values.skinNumber = state.skinNumber;
    values.place = place;
    values.languageCode = state.languageCode;
    return WriteSettingsFile(SettingsFilePath(state.programFolder), values);
}

// The window reports its place in twips, and that place goes into the settings file unchanged.
bool WriteSettings(const SharedState& state, const View& view)
{
    WindowPlace place;
    view.WindowPlaceTwips(place.left, place.top, place.width, place.height);
    return WriteSettings(state, place);
}

void CleanUpAfterEarlierRuns(const QString& programFolder, bool keepScratchFile)
{
    RemoveTree(WorkFolderPath(programFolder));
    if (!keepScratchFile)
        QFile::remove(ScratchFilePath(programFolder));
    // Temporary files of a settings file that was being replaced.
    const QDir folder(programFolder);
    // QDir::Hidden is needed because these names begin with a dot, which makes them hidden files
    // on Unix-like systems.
    const QStringList temporaries =
        folder.entryList({QStringLiteral(".kovra-*.tmp")}, QDir::Files | QDir::Hidden);
    for (const QString& name : temporaries)
        QFile::remove(folder.filePath(name));
    CleanUpPublicationBuilds(UploadRoot(programFolder));
}

// The stop is requested before EndRun deletes the scratch file and the work folder. The result of
// WriteSettings is not used.
void Shutdown(SharedState& state, const WindowPlace& place)
{
    // A converter still running ends now, with everything it started.
    RequestStop(StopForExit);
    WriteSettings(state, place);
    EndRun(state);
}

void EndRun(const SharedState& state)
{
    QFile::remove(ScratchFilePath(state.programFolder));
    RemoveTree(WorkFolderPath(state.programFolder));
}

void CycleSkin(SharedState& state, View& view)
{
    // The new number is written to the settings file at once, while the window keeps its look.
    state.skinNumber = NextSkinNumber(state.skinNumber);
    WriteSettings(state, view);
    view.ShowMessage(MessageIcon::Information, MessageBoxTitle,
                     state.messages.at(Msg::NewLookNextStart));
}

} // namespace kovra
