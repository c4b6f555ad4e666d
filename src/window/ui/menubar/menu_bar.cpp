#include "ui/menubar/menu_bar.h"

#include "commands/command_registry.h"
#include "commands/dispatcher.h"
#include "commands/markup_commands.h"
#include "core/shared_state.h"
#include "editing/markup.h"
#include "platform/program_folder.h"
#include "ui/main_window.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace kovra {

namespace {

using W = MenuBar::Work;

constexpr MenuBar::Entry MenuTree[] = {
    {"mnuFileTOP", " File", 51, W::OpensMenu},
    {"mnuOpen", "Open", 12, W::OpenDocument},
    {"mnuProject", "Open Project", 3, W::Registry},
    {"mnuSave", "Save As..", 2, W::Registry},
    {"mnuReload", "Reload", 66, W::Command, CommandId::Reload},
    {"mnuExit", "Exit", 53, W::Registry},
    {"mnuEdit", "Edit", 81, W::OpensMenu},
    {"mnuBold", "Bold", 82, W::Registry},
    {"mnuItalic", "Italic", 83, W::Registry},
    {"mnuleft", "Left", 95, W::Command, CommandId::AlignLeft},
    {"mnuCenter", "Center", 96, W::Center},
    {"mnuJustify", "Justify", 97, W::Command, CommandId::Justify},
    {"mnuRight", "Right", 98, W::Command, CommandId::AlignRight},
    {"mnuPre", "Preformatted", 106, W::Registry},
    {"mnuInsert", "Insert", 69, W::OpensMenu},
    {"mnuSpace", "Space", 92, W::Registry},
    {"mnuBreak", "Break", 91, W::Registry},
    {"mnuLine", "Horizzontal", 105, W::Registry},
    {"mnuImage", "Image", -1, W::Registry},
    {"mnuTextmail", "Text Mail", 86, W::MailLink},
    {"mnuTextLink", "Text Link", 87, W::WebLink},
    {"mnuTable", "Table", -1, W::Registry},
    {"mnuLayout", "Layout", -1, W::OpensMenu},
    {"mnuForeCol", "Forecolor", 34, W::Registry},
    {"mnuBackCol", "Background Col", 28, W::Registry},
    {"mnuBackImage", "Backgroung Imge", 26, W::Registry},
    {"mnuSound", "Sound", 104, W::Registry},
    {"mnuCommands", "Commands", 99, W::OpensMenu},
    {"mnuLaying", "Laying out", 55, W::Registry},
    {"mnuHTML", "Generate HTML", 14, W::Registry},
    {"mnuHTML2", "HTML2", 15, W::Registry},
    {"mnuUpload", "Upload", 108, W::Registry},
    {"mnuWindow", "Window", -1, W::OpensMenu},
    {"mnuNormal", "Normal", 8, W::WindowNormal},
    {"mnuMinimize", "Minimize", 9, W::WindowMinimized},
    {"mnuMaximize", "Maximize", 10, W::WindowMaximized},
    {"mnuTools", "Tools", 139, W::OpensMenu},
    {"mnuConfig", "Config", 112, W::Configuration},
    {"mnuSkin", "Skin", 121, W::Registry},
    {"mnuA", "About...", 63, W::OpensMenu},
    {"mnuAbout", "About Me", 64, W::Registry},
    {"mnuHelp", "Help", 65, W::Registry},
};

} // namespace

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
        }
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
    for (const Entry& entry : MenuTree)
        if (entry.captionEntry >= 0)
            m_actions.value(QLatin1String(entry.name))
                ->setText(MenuCaption(messages.at(entry.captionEntry)));
}

void MenuBar::Choose(const Entry& entry)
{
    if (m_window.HasShutDown())
        return;
    Dispatcher& dispatcher = m_window.dispatcher();
    SharedState& state = m_window.state();
    View& view = m_window;
    switch (entry.work) {
    case Work::OpensMenu:
        break;
    case Work::Registry: {
        const CommandInfo* info = FindByMenuItem(QLatin1String(entry.name));
        if (!info)
            break;
        if (info->kind == CommandKind::Exit)
            m_window.close(); // the exit sequence runs when the window closes
        else if (info->kind == CommandKind::Option)
            dispatcher.DispatchOption(info->id);
        else
            dispatcher.DispatchCommand(info->id);
        break;
    }
    case Work::OpenDocument:
        dispatcher.DispatchCommand(CommandId::Open);
        view.SetStatusText(0, state.messages.at(37));
        break;
    case Work::Command:
        dispatcher.DispatchCommand(entry.commandId);
        break;
    case Work::Center:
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
    const QString path = InProgramFolder(m_window.state().programFolder, ConfigurationFileName());
    if (QFileInfo(path).isFile() && m_window.OpenWithDesktop(path))
        return;
    m_window.ShowMessage(MessageIcon::Error, QStringLiteral("KovraPage"),
                         QStringLiteral("The configuration text could not be opened: ") +
                             QDir::toNativeSeparators(path));
}

} // namespace kovra
