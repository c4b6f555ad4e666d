#pragma once

#include <QHash>
#include <QMenuBar>
#include <span>

namespace kovra {

class Dispatcher;
class frmMain;
class MessageTable;

// KovraPage_3's classic menu bar. Menus and items carry their design names as object names
// (mnuFileTOP, mnuOpen, ...) and are built with their design captions; GO_LangMenu puts the
// MessageTable texts in place. Every item does its work through the window's command gate;
// items that stand for a tool-bar or option-bar command are looked up in the command registry
// by the item's name.
class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    // What choosing an entry does.
    enum class Work {
        OpensMenu,    // a menu of the bar
        Registry,     // the command or option the registry gives for the item's name
        OpenDocument, // the Open command; the status field then says the document was opened
        Command,      // the CommandId given in the row
        Center,       // "<center>" and "</center>" around the selection
        MailLink,     // a mail link, its address asked for in an input box
        WebLink,      // a web link, likewise
        WindowNormal, // window states
        WindowMinimized,
        WindowMaximized,
        Configuration, // the configuration text in the desktop's text editor
    };

    struct Entry
    {
        const char* name;
        const char* designCaption;
        int captionEntry; // MessageTable entry, -1: keeps its design caption in every language
        Work work;
        int commandId = -1; // for Work::Command
    };

    // The whole tree in order: each menu followed by its items.
    static std::span<const Entry> Tree();

    // The name of the configuration text in the program folder.
    static QString ConfigurationFileName();

    explicit MenuBar(frmMain& window);

    // Captions from the MessageTable for every entry that has one; the menus' captions get a
    // keyboard letter each.
    void GO_LangMenu(const MessageTable& messages);

    // The action of a menu or an item, by its design name.
    QAction* Item(const QString& name) const;

private:
    void Choose(const Entry& entry);
    void Do(const Entry& entry, Dispatcher& dispatcher);
    void OpenConfiguration();

    frmMain& m_window;
    QHash<QString, QAction*> m_actions;
};

// Item captions are shown as written: an ampersand is not taken as a keyboard marker. (The
// menus of the bar get a keyboard letter each, WithMnemonics.)
QString MenuCaption(const QString& text);

} // namespace kovra
