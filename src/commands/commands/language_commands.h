#pragma once

namespace kovra {

struct SharedState;
class View;

// Loads the current language file again and re-applies every window text. When the file has
// gone, the user is told which file is missing and the current texts stay: a running session
// is never ended by it. Returns whether the file was loaded.
bool ReloadLanguage(SharedState& state, View& view);

// Opens the current language file in the desktop's editor, waits for the user to confirm that
// the editing is done (entry 144) and reloads it.
void EditLanguageFile(SharedState& state, View& view);

} // namespace kovra
