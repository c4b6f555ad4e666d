/*
 * Builds the main window's menu bar from MenuTree, with each OpensMenu row starting a menu and the
 * rows after it becoming that menu's items. Every action is stored by its design name, and items
 * get the shortcut of the registry command they stand for. Choosing an item goes through Choose to
 * the window's command gate and then to Do, which switches on the row's Work. GO_LangMenu later
 * replaces the captions from the MessageTable, giving the menus keyboard letters.
 */
#include "ui/menubar/menu_bar.h"
#include "core/message_entries.h"
#include "core/message_texts.h"

#include "commands/command_gate.h"
#include "commands/command_registry.h"
#include "commands/hand_offs.h"
#include "commands/markup_commands.h"
#include "core/shared_state.h"
#include "editing/markup.h"
#include "platform/program_folder.h"
#include "ui/main_window.h"
#include "ui/window_keys.h"

#include <QFileInfo>
#include <QMenu>

namespace kovra {

namespace {

using W = MenuBar::Work;

// The first row must be a menu, since items are added to the last menu opened. The table is
// static, so the entry references captured by the item slots stay valid. A caption entry of -1
// keeps the design caption in every language.
constexpr MenuBar::Entry MenuTree[] = {
    {"mnuFileTOP", " File", Msg::FileMenu, W::OpensMenu},
    {"mnuOpen", "Open", Msg::OpenDocument, W::OpenDocument},
    {"mnuProject", "Open Project", Msg::OpenProjectCaption, W::Registry},
    {"mnuSave", "Save As..", Msg::SaveProjectAs, W::Registry},
    {"mnuReload", "Reload", Msg::Reload, W::Command, CommandId::Reload},
    {"mnuExit", "Exit", Msg::Exit, W::Registry},
    {"mnuEdit", "Edit", Msg::EditMenu, W::OpensMenu},
    {"mnuBold", "Bold", Msg::BoldItem, W::Registry},
    {"mnuItalic", "Italic", Msg::ItalicItem, W::Registry},
    {"mnuleft", "Left", Msg::AlignLeft, W::Command, CommandId::AlignLeft},
    {"mnuCenter", "Center", Msg::Center, W::Center},
    {"mnuJustify", "Justify", Msg::Justify, W::Command, CommandId::Justify},
    {"mnuRight", "Right", Msg::AlignRight, W::Command, CommandId::AlignRight},
    {"mnuPre", "Preformatted", Msg::PreformattedText, W::Registry},
    {"mnuInsert", "Insert", Msg::InsertMenu, W::OpensMenu},
    {"mnuSpace", "Space", Msg::HardSpace, W::Registry},
    {"mnuBreak", "Break", Msg::LineBreak, W::Registry},
    {"mnuLine", "Horizzontal", Msg::HorizontalLine, W::Registry},
    {"mnuImage", "Image", -1, W::Registry},
    {"mnuTextmail", "Text Mail", Msg::MailLinkItem, W::MailLink},
    {"mnuTextLink", "Text Link", Msg::WebLinkItem, W::WebLink},
    {"mnuTable", "Table", -1, W::Registry},
    {"mnuLayout", "Layout", -1, W::OpensMenu},
    {"mnuForeCol", "Forecolor", Msg::TextColour, W::Registry},
    {"mnuBackCol", "Background Col", Msg::BackgroundColour, W::Registry},
    {"mnuBackImage", "Backgroung Imge", Msg::BackgroundImage, W::Registry},
    {"mnuSound", "Sound", Msg::BackgroundSound, W::Registry},
    {"mnuCommands", "Commands", Msg::CommandsMenu, W::OpensMenu},
    {"mnuLaying", "Laying out", Msg::LayOutPagesItem, W::Registry},
    {"mnuHTML", "Generate HTML", Msg::GenerateHtml, W::Registry},
    {"mnuHTML2", "HTML2", Msg::GenerateHtmlQuotation, W::Registry},
    {"mnuCheck", "Check", CheckUiEntry::Caption, W::Registry},
    {"mnuUpload", "Upload", Msg::FtpUpload, W::Registry},
    {"mnuWindow", "Window", -1, W::OpensMenu},
    {"mnuNormal", "Normal", Msg::WindowNormal, W::WindowNormal},
    {"mnuMinimize", "Minimize", Msg::WindowMinimize, W::WindowMinimized},
    {"mnuMaximize", "Maximize", Msg::WindowMaximize, W::WindowMaximized},
    {"mnuTools", "Tools", Msg::ToolsMenu, W::OpensMenu},
    {"mnuConfig", "Config", Msg::EditLanguageFile, W::Configuration},
    {"mnuSkin", "Skin", Msg::ChangeSkin, W::Registry},
    {"mnuA", "About...", Msg::About, W::OpensMenu},
    {"mnuAbout", "About Me", Msg::AboutKovraPage, W::Registry},
    {"mnuHelp", "Help", Msg::HelpAlt, W::Registry},
};

} // namespace

// Doubling each ampersand shows it literally: "R&D" becomes "R&&D", which Qt draws as R&D with no
// keyboard letter.
QString MenuCaption(const QString& text)
{
    QString caption = text;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

std::span<const MenuBar::Entry> MenuBar::Tree()
{
    return MenuTree;
}

QString MenuBar::ConfigurationFileName()
{
    return QStringLiteral("kovrapage.msg");
}

MenuBar::MenuBar(frmMain& window) : QMenuBar(&window), m_window(window)
{
    setObjectName(QStringLiteral("menuBar"));
    setNativeMenuBar(false);
    // The menu that items are currently being added to.
    QMenu* menu = nullptr;
    for (const Entry& entry : MenuTree) {
        const QString name = QLatin1String(entry.name);
        const QString caption = MenuCaption(QLatin1String(entry.designCaption));
        QAction* action = nullptr;
        if (entry.work == Work::OpensMenu) {
            menu = addMenu(caption);
            menu->setObjectName(name);
            action = menu->menuAction();
        } else {
            action = menu->addAction(caption);
            connect(action, &QAction::triggered, this, [this, &entry] { Choose(entry); });
            // The item shows the window's key for its command; the key itself belongs to the
            // window, so here it only works while the menu has the focus.
            const CommandInfo* info = entry.work == Work::Command    ? FindCommand(entry.commandId)
                                      : entry.work == Work::Registry ? FindByMenuItem(name)
                                      : entry.work == Work::OpenDocument
                                          ? FindCommand(CommandId::Open)
                                          : nullptr;
            if (info) {
                action->setShortcut(ShortcutOf(*info));
                action->setShortcutContext(Qt::WidgetShortcut);
            }
        }
        // Menus are stored under their names too, so Item finds menus as well as items.
        action->setObjectName(name);
        m_actions.insert(name, action);
    }
}

QAction* MenuBar::Item(const QString& name) const
{
    return m_actions.value(name);
}

void MenuBar::GO_LangMenu(const MessageTable& messages)
{
    // Menu captions are gathered into one list so WithMnemonics marks them together. Its result is
    // read by the same index as menuNames.
    QStringList menuNames, menuCaptions;
    for (const Entry& entry : MenuTree) {
        // A menu with -1, such as mnuLayout, still gets its design caption with a keyboard letter.
        // An item with -1 is left as built.
        const QString caption = entry.captionEntry >= 0 ? messages.at(entry.captionEntry)
                                                        : QLatin1String(entry.designCaption);
        if (entry.work == Work::OpensMenu) {
            menuNames.append(QLatin1String(entry.name));
            menuCaptions.append(caption);
        } else if (entry.captionEntry >= 0) {
            // Only item captions pass through MenuCaption. The menus' ampersands from
            // WithMnemonics must stay markers.
            m_actions.value(QLatin1String(entry.name))->setText(MenuCaption(caption));
        }
    }
    // Each menu gets a letter of its caption in this language: Alt with it opens the menu.
    const QStringList marked = WithMnemonics(menuCaptions);
    for (qsizetype i = 0; i < menuNames.size(); ++i)
        m_actions.value(menuNames.at(i))->setText(marked.at(i));
}

void MenuBar::Choose(const Entry& entry)
{
    // The entry is taken by reference from the static table, so it outlives the queued command.
    m_window.commands().Run([this, &entry](Dispatcher& dispatcher) { Do(entry, dispatcher); });
}

void MenuBar::Do(const Entry& entry, Dispatcher& dispatcher)
{
    SharedState& state = m_window.state();
    View& view = m_window.view();
    switch (entry.work) {
    case Work::OpensMenu:
        break;
    case Work::Registry: {
        const CommandInfo* info = FindByMenuItem(QLatin1String(entry.name));
        // An item name the registry does not know does nothing.
        if (!info)
            break;
        if (info->kind == CommandKind::Exit)
            m_window.ExitAfterAsking(dispatcher); // the exit sequence runs when it closes
        else if (info->kind == CommandKind::Option)
            dispatcher.DispatchOption(info->id);
        else
            dispatcher.DispatchCommand(info->id);
        break;
    }
    case Work::OpenDocument:
        // The command says "opened" when a document was opened, and only then.
        dispatcher.DispatchCommand(CommandId::Open);
        break;
    case Work::Command:
        dispatcher.DispatchCommand(entry.commandId);
        break;
    case Work::Center:
        // Wraps the selection directly, without a registry command.
        WrapSelection(view, QStringLiteral("<center>"), QStringLiteral("</center>"));
        break;
    case Work::MailLink:
        InsertMenuMailLink(state, view);
        break;
    case Work::WebLink:
        InsertMenuWebLink(state, view);
        break;
    case Work::WindowNormal:
        m_window.showNormal();
        break;
    case Work::WindowMinimized:
        m_window.showMinimized();
        break;
    case Work::WindowMaximized:
        m_window.showMaximized();
        break;
    case Work::Configuration:
        OpenConfiguration();
        break;
    }
}

void MenuBar::OpenConfiguration()
{
    SharedState& state = m_window.state();
    const QString path = InProgramFolder(state.programFolder, ConfigurationFileName());
    // A missing file is reported with the same entry that OpenOrSay uses when it fails to open.
    if (!QFileInfo(path).isFile()) {
        SayNotOpened(state, m_window.view(), path, KeptWorkEntry::EditorNotOpened);
        return;
    }
    OpenOrSay(state, m_window.view(), path, KeptWorkEntry::EditorNotOpened);
}

} // namespace kovra
