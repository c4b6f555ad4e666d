#include "commands/command_registry.h"

#include <array>

namespace kovra {

namespace {

using K = CommandKind;

constexpr std::array<CommandInfo, CommandId::Count> CommandTable{{
    {K::Command, 0, 12, "mnuOpen", "FILE:OPEN", "open a document"},
    {K::Command, 1, 13, "mnuLaying", "COMMAND:PAGINATE", "lay out pages"},
    {K::Command, 2, 14, "mnuHTML", "COMMAND:HTML", "publish, line-break style"},
    {K::Command, 3, 15, nullptr, nullptr, "hidden button"},
    {K::Command, 4, 16, nullptr, nullptr, "hidden button"},
    {K::Command, 5, 17, "mnuUpload", "COMMAND:CONNECT", "upload information"},
    {K::Command, 6, -1, nullptr, nullptr, "separator"},
    {K::Command, 7, 23, nullptr, "FILE:RELOAD", "reload the document"},
    {K::Command, 8, 24, "mnuBold", "EDIT:BOLD", "bold"},
    {K::Command, 9, 45, "mnuItalic", "EDIT:ITALIC", "italic"},
    {K::Command, 10, 68, "mnuBreak", "INSERT:BREAK", "line break"},
    {K::Command, 11, 49, "mnuSpace", "INSERT:SPACE", "non-breaking space"},
    {K::Command, 12, 2, "mnuSave", "FILE:SAVE", "save the project"},
    {K::Command, 13, -1, nullptr, nullptr, "separator"},
    {K::Command, 14, 84, nullptr, "INSERT:TEXTMAIL", "mail link"},
    {K::Command, 15, 85, nullptr, "INSERT:TEXTLINK", "web link"},
    {K::Command, 16, 65, nullptr, nullptr, "separator"},
    {K::Command, 17, 94, "mnuImage", "INSERT:IMAGE", "image"},
    {K::Command, 18, 20, "mnuHelp", "HELPM:HELP", "help"},
    {K::Command, 19, -1, nullptr, nullptr, "separator"},
    {K::Command, 20, 95, nullptr, "EDIT:LEFT", "paragraph aligned left"},
    {K::Command, 21, 96, nullptr, "EDIT:CENTER", "paragraph centred"},
    {K::Command, 22, 97, nullptr, "EDIT:JUSTIFY", "paragraph justified"},
    {K::Command, 23, 98, nullptr, "EDIT:RIGHT", "paragraph aligned right"},
    {K::Command, 24, 3, "mnuProject", "FILE:OPENP", "open a project"},
    {K::Command, 25, 105, "mnuLine", "INSERT:LINE", "horizontal rule"},
    {K::Command, 26, 106, "mnuPre", "EDIT:PRE", "preformatted text"},
    {K::Command, 27, 107, "mnuHTML2", "COMMAND:HTML2", "publish, block-quotation style"},
    {K::Command, 28, 112, nullptr, "TOOLS:EDITCONFIG", "edit the language file"},
    {K::Command, 29, 64, "mnuAbout", "HELPM:ABOUT", "About box"},
    {K::Command, 30, -1, nullptr, nullptr, "hidden button"},
    {K::Command, 31, 121, "mnuSkin", "TOOLS:CHANGESKIN", "change skin"},
    {K::Command, 32, 126, "mnuTable", "INSERT:TABLE", "table"},
}};

constexpr std::array<CommandInfo, 7> OptionTable{{
    {K::Option, 0, 34, "mnuForeCol", "LAYOUT:FORECOLOR", "text colour"},
    {K::Option, 1, 28, "mnuBackCol", "LAYOUT:BACKCOLOR", "background colour"},
    {K::Option, 2, 26, "mnuBackImage", "LAYOUT:BACKIMAGE", "background picture"},
    {K::Option, 3, 142, nullptr, nullptr, "bottom-text mail address"},
    {K::Option, 4, 143, nullptr, nullptr, "bottom-text web address"},
    {K::Option, 5, 130, "mnuSound", "LAYOUT:BACKSOUND", "background sound"},
    {K::Option, 6, -1, nullptr, nullptr, "reload the language"},
}};

constexpr CommandInfo ExitInfo{K::Exit, -1, -1, "mnuExit", "FILE:EXIT", "exit"};

} // namespace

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
    if (commandId < 0 || commandId >= CommandId::Count)
        return nullptr;
    return &CommandTable[static_cast<size_t>(commandId)];
}

const CommandInfo* FindOption(int optionId)
{
    if (optionId < 0 || optionId >= static_cast<int>(OptionTable.size()))
        return nullptr;
    return &OptionTable[static_cast<size_t>(optionId)];
}

const CommandInfo* FindByCommandKey(const QString& key)
{
    for (const CommandInfo& info : CommandTable)
        if (info.commandKey && key == QLatin1String(info.commandKey))
            return &info;
    for (const CommandInfo& info : OptionTable)
        if (info.commandKey && key == QLatin1String(info.commandKey))
            return &info;
    if (key == QLatin1String(ExitInfo.commandKey))
        return &ExitInfo;
    return nullptr;
}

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
