#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace kovra {

class CommandGate;
class frmMain;
class MessageTable;
class WindowBars;
struct CommandInfo;
struct WindowControls;

// The key of a registry row on this desktop: the desktop's own key for the kind of command when
// it has one (Open, Save, Quit, Help, Bold, Italic), else the row's portable text; empty for a
// row without a key.
QKeySequence ShortcutOf(const CommandInfo& info);

// A tool tip followed by the command's key as the desktop writes it: "Open Document (Ctrl+O)".
// A row without a key leaves the tip as it is; an empty tip stays empty.
QString WithShortcut(const QString& tip, const CommandInfo& info);

// The captions of one menu bar, each with a keyboard letter ("&File") that no caption before it
// took: the first free letter that starts a word, else any free letter, else a free digit; a
// caption without a free one gets none. Ampersands already in a caption are shown as written.
// Letters are compared without case, so Alt+F and Alt+f are the same menu.
QStringList WithMnemonics(const QStringList& captions);

// The keyboard help: how to reach the bars, then every command with its key and its tool tip
// (or caption) in the current language, one per line.
QString KeyboardHelpText(const MessageTable& messages);

// Chains the widgets' Tab order as the screen reads their places in the window: rows from top
// to bottom (a widget whose middle lies within the height of a row's first widget shares its
// row), each row from left to right.
void SetScreenTabOrder(const QList<QWidget*>& widgets);

// The main window's keyboard: one shortcut for every registry row with a key (they run through
// the window's command gate, so a key does nothing while a command runs), F6 and Ctrl+Tab from
// the editor to the bars (Shift+F6 and Ctrl+Shift+Tab back), F10 to the menu bar, Tab through
// the controls as the
// screen reads, and Alt with a letter never typed into a text: where a menu bar has the letter
// it opens that menu, elsewhere the key does nothing. Tab in the editor stays a tab character.
class WindowKeys : public QObject
{
    Q_OBJECT

public:
    WindowKeys(frmMain& window, CommandGate& gate, const WindowControls& controls,
               const WindowBars& bars);

    // Orders the Tab chain of the window and of each in-window frame as the screen reads
    // (after the bars are placed).
    void OrderFocusChain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The next (or previous) pane: editor, tool bar, option bar.
    void MoveToPane(bool forward);
    QWidget* FirstFocusable(QWidget* container) const;

    frmMain& m_window;
    const WindowControls& m_controls;
    const WindowBars& m_bars;
};

} // namespace kovra
