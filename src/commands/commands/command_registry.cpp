/*
 * Holds the fixed rows describing every command, option and the exit, and answers lookups over
 * them. Lookup by id indexes straight into a table, so each row's position must equal its id.
 * Lookup by command key or menu item scans the commands, then the options, then the exit, and
 * returns the first match. Every pointer handed out points into static constant storage, so it
 * stays valid for the life of the program.
 */
#include "commands/command_registry.h"
#include "core/message_entries.h"

#include <array>

namespace kovra {

namespace {

using K = CommandKind;
using S = StandardShortcut;

// FindCommand indexes this table by id, so rows must stay in CommandId order with no row left out.
// Rows with a null menu item and key, such as separators and hidden buttons, can be reached by id
// only, and a tool tip entry of -1 means no tool tip.
constexpr std::array<CommandInfo, CommandId::Count> CommandTable{{
    {K::Command, CommandId::Open, Msg::OpenDocument, "mnuOpen", "FILE:OPEN", "open a document",
     "Ctrl+O", S::Open},
    {K::Command, CommandId::LayOut, Msg::TipLayOut, "mnuLaying", "COMMAND:PAGINATE",
     "lay out pages", "F8"},
    {K::Command, CommandId::PublishLines, Msg::GenerateHtml, "mnuHTML", "COMMAND:HTML",
     "publish, line-break style", "F9"},
    {K::Command, CommandId::HiddenA, Msg::GenerateHtmlQuotation, nullptr, nullptr, "hidden button"},
    {K::Command, CommandId::HiddenB, Msg::Publish, nullptr, nullptr, "hidden button"},
    {K::Command, CommandId::UploadInfo, Msg::TipUploadInfo, "mnuUpload", "COMMAND:CONNECT",
     "upload information", "F12"},
    {K::Command, CommandId::Separator6, -1, nullptr, nullptr, "separator"},
    {K::Command, CommandId::Reload, Msg::TipReload, nullptr, "FILE:RELOAD", "reload the document",
     "F5", S::Refresh},
    {K::Command, CommandId::Bold, Msg::Bold, "mnuBold", "EDIT:BOLD", "bold", "Ctrl+B", S::Bold},
    {K::Command, CommandId::Italic, Msg::Italic, "mnuItalic", "EDIT:ITALIC", "italic", "Ctrl+I",
     S::Italic},
    {K::Command, CommandId::LineBreak, Msg::TipLineBreak, "mnuBreak", "INSERT:BREAK", "line break",
     "Ctrl+Return"},
    {K::Command, CommandId::HardSpace, Msg::TipHardSpace, "mnuSpace", "INSERT:SPACE",
     "non-breaking space", "Ctrl+Shift+Space"},
    {K::Command, CommandId::SaveProject, Msg::SaveProjectAs, "mnuSave", "FILE:SAVE",
     "save the project", "Ctrl+S", S::Save},
    {K::Command, CommandId::Separator13, -1, nullptr, nullptr, "separator"},
    {K::Command, CommandId::MailLink, Msg::MailLink, nullptr, "INSERT:TEXTMAIL", "mail link",
     "Ctrl+Shift+M"},
    {K::Command, CommandId::WebLink, Msg::WebLink, nullptr, "INSERT:TEXTLINK", "web link",
     "Ctrl+Shift+K"},
    {K::Command, CommandId::Separator16, Msg::HelpAlt, nullptr, nullptr, "separator"},
    {K::Command, CommandId::Image, Msg::TipImage, "mnuImage", "INSERT:IMAGE", "image",
     "Ctrl+Shift+I"},
    {K::Command, CommandId::Help, Msg::TipHelp, "mnuHelp", "HELPM:HELP", "help", "F1",
     S::HelpContents},
    {K::Command, CommandId::Separator19, -1, nullptr, nullptr, "separator"},
    {K::Command, CommandId::AlignLeft, Msg::AlignLeft, nullptr, "EDIT:LEFT",
     "paragraph aligned left", "Ctrl+L"},
    {K::Command, CommandId::Center, Msg::Center, nullptr, "EDIT:CENTER", "paragraph centred",
     "Ctrl+M"},
    {K::Command, CommandId::Justify, Msg::Justify, nullptr, "EDIT:JUSTIFY", "paragraph justified",
     "Ctrl+J"},
    {K::Command, CommandId::AlignRight, Msg::AlignRight, nullptr, "EDIT:RIGHT",
     "paragraph aligned right", "Ctrl+R"},
    {K::Command, CommandId::OpenProject, Msg::OpenProjectCaption, "mnuProject", "FILE:OPENP",
     "open a project", "Ctrl+Shift+O"},
    {K::Command, CommandId::Rule, Msg::HorizontalLine, "mnuLine", "INSERT:LINE", "horizontal rule",
     "Ctrl+Shift+H"},
    {K::Command, CommandId::Preformatted, Msg::PreformattedText, "mnuPre", "EDIT:PRE",
     "preformatted text", "Ctrl+Shift+P"},
    {K::Command, CommandId::PublishBlockquote, Msg::PublishQuotationItem, "mnuHTML2",
     "COMMAND:HTML2", "publish, block-quotation style", "Shift+F9"},
    {K::Command, CommandId::EditLanguage, Msg::EditLanguageFile, nullptr, "TOOLS:EDITCONFIG",
     "edit the language file", "Ctrl+F12"},
    {K::Command, CommandId::About, Msg::AboutKovraPage, "mnuAbout", "HELPM:ABOUT", "About box",
     "Ctrl+F1"},
    {K::Command, CommandId::Hidden30, -1, nullptr, nullptr, "hidden button"},
    {K::Command, CommandId::ChangeSkin, Msg::ChangeSkin, "mnuSkin", "TOOLS:CHANGESKIN",
     "change skin", "Ctrl+F11"},
    {K::Command, CommandId::Table, Msg::InsertTable, "mnuTable", "INSERT:TABLE", "table",
     "Ctrl+Shift+T"},
    {K::Command, CommandId::Check, CheckUiEntry::Caption, "mnuCheck", "COMMAND:CHECK",
     "check before publishing", "F7"},
}};

// FindOption indexes this table too, so rows must follow OptionId order. ReloadLanguage has no
// menu item, key or shortcut, so only its id reaches it.
constexpr std::array<CommandInfo, 7> OptionTable{{
    {K::Option, OptionId::TextColor, Msg::TextColour, "mnuForeCol", "LAYOUT:FORECOLOR",
     "text colour", "Ctrl+Shift+F"},
    {K::Option, OptionId::BackColor, Msg::BackgroundColour, "mnuBackCol", "LAYOUT:BACKCOLOR",
     "background colour", "Ctrl+Shift+B"},
    {K::Option, OptionId::BackImage, Msg::BackgroundImage, "mnuBackImage", "LAYOUT:BACKIMAGE",
     "background picture", "Ctrl+Shift+J"},
    {K::Option, OptionId::BottomMail, Msg::TipBottomMail, nullptr, nullptr,
     "bottom-text mail address", "Ctrl+Shift+E"},
    {K::Option, OptionId::BottomWeb, Msg::TipBottomWeb, nullptr, nullptr, "bottom-text web address",
     "Ctrl+Shift+W"},
    {K::Option, OptionId::BackSound, Msg::BackgroundSoundItem, "mnuSound", "LAYOUT:BACKSOUND",
     "background sound", "Ctrl+Shift+D"},
    {K::Option, OptionId::ReloadLanguage, -1, nullptr, nullptr, "reload the language"},
}};

// The exit sits in neither table, so FindCommand and FindOption never return it; only ExitCommand
// and the two name lookups do.
constexpr CommandInfo ExitInfo{K::Exit, -1, -1, "mnuExit", "FILE:EXIT", "exit", "Ctrl+Q", S::Quit};

} // namespace

// The span covers every row, separators and hidden buttons included.
std::span<const CommandInfo> Commands()
{
    return CommandTable;
}

std::span<const CommandInfo> Options()
{
    return OptionTable;
}

const CommandInfo* FindCommand(int commandId)
{
    // An id that is negative or not below Count, such as Count itself, gives nullptr instead of
    // reading past the table.
    if (commandId < 0 || commandId >= CommandId::Count)
        return nullptr;
    return &CommandTable[static_cast<size_t>(commandId)];
}

const CommandInfo* FindOption(int optionId)
{
    // The size is cast to int so the bound is compared as a signed value against optionId.
    if (optionId < 0 || optionId >= static_cast<int>(OptionTable.size()))
        return nullptr;
    return &OptionTable[static_cast<size_t>(optionId)];
}

// The match is exact and case-sensitive, so "file:open" finds nothing. If a key ever stood in both
// tables, the command table's row would win.
const CommandInfo* FindByCommandKey(const QString& key)
{
    for (const CommandInfo& info : CommandTable)
        if (info.commandKey && key == QLatin1String(info.commandKey))
            return &info;
    for (const CommandInfo& info : OptionTable)
        if (info.commandKey && key == QLatin1String(info.commandKey))
            return &info;
    // ExitInfo always has a key, so it needs no null check here.
    if (key == QLatin1String(ExitInfo.commandKey))
        return &ExitInfo;
    return nullptr;
}

// Returns the same address that the name lookups return for the exit, so callers can compare
// pointers.
const CommandInfo* ExitCommand()
{
    return &ExitInfo;
}

// Menu items are searched in the same order as command keys, exact and case-sensitive, with the
// first match returned.
const CommandInfo* FindByMenuItem(const QString& menuItem)
{
    for (const CommandInfo& info : CommandTable)
        if (info.menuItem && menuItem == QLatin1String(info.menuItem))
            return &info;
    for (const CommandInfo& info : OptionTable)
        if (info.menuItem && menuItem == QLatin1String(info.menuItem))
            return &info;
    if (menuItem == QLatin1String(ExitInfo.menuItem))
        return &ExitInfo;
    return nullptr;
}

} // namespace kovra
