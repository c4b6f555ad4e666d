#pragma once

#include <QHash>
#include <QMenuBar>
#include <QStringList>
#include <span>

class QMenu;

namespace kovra {

class frmMain;
class MessageTable;
struct SharedState;

// KovraPage_1's menu with pictures: drop-down menus whose entries are keyed ("FILE:OPEN"), show
// the pictures of the bar buttons and run their commands through the window's command gate (the
// command registry turns a key into its CommandId or OptionId), and a language sub-menu built
// from the language files that switches every text of the window at once.
class CommandBar : public QMenuBar
{
    Q_OBJECT

public:
    struct Key
    {
        const char* key;
        int captionEntry; // MessageTable entry of the caption
        int imageIndex;   // 0-based picture of ImageList1, -1 for none
    };
    // Every fixed key, in menu order.
    static std::span<const Key> Keys();
    static const Key* FindKey(const QString& key);
    // The fixed entries of a bar ("STANDARD0" is the menu bar itself), in order. The language
    // bar "LANG" is filled at start from the language files.
    static QStringList BarEntries(const QString& barKey);

    // Picture size of the entries, in pixels.
    static constexpr int PictureSize = 16;

    CommandBar(frmMain& window, QWidget* parent);

    // Builds the menus and the language sub-menu; fills the state's language list.
    void Build(SharedState& state);
    // Captions of the fixed keys from the MessageTable; the language entries keep theirs.
    void GO_LangMenu(const MessageTable& messages);

    QAction* Button(const QString& key) const;
    QMenu* Bar(const QString& barKey) const;

    // The language key of a code: "LANG:" and the code in capitals.
    static QString LanguageKey(const QString& code);

private:
    QAction* AddButton(QMenu* bar, const QString& key);
    void ItemClicked(const QString& key);
    void LanguageClicked(const QString& code);

    frmMain& m_window;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, QMenu*> m_bars;
};

} // namespace kovra
