/*
 * Turns a failed language load into a message for the user, loads the language file again into the
 * shared state and the window, and opens that file for editing. EditLanguageFile reloads only
 * after OpenOrSay succeeds and the modal message is dismissed, and it does not use
 * ReloadLanguage's result. ReloadLanguage passes a failed result to LanguageProblemMessage, which
 * picks its words by result.problem.
 */
#include "commands/language_commands.h"
#include "commands/hand_offs.h"
#include "commands/unsaved_work.h"
#include "core/message_entries.h"
#include "core/message_texts.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "i18n/language_file.h"
#include "platform/program_folder.h"

#include <QDir>

namespace kovra {

QString LanguageProblemMessage(const SharedState& state, const LanguageLoadResult& result)
{
    // Both detailed messages show the path with the platform's separators, for example backslashes
    // on Windows.
    const QString path = QDir::toNativeSeparators(result.path);
    switch (result.problem) {
    case LanguageProblem::TooLarge:
        return TextOf(state.messages, ProgramMessage::LanguageFileTooLarge)
            .arg(path, result.readError);
    case LanguageProblem::Incomplete: {
        QStringList lacking;
        // The loop walks NeededEntries rather than result.lacking, so the list keeps the table's
        // order and skips numbers not in the table.
        for (const NeededEntry& needed : NeededEntries) {
            if (!result.lacking.contains(needed.number))
                continue;
            // The entry's text in the messages as they stand now names it; a blank one gives way
            // to needed.use, giving for example "144 (<use>)".
            const QString text = state.messages.at(needed.number).trimmed();
            lacking.append(QStringLiteral("%1 (%2)")
                               .arg(needed.number)
                               .arg(text.isEmpty() ? QString::fromLatin1(needed.use) : text));
        }
        return TextOf(state.messages, ProgramMessage::LanguageFileIncomplete)
            .arg(path, lacking.join(QStringLiteral(", ")));
    }
    // These two keep the error text the load produced.
    case LanguageProblem::None:
    case LanguageProblem::Missing:
        break;
    }
    return result.error;
}

bool ReloadLanguage(SharedState& state, View& view)
{
    // Read before LoadLanguage, because the load replaces the messages and FollowTitleDefault
    // needs the old and the new default to compare.
    const QString oldTitleDefault = state.messages.at(Msg::HtmlTitle);
    const LanguageLoadResult loaded = LoadLanguage(state);
    // Returning here skips ApplyLanguage, so the window keeps the texts it shows.
    if (!loaded.ok) {
        view.Beep();
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                         LanguageProblemMessage(state, loaded));
        return false;
    }
    view.ApplyLanguage();
    FollowTitleDefault(state, oldTitleDefault, state.messages.at(Msg::HtmlTitle));
    return true;
}

void EditLanguageFile(SharedState& state, View& view)
{
    const QString path = LanguageFilePath(state.programFolder, state.languageCode);
    // Asking the user to finish an edit that never started would only mislead.
    if (!OpenOrSay(state, view, path, KeptWorkEntry::EditorNotOpened))
        return;
    // The message box is modal, so no wait is needed: the reload runs once the user confirms.
    view.ShowMessage(MessageIcon::Information, MessageBoxTitle,
                     state.messages.at(Msg::LanguageFileOpenForEditing));
    ReloadLanguage(state, view);
}

} // namespace kovra
