#pragma once

#include "core/settings_file.h"

#include <QString>
#include <optional>

namespace kovra {

struct SharedState;
class View;

// What start-up does with a language file that is there but cannot serve: the window falls back
// to English so the user can still work; kovrapage-publish stops, since a script asked for that
// language.
enum class LanguageFallback { ToEnglish, None };

struct StartupResult
{
    bool ok = true;
    QString error;                          // why the program cannot start (the language file)
    QString notice;                         // what the user should learn once the window is up
    std::optional<SettingsValues> settings; // what the settings file held, if it was usable
};

// The logic side of every program's start: program folder (state.programFolder when it is set,
// else ResolveProgramFolder), settings file (language code, skin number), start values of the
// shared record, language file, UPLOAD folder. A languageCode given replaces the settings
// file's (kovrapage-publish --lang). A language file that is missing stops the start with its
// message. One that is there but cannot serve (too large, lacking needed entries) gives way to
// the English one, and notice says so; when that is not sound either, the start stops with both
// messages.
StartupResult StartProgram(SharedState& state, const QString& ownSkinNumber,
                           const QString& languageCode = {},
                           LanguageFallback fallback = LanguageFallback::ToEnglish);

// Writes the settings file from the state and the window's place. False when it failed.
bool WriteSettings(const SharedState& state, const WindowPlace& place);
bool WriteSettings(const SharedState& state, const View& view);

// For the program that has just taken the program folder's lock: removes what a killed or failed
// earlier run left (the work folder, temporary files, the scratch file unless keepScratchFile,
// unfinished publications below UPLOAD) and puts back a publication whose switch was cut short.
void CleanUpAfterEarlierRuns(const QString& programFolder, bool keepScratchFile = false);

// The logic side of the exit: running converters stopped, settings written, then EndRun.
void Shutdown(SharedState& state, const WindowPlace& place);
// What every program does last, kovrapage-publish too (which never writes the settings file):
// the scratch file and the work folder are deleted.
void EndRun(const SharedState& state);

// CommandId 31: the next variant number goes into the settings file; entry 122 is shown.
void CycleSkin(SharedState& state, View& view);

} // namespace kovra
