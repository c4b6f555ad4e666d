#pragma once

#include "core/color.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace kovra {

// The title of every message box and question the programs show.
inline const QString MessageBoxTitle = QStringLiteral("KovraPage");

// The option-bar fields that hold the publishing options.
enum class OptionField {
    Title,      // txtTitle
    Lines,      // txtLines
    Font,       // txtFont
    PageWidth,  // txtPageW
    BottomText, // txtBot
    Alignment,  // cboAlignment (the current item's text)
};

// The status fields StaLab(0..2), by what they show.
namespace StatusField {
enum : int {
    Progress = 0, // what the program is doing or has just done
    Totals = 1,   // page, file and character totals
    Date = 2,     // the date, set at start-up
};
} // namespace StatusField

// The in-window frames that serve as dialogs.
enum class Frame {
    Message, // frameMessage: lbmsg and OK
    Input,   // frameInput: bottom-text address (Text, OK, Cancel)
    Input2,  // frameInput2: link address (Text2, OK, Cancel)
    Table,   // frameTable
    Info,    // frameInfo: upload information (lblInfo, Connect, View, OK)
    Check,   // frameCheck: the problems found before publishing (list, Publish anyway, Fix,
             // Cancel)
};

struct FileDialogRequest
{
    QString title;
    QString filterDescription; // what stands in front of the patterns
    QStringList patterns;      // "*.prj", ...
    QString initialFolder;
    QString presetName;        // file name field; empty for an emptied field
    QString defaultSuffix;     // save dialogs: added when the user types no extension
    bool existingOnly = false; // open dialogs: only existing files are accepted
};

struct TableFields
{
    QString width;     // txtTabW
    QString border;    // txtBorder
    QString rows;      // txtRows
    QString cols;      // txtCols
    QString alignment; // cbTable
};

enum class MessageIcon { Information, Error };

// Everything a command needs from the front-end: editor, option fields, status fields, frames,
// dialogs and the desktop. The window implements it with widgets, kovrapage-publish without a
// window, and tests with a scripted double. Commands never touch widgets directly.
// How long work may run before the window shows that it is busy (with a Cancel button).
constexpr int BusyIndicatorDelayMs = 500;

class View
{
public:
    virtual ~View() = default;

    // Editor txtBody. Text is exchanged with CR LF line ends.
    virtual QString EditorText() const = 0;
    virtual void SetEditorText(const QString& text) = 0;
    virtual QString SelectedText() const = 0;
    // Replaces the selection (or inserts at the caret) through the editor so undo works.
    virtual void ReplaceSelection(const QString& text) = 0;

    // Option bar.
    virtual QString OptionText(OptionField field) const = 0;
    virtual void SetOptionText(OptionField field, const QString& text) = 0;
    // Colour sample txtFG: text colour and background colour.
    virtual void SetSampleColors(Rgb fore, Rgb back) = 0;

    // Status fields StaLab(0..2): a StatusField.
    virtual QString StatusText(int field) const = 0;
    virtual void SetStatusText(int field, const QString& text) = 0;
    // Timer3: the status text blinks while a document is converted.
    virtual void StartBusyBlink() = 0;
    virtual void StopBusyBlink() = 0;
    // Lets the window repaint and handle input during long work. Between StartBusyBlink and
    // StopBusyBlink the window shows a busy indicator with a Cancel button once the work has
    // taken longer than BusyIndicatorDelayMs.
    virtual void ProcessEvents() = 0;
    // True once the user has cancelled the work begun by the last StartBusyBlink (it stays so
    // until the next StartBusyBlink). A front-end without a Cancel button never cancels.
    virtual bool BusyCancelled() const { return false; }

    // In-window frames. Showing a question frame empties its text box and focuses it.
    virtual void ShowFrame(Frame frame, const QString& caption) = 0;
    virtual void HideFrame(Frame frame) = 0;
    virtual bool FrameVisible(Frame frame) const = 0;
    virtual QString FrameCaption(Frame frame) const = 0;
    virtual QString FrameInputText(Frame frame) const = 0; // Text of Input, Text2 of Input2
    virtual void SetMessageText(const QString& text) = 0;  // lbmsg
    virtual void SetInfoText(const QString& text) = 0;     // lblInfo
    virtual TableFields TableFieldValues() const = 0;
    // The check frame's list, one line a problem, and whether its Publish anyway button is
    // offered (only when a publication waits on the user's choice).
    virtual void SetCheckProblems(const QStringList& lines, bool canPublish) = 0;
    // Puts the caret at an index of EditorText() (CR LF line ends) and shows it.
    virtual void PutCaret(qsizetype position) = 0;
    // Replaces the whole editor text through the editor as one undo step.
    virtual void ReplaceEditorText(const QString& text) = 0;

    // Dialogs. An empty path means the user cancelled.
    virtual QString AskOpenFile(const FileDialogRequest& request) = 0;
    virtual QString AskSaveFile(const FileDialogRequest& request) = 0;
    // No value when the user cancelled.
    virtual std::optional<Rgb> AskColor(Rgb start) = 0;
    virtual std::optional<QString> AskText(const QString& prompt, const QString& title) = 0;
    virtual void ShowMessage(MessageIcon icon, const QString& title, const QString& text) = 0;
    // A question with a button for each answer, the first one the default. Returns the index of
    // the button chosen; closing the box without choosing gives escapeButton.
    virtual int AskChoice(const QString& title, const QString& text, const QStringList& buttons,
                          int escapeButton) = 0;
    virtual void Beep() = 0;

    // Desktop: open a file, folder or address with its default program; start a program
    // detached with an argument list (never through a shell). False when it could not start.
    virtual bool OpenWithDesktop(const QString& fileFolderOrAddress) = 0;
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;

    // Window-level actions the commands trigger.
    virtual void ApplyLanguage() = 0; // GO_Lang, then GO_LangMenu
    virtual void ShowAbout() = 0;
    virtual void WindowPlaceTwips(double& left, double& top, double& width,
                                  double& height) const = 0;
};

} // namespace kovra
