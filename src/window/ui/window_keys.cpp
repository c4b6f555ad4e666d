/*
 * Turns the command registry into window-wide keys and orders keyboard focus in the main window.
 * ShortcutOf resolves a row's key, and WithShortcut, KeyboardHelpText and the WindowKeys
 * constructor all go through it, so tool tips, help text and the live QShortcuts show the same
 * keys. InScreenOrder sorts widgets by their place in the window and serves both SetScreenTabOrder
 * and OrderFocusChain. WindowKeys creates its shortcuts when constructed. OrderFocusChain must run
 * after the bars are placed, and it also installs the event filter that handles Alt with a letter
 * and Ctrl+Tab in the editor.
 */
#include "ui/window_keys.h"

#include "commands/command_gate.h"
#include "commands/command_registry.h"
#include "core/message_entries.h"
#include "core/message_table.h"
#include "ui/main_window.h"
#include "ui/window_bars.h"
#include "ui/window_controls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <algorithm>

namespace kovra {

namespace {

// Maps the registry's enum onto Qt's standard keys. None, or any value not listed, yields nullopt,
// so ShortcutOf falls back to the row's portable text.
std::optional<QKeySequence::StandardKey> DesktopKey(StandardShortcut shortcut)
{
    switch (shortcut) {
    case StandardShortcut::None:
        break;
    case StandardShortcut::Open:
        return QKeySequence::Open;
    case StandardShortcut::Save:
        return QKeySequence::Save;
    case StandardShortcut::Refresh:
        return QKeySequence::Refresh;
    case StandardShortcut::Quit:
        return QKeySequence::Quit;
    case StandardShortcut::HelpContents:
        return QKeySequence::HelpContents;
    case StandardShortcut::Bold:
        return QKeySequence::Bold;
    case StandardShortcut::Italic:
        return QKeySequence::Italic;
    }
    return std::nullopt;
}

// Every registry row that can have a key, the exit included.
QList<const CommandInfo*> KeyedRows()
{
    QList<const CommandInfo*> rows;
    for (const CommandInfo& info : Commands())
        rows.append(&info);
    for (const CommandInfo& info : Options())
        rows.append(&info);
    rows.append(ExitCommand());
    // Rows whose ShortcutOf is empty are dropped. A row with StandardShortcut::None and a null
    // shortcut text therefore gets neither a QShortcut nor a help line.
    rows.removeIf([](const CommandInfo* info) { return ShortcutOf(*info).isEmpty(); });
    return rows;
}

QString KeyText(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

// TabFocus is tested as a bit because StrongFocus and WheelFocus include it. Hidden or disabled
// widgets never receive a focus move.
bool TakesTab(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

QRect PlaceInWindow(const QWidget* widget)
{
    // Puts every widget on the top-level window's coordinates, so widgets under different parents
    // (client area, bars, frames) can be compared.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

bool AltLetter(const QKeyEvent* key)
{
    // Combinations with Ctrl are left alone, and only a printable first character counts, so Alt
    // with arrows or function keys passes through.
    const Qt::KeyboardModifiers mods = key->modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty() &&
           key->text().at(0).isPrint();
}

} // namespace

QKeySequence ShortcutOf(const CommandInfo& info)
{
    if (const auto standard = DesktopKey(info.standardShortcut)) {
        // keyBindings can be empty where the platform has no binding for that key; the code then
        // falls through to the row's own text.
        const QList<QKeySequence> desktop = QKeySequence::keyBindings(*standard);
        if (!desktop.isEmpty())
            return desktop.first();
    }
    // PortableText parses the registry string in the platform-independent form, such as "Ctrl+S".
    // A null text gives an empty sequence, which KeyedRows treats as no key.
    return info.shortcut ? QKeySequence(QLatin1String(info.shortcut), QKeySequence::PortableText)
                         : QKeySequence();
}

QString WithShortcut(const QString& tip, const CommandInfo& info)
{
    const QKeySequence keys = ShortcutOf(info);
    if (tip.isEmpty() || keys.isEmpty())
        return tip;
    return tip + QStringLiteral(" (") + KeyText(keys) + QLatin1Char(')');
}

QStringList WithMnemonics(const QStringList& captions)
{
    QString taken;
    QStringList marked;
    for (const QString& caption : captions) {
        // taken holds the chosen characters in lower case, so a letter is free only if neither of
        // its cases was taken.
        auto free = [&taken](QChar c) { return !taken.contains(c.toLower()); };
        qsizetype chosen = -1;
        // pick scans only while nothing is chosen, so the three passes below are fallbacks in
        // order. For example, with "File" then "Format", "File" takes 'f'. In "Format" the
        // word-start 'F' is taken, so the second pass picks 'o', giving "F&ormat".
        auto pick = [&](auto&& wanted) {
            for (qsizetype i = 0; chosen < 0 && i < caption.size(); ++i)
                if (wanted(i) && free(caption.at(i)))
                    chosen = i;
        };
        pick([&](qsizetype i) {
            return caption.at(i).isLetter() && (i == 0 || !caption.at(i - 1).isLetterOrNumber());
        });
        pick([&](qsizetype i) { return caption.at(i).isLetter(); });
        pick([&](qsizetype i) { return caption.at(i).isDigit(); });

        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == chosen)
                text += QLatin1Char('&');
            // A literal ampersand is doubled so Qt shows it rather than reading a mnemonic. The
            // only single '&' is the one inserted before the chosen character.
            text +=
                caption.at(i) == QLatin1Char('&') ? QStringLiteral("&&") : QString(caption.at(i));
        }
        // A caption with no free character gets no marker and reserves nothing.
        if (chosen >= 0)
            taken += caption.at(chosen).toLower();
        marked.append(text);
    }
    return marked;
}

QString KeyboardHelpText(const MessageTable& m)
{
    const auto line = [](const QString& keys, const QString& text) {
        // Each line is the keys, an en dash and the text. The three fixed lines below name their
        // keys literally rather than through ShortcutOf.
        return keys + QStringLiteral("  \u2013  ") + text + QLatin1Char('\n');
    };
    QString help;
    help += line(QStringLiteral("F6, Ctrl+Tab / Shift+F6, Ctrl+Shift+Tab"),
                 m.at(KeyboardEntry::MoveToBars));
    help += line(QStringLiteral("Tab / Shift+Tab"), m.at(KeyboardEntry::NextControl));
    help += line(QStringLiteral("Space, Enter"), m.at(KeyboardEntry::PressButton));
    help += QLatin1Char('\n');
    for (const CommandInfo* info : KeyedRows()) {
        // A negative entry gives the row no help line.
        const int entry = info->kind == CommandKind::Exit ? Msg::Exit : info->toolTipEntry;
        if (entry >= 0)
            help += line(KeyText(ShortcutOf(*info)), m.at(entry));
    }
    // Drops the trailing newline of the last line.
    return help.trimmed();
}

namespace {

// The widgets as the screen reads their places in the window: rows from top to bottom, each row
// from left to right. A row is the height of its first (highest) widget; a widget whose middle
// lies within it belongs to it, so a button as tall as two rows of fields does not join them.
QList<QWidget*> InScreenOrder(QList<QWidget*> widgets)
{
    const auto centre = [](QWidget* w) { return PlaceInWindow(w).center().y(); };
    // stable_sort keeps the caller's order for equal centres, and so does the per-row sort for
    // equal left edges.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&](QWidget* a, QWidget* b) { return centre(a) < centre(b); });
    QList<QList<QWidget*>> rows;
    int rowBottom = 0;
    for (QWidget* widget : widgets) {
        // For example, field A at top 10 with height 20 (centre 20) opens a row ending at 30.
        // Field B at top 12 with height 20 (centre 22) joins it. A button at top 40 with height 40
        // (centre 60) opens a new row.
        if (rows.isEmpty() || centre(widget) > rowBottom) {
            rows.append(QList<QWidget*>());
            const QRect first = PlaceInWindow(widget);
            rowBottom = first.top() + first.height();
        }
        rows.last().append(widget);
    }
    QList<QWidget*> ordered;
    for (QList<QWidget*>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) {
            return PlaceInWindow(a).left() < PlaceInWindow(b).left();
        });
        ordered.append(row);
    }
    return ordered;
}

// Chains the Tab order in the order given: each widget right after the one before it.
void ChainTabOrder(const QList<QWidget*>& widgets)
{
    // setTabOrder(a, b) puts b right after a, so linking neighbours in turn chains the whole list.
    // A list of fewer than two widgets changes nothing.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}

} // namespace

void SetScreenTabOrder(const QList<QWidget*>& widgets)
{
    ChainTabOrder(InScreenOrder(widgets));
}

WindowKeys::WindowKeys(frmMain& window, CommandGate& gate, const WindowControls& controls,
                       const WindowBars& bars)
    : QObject(&window), m_window(window), m_controls(controls), m_bars(bars)
{
    setObjectName(QStringLiteral("windowKeys"));
    // The window owns each shortcut. WindowShortcut context makes a shortcut fire while any widget
    // of this window has focus.
    for (const CommandInfo* info : KeyedRows()) {
        auto* shortcut = new QShortcut(ShortcutOf(*info), &window);
        shortcut->setObjectName(QStringLiteral("key_") + QLatin1String(info->description));
        shortcut->setContext(Qt::WindowShortcut);
        // The lambda holds the gate by reference and the registry row by pointer. Each kind goes
        // through the gate, so the exit too waits on it.
        connect(shortcut, &QShortcut::activated, this, [this, &gate, info] {
            switch (info->kind) {
            case CommandKind::Command:
                gate.Command(info->id);
                break;
            case CommandKind::Option:
                gate.Option(info->id);
                break;
            case CommandKind::Exit:
                // The exit sequence runs when the window closes.
                gate.Run([this](Dispatcher&) { m_window.close(); });
                break;
            }
        });
    }
    for (bool forward : {true, false}) {
        // Two shortcuts: F6 steps to the next pane, Shift+F6 to the previous one.
        auto* pane =
            new QShortcut(QKeySequence(forward ? Qt::Key_F6 : Qt::SHIFT | Qt::Key_F6), &window);
        pane->setContext(Qt::WindowShortcut);
        connect(pane, &QShortcut::activated, this, [this, forward] { MoveToPane(forward); });
    }
    // F10 opens the first menu of the window's menu bar, as on the desktop; a window without
    // one goes to its tool bar.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    menuKey->setContext(Qt::WindowShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] {
        // Only a visible menu bar with at least one action takes focus. setActiveAction highlights
        // its first menu. Otherwise F10 acts as F6.
        for (QMenuBar* bar : m_window.findChildren<QMenuBar*>())
            if (bar->isVisible() && !bar->actions().isEmpty()) {
                bar->setFocus(Qt::ShortcutFocusReason);
                bar->setActiveAction(bar->actions().first());
                return;
            }
        MoveToPane(true);
    });
}

