#pragma once

#include "core/message_entries.h"
#include "core/message_table.h"

#include <QList>
#include <QString>
#include <optional>

namespace kovra {

struct SharedState;

constexpr int MaxLanguageEntries = MessageTable::Size - 1;

// An entry the programs cannot work without, and what it is for.
struct NeededEntry
{
    int number;
    const char* use;
};

// The entries a language file must give, not blank: the captions and page counter of the
// navigation frames, without which a publication's controls are empty, and the captions of the
// window's menus and frame buttons, without which the window cannot be found one's way around.
inline constexpr NeededEntry NeededEntries[] = {
    {Msg::Cancel, "Cancel button"},
    {Msg::FileMenu, "File menu"},
    {Msg::Exit, "Exit command"},
    {Msg::InsertMenu, "Insert menu"},
    {Msg::Ok, "OK button"},
    {Msg::EditMenu, "Edit menu"},
    {Msg::CommandsMenu, "Commands menu"},
    {Msg::NavPrevious, "previous-page control of the top frame"},
    {Msg::NavNext, "next-page control of the top frame"},
    {Msg::NavFirst, "first-page control of the bottom frame"},
    {Msg::NavLast, "last-page control of the bottom frame"},
    {Msg::NavPage, "word for \"Page\" in the page counter"},
    {Msg::NavOf, "word for \"of\" in the page counter"},
    {Msg::LayoutMenu, "Layout menu"},
    {Msg::ToolsMenu, "Tools menu"},
    {Msg::LanguageMenu, "Language menu"},
};

enum class LanguageProblem {
    None,
    Missing,    // cannot be read: missing, not a file, no permission
    TooLarge,   // larger than a language file can be (SmallFileLimit); not read whole
    Incomplete, // lacks needed entries (LoadLanguage only)
};

struct LanguageLoadResult
{
    bool ok = true;
    LanguageProblem problem = LanguageProblem::None;
    int entriesRead = 0;
    QString error; // the message for the user, naming the file (and the entries it lacks)
    // What the message is made of, for one in the words of a language already loaded
    // (LanguageProblemMessage in the command layer).
    QString path;       // the language file
    QString readError;  // TooLarge: why it was not read
    QList<int> lacking; // Incomplete: the NeededEntries it lacks, by number
};

// The format-level reader: fills MessageTable entries 1..n from the language file's entry lines
// (at most MaxLanguageEntries), and serviceName / ftpClientPath from its key lines. Entries and
// keys the file lacks keep their values. programFilesFolder stands for the folder an FTPCLIENT_PATH
// may be relative to. The file is read whole (at most SmallFileLimit bytes) before anything is
// stored, so a file that is refused changes nothing. It does not ask for the needed entries: the
// programs load through LoadLanguage.
LanguageLoadResult LoadLanguageFile(SharedState& state, const QString& path,
                                    const QString& programFilesFolder = {});

// The language file of state.languageCode in state.programFolder, refused (nothing stored) when
// it lacks one of the NeededEntries: the message names the file and every entry it lacks.
LanguageLoadResult LoadLanguage(SharedState& state);

// The file as LoadLanguage would take it: no value when it is sound, else the problem and its
// message. Nothing is stored.
std::optional<LanguageLoadResult> CheckLanguageFile(const QString& path);

// "ERROR! [<path>]  file doesn't exist!"
QString MissingLanguageFileMessage(const QString& path);

// FTPCLIENT_PATH: one leading separator dropped; kept when it names a file, else looked up
// below programFilesFolder, else on PATH; empty when nothing is found.
QString ResolveFtpClientPath(const QString& value, const QString& programFilesFolder);

} // namespace kovra
