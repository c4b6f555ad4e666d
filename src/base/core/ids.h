#pragma once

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
    // Commands without a tool-bar button of their own.
    Check = 33, // the check before publishing, on its own
};
constexpr int Count = 34;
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

} // namespace kovra
