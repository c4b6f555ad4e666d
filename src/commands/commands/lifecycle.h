#pragma once

#include "core/settings_file.h"

#include <QString>
#include <optional>

namespace kovra {

struct SharedState;
class View;

struct StartupResult
{
    bool ok = true;
    QString error;                          // the missing-language-file message
    std::optional<SettingsValues> settings; // what the settings file held, if it was usable
};

// The logic side of every program's start: program folder (state.programFolder when it is set,
// else ResolveProgramFolder), settings file (language code, skin number), start values of the
// shared record, language file, UPLOAD folder. A languageCode given replaces the settings
// file's (kovrapage-publish --lang).
StartupResult StartProgram(SharedState& state, const QString& ownSkinNumber,
                           const QString& languageCode = {});

// Writes the settings file from the state and the window's place. False when it failed.
bool WriteSettings(const SharedState& state, const WindowPlace& place);
bool WriteSettings(const SharedState& state, const View& view);

// The logic side of the exit: settings written, then EndRun.
void Shutdown(SharedState& state, const WindowPlace& place);
// What every program does last, kovrapage-publish too (which never writes the settings file):
// the scratch file is deleted.
void EndRun(const SharedState& state);

// CommandId 31: the next variant number goes into the settings file; entry 122 is shown.
void CycleSkin(SharedState& state, View& view);

} // namespace kovra
