#pragma once

#include <QString>

namespace kovra {

struct LanguageLoadResult;
struct SharedState;
class View;

// Why a language file cannot be used, in the words of the language loaded now (English before
// any is): the file and what is wrong with it, each lacking entry named by its number and the
// current language's text of it. A missing file keeps its fixed message.
QString LanguageProblemMessage(const SharedState& state, const LanguageLoadResult& result);

// Loads the current language file again and re-applies every window text. When the file has
// gone, the user is told which file is missing and the current texts stay: a running session
// is never ended by it. Returns whether the file was loaded.
bool ReloadLanguage(SharedState& state, View& view);

// Opens the current language file in the desktop's editor, waits for the user to confirm that
// the editing is done (entry 144) and reloads it.
void EditLanguageFile(SharedState& state, View& view);

} // namespace kovra