void WindowKeys::OrderFocusChain()
{
    const WindowControls& c = m_controls;
    QList<QWidget*> main;
    for (int s = 0; s < WindowBars::ToolSlotCount; ++s)
        if (QWidget* button = m_bars.ToolButton(s); button && button->focusPolicy() != Qt::NoFocus)
            main.append(button);
    for (int j = 0; j < WindowBars::OptionSlotCount; ++j)
        main.append(m_bars.OptionButton(j));
    main.append(QList<QWidget*>{c.txtTitle, c.txtFG, c.cboAlignment, c.txtPageW, c.txtLines,
                                c.txtFont, c.txtBot, c.txtBody});
    // The bars, the fields and the editor are sorted together, so they interleave by screen
    // position, not by this list's order.
    QList<QWidget*> chain = InScreenOrder(main);

    // Each frame's controls follow the editor, as the screen reads them inside the frame.
    for (Frame frame :
         {Frame::Message, Frame::Input, Frame::Input2, Frame::Table, Frame::Info, Frame::Check}) {
        QWidget* frameWidget = c.FrameWidget(frame);
        QList<QWidget*> controls;
        for (QWidget* child : frameWidget->findChildren<QWidget*>())
            // (A list's pop-up is a window of its own, not part of the frame.)
            if ((child->focusPolicy() & Qt::TabFocus) && child->window() == &m_window)
                controls.append(child);
        chain.append(InScreenOrder(controls));
    }
    // A single chain links the last main control to the first frame control.
    ChainTabOrder(chain);

    // The filter watches the editor and every QLineEdit in the window, frames included.
    c.txtBody->installEventFilter(this);
    for (QLineEdit* field : m_window.findChildren<QLineEdit*>())
        field->installEventFilter(this);
}

