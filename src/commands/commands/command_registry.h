#pragma once

#include "core/ids.h"

#include <QString>
#include <span>

namespace kovra {

enum class CommandKind { Command, Option, Exit };

// The desktop's own key for a kind of command (the window asks the platform for it), or None.
enum class StandardShortcut { None, Open, Save, Refresh, Quit, HelpContents, Bold, Italic };

// One row per command: the registry the tool bar, menu bar, command bar and tests all read.
struct CommandInfo
{
    CommandKind kind;
    int id;                  // CommandId or OptionId
    int toolTipEntry;        // MessageTable entry of the button's tool tip, -1 for none
    const char* menuItem;    // KovraPage_3 menu item running the same command, or nullptr
    const char* commandKey;  // KovraPage_1 command-bar key, or nullptr
    const char* description; // short English description for developers and tests
    // The key that runs the command in every window program, in portable text ("Ctrl+Shift+O"),
    // or nullptr for none. Where the desktop has a key of its own for the kind of command
    // (standardShortcut), the window takes the desktop's; the text names the usual one.
    const char* shortcut = nullptr;
    StandardShortcut standardShortcut = StandardShortcut::None;
};

std::span<const CommandInfo> Commands(); // CommandIds 0..32 in order (gaps included)
std::span<const CommandInfo> Options();  // OptionIds 0..6 in order

const CommandInfo* FindCommand(int commandId);
const CommandInfo* ExitCommand(); // the window's exit, which is neither a command nor an option
const CommandInfo* FindOption(int optionId);
// The command or option a KovraPage_1 key stands for, "FILE:EXIT" included; nullptr if none.
const CommandInfo* FindByCommandKey(const QString& key);
// The command or option a KovraPage_3 menu item stands for, mnuExit included; nullptr if none.
const CommandInfo* FindByMenuItem(const QString& menuItem);

} // namespace kovra
