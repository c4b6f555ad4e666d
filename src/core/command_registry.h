#pragma once

#include <QString>
#include <span>

namespace kovra {

// Tool-bar commands are numbered by the index of their button, option-bar commands by theirs.
namespace CommandId {
enum : int {
    Open = 0,
    LayOut = 1,
    PublishLines = 2,
    HiddenA = 3,
    HiddenB = 4,
    UploadInfo = 5,
    Separator6 = 6,
    Reload = 7,
    Bold = 8,
    Italic = 9,
    LineBreak = 10,
    HardSpace = 11,
    SaveProject = 12,
    Separator13 = 13,
    MailLink = 14,
    WebLink = 15,
    Separator16 = 16,
    Image = 17,
    Help = 18,
    Separator19 = 19,
    AlignLeft = 20,
    Center = 21,
    Justify = 22,
    AlignRight = 23,
    OpenProject = 24,
    Rule = 25,
    Preformatted = 26,
    PublishBlockquote = 27,
    EditLanguage = 28,
    About = 29,
    Hidden30 = 30,
    ChangeSkin = 31,
    Table = 32,
};
constexpr int Count = 33;
} // namespace CommandId

namespace OptionId {
enum : int {
    TextColor = 0,
    BackColor = 1,
    BackImage = 2,
    BottomMail = 3,
    BottomWeb = 4,
    BackSound = 5,
    ReloadLanguage = 6,
};
constexpr int ButtonCount = 6;
} // namespace OptionId

enum class CommandKind { Command, Option, Exit };

// One row per command: the registry the tool bar, menu bar, command bar and tests all read.
struct CommandInfo
{
    CommandKind kind;
    int id;                  // CommandId or OptionId
    int toolTipEntry;        // MessageTable entry of the button's tool tip, -1 for none
    const char* menuItem;    // KovraPage_3 menu item running the same command, or nullptr
    const char* commandKey;  // KovraPage_1 command-bar key, or nullptr
    const char* description; // short English description for developers and tests
};

std::span<const CommandInfo> Commands(); // CommandIds 0..32 in order (gaps included)
std::span<const CommandInfo> Options();  // OptionIds 0..6 in order

const CommandInfo* FindCommand(int commandId);
const CommandInfo* FindOption(int optionId);
// The command or option a KovraPage_1 key stands for, "FILE:EXIT" included; nullptr if none.
const CommandInfo* FindByCommandKey(const QString& key);
// The command or option a KovraPage_3 menu item stands for, mnuExit included; nullptr if none.
const CommandInfo* FindByMenuItem(const QString& menuItem);

} // namespace kovra