QWidget* WindowKeys::FirstFocusable(QWidget* start) const
{
    // start itself when it takes Tab, else the next one in the chain that does.
    QWidget* widget = start;
    do {
        // The window check skips widgets in pop-up windows. A full circle or a null link without a
        // match gives nullptr.
        if (TakesTab(widget) && widget->window() == &m_window)
            return widget;
        widget = widget->nextInFocusChain();
    } while (widget && widget != start);
    return nullptr;
}

void WindowKeys::MoveToPane(bool forward)
{
    QList<QWidget*> tools, options;
    for (int s = 0; s < WindowBars::ToolSlotCount; ++s)
        if (QWidget* button = m_bars.ToolButton(s); button && TakesTab(button))
            tools.append(button);
    // The title field and the option fields count as the option pane, so focus in any of them
    // moves on from the option bar.
    options = {m_controls.txtTitle};
    for (int j = 0; j < WindowBars::OptionSlotCount; ++j)
        options.append(m_bars.OptionButton(j));
    options.append(QList<QWidget*>{m_controls.txtFG, m_controls.cboAlignment, m_controls.txtPageW,
                                   m_controls.txtLines, m_controls.txtFont, m_controls.txtBot});

    QWidget* focus = m_window.focusWidget();
    int pane = 0; // the editor, and anything that is not on a bar
    if (tools.contains(focus))
        pane = 1;
    else if (options.contains(focus))
        pane = 2;
    // Adding 2 modulo 3 steps back. Backward from the editor: (0+2)%3 = 2, the option bar. Forward
    // from the option bar: (2+1)%3 = 0, the editor.
    pane = (pane + (forward ? 1 : 2)) % 3;
    // The first control of a bar in Tab order: the one the chain reaches from the editor's side.
    QWidget* target = m_controls.txtBody;
    // With no focusable tool button, pane 1 falls back to the editor. If FirstFocusable finds
    // nothing, focus stays where it is.
    if (pane == 1 && !tools.isEmpty())
        target = FirstFocusable(m_controls.txtBody->nextInFocusChain());
    else if (pane == 2)
        target = FirstFocusable(m_controls.txtTitle);
    if (target)
        target->setFocus(Qt::ShortcutFocusReason);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled; other events pass on.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Alt with a letter is a menu key: a menu bar with the letter has taken it already as a
    // shortcut; what reaches a text here would only type the letter.
    if (AltLetter(key))
        return true;
    if (watched == m_controls.txtBody && (key->modifiers() & Qt::ControlModifier) &&
        (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        // Ctrl+Shift+Tab may arrive as Key_Backtab or as Tab with Shift, and both count as
        // backward.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        QWidget* widget = m_controls.txtBody;
        // Walks the chain to the next widget that takes Tab in this window. If the walk wraps
        // back, the editor keeps focus. The key is consumed either way.
        do {
            widget = back ? widget->previousInFocusChain() : widget->nextInFocusChain();
        } while (widget && widget != m_controls.txtBody &&
                 !(TakesTab(widget) && widget->window() == &m_window));
        if (widget)
            widget->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kovra
