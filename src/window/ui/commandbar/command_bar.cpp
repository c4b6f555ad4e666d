/*
 * Builds a menu bar from a fixed key table. Each top menu gets a drop-down holding every table key
 * that starts with its key and a colon. Each entry carries the table's picture and uses the key as
 * its object name and data. Build also lists the language files in a sub-menu at the end of the
 * TOOLS menu and records their codes in the shared state. The actions have no text until
 * GO_LangMenu captions them from a message table, so Build must run first. A click clears the
 * window's bar highlights, then runs the entry's command, or switches language, inside the
 * window's command gate.
 */
#include "ui/commandbar/command_bar.h"
#include "core/message_entries.h"

#include "commands/command_gate.h"
#include "commands/command_registry.h"
#include "commands/language_commands.h"
#include "commands/lifecycle.h"
#include "core/shared_state.h"
#include "i18n/language_file.h"
#include "import/title.h"
#include "platform/program_folder.h"
#include "ui/commandbar/language_list.h"
#include "ui/main_window.h"
#include "ui/menubar/menu_bar.h"
#include "ui/pictures.h"
#include "ui/window_keys.h"

#include <QFileInfo>
#include <QIcon>
#include <QMenu>

namespace kovra {

namespace {

// INSERT:SPACE and INSERT:BREAK show each other's tool-bar picture (10 is the line break's,
// 11 the hard space's).
constexpr CommandBar::Key KeyTable[] = {
    {"FILE", Msg::FileMenu, -1},
    {"FILE:OPEN", Msg::OpenDocument, 0},
    {"FILE:OPENP", Msg::OpenProjectCaption, 24},
    {"FILE:SAVE", Msg::SaveProjectAs, 12},
    {"FILE:RELOAD", Msg::Reload, 7},
    {"FILE:EXIT", Msg::Exit, 41},
    {"EDIT", Msg::EditMenu, -1},
    {"EDIT:BOLD", Msg::BoldItem, 8},
    {"EDIT:ITALIC", Msg::ItalicItem, 9},
    {"EDIT:LEFT", Msg::AlignLeft, 20},
    {"EDIT:CENTER", Msg::Center, 21},
    {"EDIT:JUSTIFY", Msg::Justify, 22},
    {"EDIT:RIGHT", Msg::AlignRight, 23},
    {"EDIT:PRE", Msg::PreformattedText, 26},
    {"INSERT", Msg::InsertMenu, -1},
    {"INSERT:SPACE", Msg::HardSpace, 10},
    {"INSERT:BREAK", Msg::LineBreak, 11},
    {"INSERT:LINE", Msg::HorizontalLineItem, 25},
    {"INSERT:TEXTMAIL", Msg::MailLinkItem, 14},
    {"INSERT:TEXTLINK", Msg::WebLinkItem, 15},
    {"INSERT:IMAGE", Msg::ImageItem, 17},
    {"INSERT:TABLE", Msg::InsertTable, 32},
    {"LAYOUT", Msg::LayoutMenu, -1},
    {"LAYOUT:FORECOLOR", Msg::TextColour, 33},
    {"LAYOUT:BACKCOLOR", Msg::BackgroundColour, 34},
    {"LAYOUT:BACKIMAGE", Msg::BackgroundImage, 35},
    {"LAYOUT:BACKSOUND", Msg::BackgroundSoundItem, 38},
    {"COMMAND", Msg::CommandsMenu, -1},
    {"COMMAND:PAGINATE", Msg::LayOutPagesItem, 1},
    {"COMMAND:HTML", Msg::GenerateHtml, 2},
    {"COMMAND:HTML2", Msg::PublishQuotationItem, 27},
    {"COMMAND:CHECK", CheckUiEntry::Caption, -1},
    {"COMMAND:CONNECT", Msg::FtpUpload, 5},
    {"TOOLS", Msg::ToolsMenu, -1},
    {"TOOLS:EDITCONFIG", Msg::EditLanguageFile, 28},
    {"TOOLS:CHANGESKIN", Msg::ChangeSkin, 31},
    {"LANG", Msg::LanguageMenu, 42},
    {"HELPM", Msg::HelpAlt, -1},
    {"HELPM:HELP", Msg::HelpAlt, 18},
    {"HELPM:ABOUT", Msg::AboutKovraPage, 29},
};

// Not a table entry: BarEntries answers this key with the seven top menus.
const QString MenuBarKey = QStringLiteral("STANDARD0");
// "LANG" is a table entry (picture 42) and also the prefix of every language key. Its key has no
// "TOOLS:" prefix, so BarEntries appends it to the Tools list by hand.
const QString LanguageBarKey = QStringLiteral("LANG");

// ImageList1 counts pictures from 1, so imageIndex 0 asks for picture 1. The icon holds a 16 and a
// 32 pixel copy so a scaled display can take the sharper one. The -1 of the menu headers gives an
// empty icon.
QIcon Picture(int imageIndex)
{
    if (imageIndex < 0)
        return {};
    QIcon icon;
    for (int size : {CommandBar::PictureSize, 2 * CommandBar::PictureSize})
        icon.addPixmap(Pictures::ImageList1(imageIndex + 1, size));
    return icon;
}

} // namespace

std::span<const CommandBar::Key> CommandBar::Keys()
{
    return KeyTable;
}

// Exact, case-sensitive search of the table. The returned pointer points into the static table.
// Language keys such as "LANG:EN" give nullptr.
const CommandBar::Key* CommandBar::FindKey(const QString& key)
{
    for (const Key& entry : KeyTable)
        if (key == QLatin1String(entry.key))
            return &entry;
    return nullptr;
}

// Any other bar gets every table key beginning with its key and ':', in table order. For example,
// "EDIT" gives the seven keys from EDIT:BOLD to EDIT:PRE. "LANG" and unknown bars give an empty
// list.
QStringList CommandBar::BarEntries(const QString& barKey)
{
    if (barKey == MenuBarKey)
        return {QStringLiteral("FILE"),   QStringLiteral("EDIT"),    QStringLiteral("INSERT"),
                QStringLiteral("LAYOUT"), QStringLiteral("COMMAND"), QStringLiteral("TOOLS"),
                QStringLiteral("HELPM")};
    QStringList entries;
    const QString prefix = barKey + QLatin1Char(':');
    for (const Key& entry : KeyTable)
        if (QLatin1String(entry.key).startsWith(prefix))
            entries.append(QLatin1String(entry.key));
    if (barKey == QLatin1String("TOOLS"))
        entries.append(LanguageBarKey);
    return entries;
}

// Upper case makes "en" and "EN" the same key, matching FindLanguages, which drops codes that
// differ only in case.
QString CommandBar::LanguageKey(const QString& code)
{
    return LanguageBarKey + QLatin1Char(':') + code.toUpper();
}

CommandBar::CommandBar(frmMain& window, QWidget* parent) : QMenuBar(parent), m_window(window)
{
    setObjectName(QStringLiteral("cmdMenu_0"));
    // Keeps the bar inside the window instead of handing it to a platform-wide menu bar.
    setNativeMenuBar(false);
}

QAction* CommandBar::AddButton(QMenu* bar, const QString& key)
{
    const Key* entry = FindKey(key);
    // A key missing from the table gets no picture. The empty text is filled in by GO_LangMenu.
    QAction* button = bar->addAction(Picture(entry ? entry->imageIndex : -1), QString());
    button->setObjectName(key);
    button->setData(key);
    // The entry shows the window's key for its command; the key itself belongs to the window.
    if (const CommandInfo* info = FindByCommandKey(key)) {
        button->setShortcut(ShortcutOf(*info));
        // WidgetShortcut restricts the shortcut to when the menu holding the action has focus. The
        // same key pressed in the window therefore does not also trigger this action.
        button->setShortcutContext(Qt::WidgetShortcut);
    }
    m_buttons.insert(key, button);
    connect(button, &QAction::triggered, this, [this, key] { ItemClicked(key); });
    return button;
}

void CommandBar::Build(SharedState& state)
{
    // Each top menu's own action is also stored in m_buttons, so GO_LangMenu can caption it like
    // any entry.
    for (const QString& top : BarEntries(MenuBarKey)) {
        QMenu* bar = addMenu(QString());
        bar->setObjectName(top);
        bar->menuAction()->setObjectName(top);
        m_bars.insert(top, bar);
        m_buttons.insert(top, bar->menuAction());
        for (const QString& key : BarEntries(top)) {
            // "LANG" becomes the sub-menu built below, not a button.
            if (key == LanguageBarKey)
                continue;
            AddButton(bar, key);
        }
    }

    // The language sub-menu, last in the Tools menu.
    QMenu* languages = m_bars.value(QStringLiteral("TOOLS"))->addMenu(QStringLiteral("Languages"));
    // The placeholder "Languages" is replaced by GO_LangMenu, because "LANG" is a table entry and
    // its menu action is stored under that key.
    languages->setObjectName(LanguageBarKey);
    // Relies on "LANG" being in the table; FindKey's result is not checked.
    languages->setIcon(Picture(FindKey(LanguageBarKey)->imageIndex));
    languages->menuAction()->setObjectName(LanguageBarKey);
    m_bars.insert(LanguageBarKey, languages);
    m_buttons.insert(LanguageBarKey, languages->menuAction());

    // Clearing every slot first leaves no codes from a longer earlier list. Codes are stored from
    // index 1, so index 0 stays empty, and languageCount says how many slots are used.
    state.languageList.fill(QString());
    const QList<LanguageItem> found = FindLanguages(state.programFolder);
    state.languageCount = static_cast<int>(found.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        const LanguageItem& language = found.at(i);
        state.languageList[static_cast<size_t>(i + 1)] = language.code;
        const QString key = LanguageKey(language.code);
        QIcon flag;
        for (int size : {PictureSize, 2 * PictureSize})
            flag.addPixmap(Pictures::ImageList1(Pictures::FlagImage(language.code), size));
        // Language entries keep this caption; GO_LangMenu never touches them because their keys
        // are not in the table.
        QAction* item = languages->addAction(flag, MenuCaption(ProperCase(language.code)));
        item->setObjectName(key);
        item->setData(language.code);
        item->setStatusTip(language.fileName);
        m_buttons.insert(key, item);
        // Copied, so the lambda holds its own code for as long as the action lives.
        const QString code = language.code;
        connect(item, &QAction::triggered, this, [this, code] { LanguageClicked(code); });
    }
}

// Every table key that has an action gets its caption. The top menus are then captioned a second
// time, and this second text, with its Alt letter, is the one that stays.
void CommandBar::GO_LangMenu(const MessageTable& messages)
{
    for (const Key& entry : KeyTable)
        if (QAction* button = m_buttons.value(QLatin1String(entry.key)))
            button->setText(MenuCaption(messages.at(entry.captionEntry)));
    // Each menu of the bar gets a letter of its caption in this language: Alt with it opens
    // the menu.
    const QStringList menus = BarEntries(MenuBarKey);
    QStringList captions;
    for (const QString& key : menus)
        captions.append(messages.at(FindKey(key)->captionEntry));
    // The marked captions are read by index, in the same order as menus.
    const QStringList marked = WithMnemonics(captions);
    for (qsizetype i = 0; i < menus.size(); ++i)
        if (QAction* menu = m_buttons.value(menus.at(i)))
            menu->setText(marked.at(i));
}

QAction* CommandBar::Button(const QString& key) const
{
    return m_buttons.value(key);
}

QMenu* CommandBar::Bar(const QString& barKey) const
{
    return m_bars.value(barKey);
}

// Both highlights are cleared before the lookup, so a key without a command still clears them.
void CommandBar::ItemClicked(const QString& key)
{
    m_window.bars().GO_ResetBack1();
    m_window.bars().GO_ResetBack2();
    const CommandInfo* info = FindByCommandKey(key);
    if (!info)
        return;
    m_window.commands().Run([this, &key, info](Dispatcher& dispatcher) {
        // Exit leaves the status field as the exit sequence sets it.
        if (info->kind == CommandKind::Exit) {
            m_window.ExitAfterAsking(dispatcher); // the exit sequence runs when it closes
            return;
        }
        // Count taken before dispatch. If it is 2 here and 3 afterwards, a hand-off failed, and
        // the status text naming it is kept.
        const int failedHandOffs = m_window.state().failedHandOffs;
        if (info->kind == CommandKind::Option)
            dispatcher.DispatchOption(info->id);
        else
            dispatcher.DispatchCommand(info->id);

        // This menu speaks for itself in the status field, whatever the command wrote there,
        // except where the user must learn what did not happen: the Open command says "opened"
        // only when a document was opened, the lay-out command says "laid out" when it did the
        // work and explains otherwise, and a browser, folder or program that could not be opened
        // stays named.
        if (key != QLatin1String("FILE:OPEN") && key != QLatin1String("COMMAND:PAGINATE") &&
            m_window.state().failedHandOffs == failedHandOffs)
            m_window.view().SetStatusText(StatusField::Progress, QString());
    });
}

// The file is checked before anything is recorded, so a failed check leaves the language code and
// the settings untouched.
void CommandBar::LanguageClicked(const QString& code)
{
    m_window.bars().GO_ResetBack1();
    m_window.bars().GO_ResetBack2();
    m_window.commands().Run([this, &code](Dispatcher& dispatcher) {
        SharedState& state = m_window.state();
        View& view = m_window.view();
        const QString path = LanguageFilePath(state.programFolder, code);
        if (const std::optional<LanguageLoadResult> problem = CheckLanguageFile(path)) {
            // Recording a language whose file has gone or cannot serve would spoil the next
            // start; the current language stays.
            view.Beep();
            view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                             LanguageProblemMessage(state, *problem));
            return;
        }
        // The code is set before WriteSettings and the reload, so both use the new language.
        state.languageCode = code;
        WriteSettings(state, view);
        dispatcher.DispatchOption(OptionId::ReloadLanguage);
        view.SetStatusText(StatusField::Progress, QString());
    });
}

} // namespace kovra
