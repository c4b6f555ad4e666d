#include "commands/language_commands.h"
#include "core/message_entries.h"

#include "commands/hand_offs.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "i18n/language_file.h"
#include "platform/program_folder.h"

namespace kovra {

namespace {
const QString MessageTitle = QStringLiteral("KovraPage");
}

bool ReloadLanguage(SharedState& state, View& view)
{
    const LanguageLoadResult loaded = LoadLanguage(state);
    if (!loaded.ok) {
        view.Beep();
        view.ShowMessage(MessageIcon::Error, MessageTitle, loaded.error);
        return false;
    }
    view.ApplyLanguage();
    return true;
}

void EditLanguageFile(SharedState& state, View& view)
{
    const QString path = LanguageFilePath(state.programFolder, state.languageCode);
    // Asking the user to finish an edit that never started would only mislead.
    if (!OpenOrSay(state, view, path, KeptWorkEntry::EditorNotOpened))
        return;
    // The message box is modal, so no wait is needed: the reload runs once the user confirms.
    view.ShowMessage(MessageIcon::Information, MessageTitle,
                     state.messages.at(Msg::LanguageFileOpenForEditing));
    ReloadLanguage(state, view);
}

} // namespace kovra
