// What a screen reader is told about KovraPage_2's controls: names from the language file that
// follow a language switch, separators that are no buttons, the window's plain name. The
// accessibility smoke test checks the same over the real accessibility bus for all programs.

#include "core/ids.h"
#include "core/message_entries.h"
#include "ui/support/scripted_window.h"

#include <QAccessible>
#include <QLabel>

using namespace kovra;
using namespace kovra::test;

// Each test starts from fresh members: init builds the program folder, the shared state and
// KovraPage_2's window, and cleanup drops them again, so a language file rewritten by one test
// never reaches the next.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;

    // Looks the control up by object name and asks Qt's accessibility layer for the name a screen
    // reader would read. A missing control yields a text naming it, so the QCOMPARE failure shows
    // which name was absent instead of dereferencing null.
    QString NameOf(const QString& objectName) const
    {
        QWidget* widget = m_window->Find(objectName);
        if (!widget)
            return QStringLiteral("<no control %1>").arg(objectName);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void init()
    {
        // The folder comes first because its constructor sets KOVRAPAGE_HOME, which
        // StartKovraPage2 reads when it loads the language file and templates.
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<SharedState>();
        m_window = StartKovraPage2(*m_state);
        QVERIFY(m_window);
    }

    void cleanup()
    {
        // The window is released before the state it was built on, and the folder last, whose
        // destructor unsets KOVRAPAGE_HOME and removes the temporary directory.
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    void namesComeFromTheLanguageFile_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("entry");
        // Each row pairs an object name with a language entry number. With ProgramFolder's default
        // file, entry n reads "E" followed by n, so entry 12 is expected as "E12".
        QTest::newRow("editor: the document") << "txtBody" << int(AccessibleEntry::Document);
        QTest::newRow("title field without a caption") << "txtTitle" << int(Msg::HtmlTitle);
        QTest::newRow("page width: its caption") << "txtPageW" << int(Msg::PageWidth);
        QTest::newRow("bottom text: its caption") << "txtBot" << int(Msg::BottomText);
        QTest::newRow("table rows: its own caption") << "txtRows" << int(Msg::Rows);
        QTest::newRow("table columns: its own caption") << "txtCols" << int(Msg::Columns);
        QTest::newRow("check list: the frame's caption")
            << "checkList" << int(CheckUiEntry::Caption);
        QTest::newRow("tool button: its command's text") << "cmdImg_0" << int(Msg::OpenDocument);
        QTest::newRow("tool button beside a separator") << "cmdImg_17" << int(Msg::TipImage);
        QTest::newRow("option button: its command's text") << "cmdImg2_0" << int(Msg::TextColour);
    }
    void namesComeFromTheLanguageFile()
    {
        QFETCH(QString, control);
        QFETCH(int, entry);
        // Under the default language file the name carries the "E" prefix.
        QCOMPARE(NameOf(control), QStringLiteral("E%1").arg(entry));

        // A switch of language renames every control at once.
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("I"));
        // The "en" file was rewritten with prefix "I", and the reload option reads it again. The
        // same entry must then read "I" plus the entry number, with no restart of the window.
        m_window->commands().Option(OptionId::ReloadLanguage);
        QCOMPARE(NameOf(control), QStringLiteral("I%1").arg(entry));
    }

    void comboBoxesAreLabelledByTheirCaptions()
    {
        // On Linux a combo box is announced by the label it is labelled by.
        QCOMPARE(m_window->ui.lbAli->buddy(), m_window->ui.cboAlignment);
        // The table frame's labels are checked the same way: the alignment combo and the rows
        // field each have their caption as buddy.
        QCOMPARE(m_window->ui.frames.lbAlign->buddy(), m_window->ui.frames.cbTable);
        QCOMPARE(m_window->ui.frames.lbRow->buddy(), m_window->ui.frames.txtRows);
    }

    void slotsWithoutACommandAreNoButtons()
    {
        // Each slot number builds the object name cmdImg_<n>, the same scheme as the tool buttons
        // in the data rows above.
        for (int slot :
             {int(CommandId::Separator6), int(CommandId::Separator13), int(CommandId::Separator16),
              int(CommandId::Separator19), int(CommandId::Hidden30)}) {
            QWidget* widget = m_window->Find(QStringLiteral("cmdImg_%1").arg(slot));
            QVERIFY(widget);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            // The failure message names the widget, because all five slots are checked in one
            // loop.
            QVERIFY2(accessible->role() != QAccessible::Button, qPrintable(widget->objectName()));
            // Separator16 carries a tool tip, which must not describe it as a command.
            QCOMPARE(accessible->text(QAccessible::Description), QString());
            // With no focus, tabbing through the tool bar also passes over these slots.
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
        // Beyond "not a button", this slot must report the Separator role, while slot 0 next to it
        // stays a Button.
        QCOMPARE(QAccessible::queryAccessibleInterface(m_window->Find(QStringLiteral("cmdImg_6")))
                     ->role(),
                 QAccessible::Separator);
        QCOMPARE(QAccessible::queryAccessibleInterface(m_window->Find(QStringLiteral("cmdImg_0")))
                     ->role(),
                 QAccessible::Button);
    }

    void windowHasItsPlainName()
    {
        // The accessible name is the plain program name, not the letter-spaced text shown as the
        // window title.
        QCOMPARE(m_window->accessibleName(), QStringLiteral("KovraPage 2"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("K o v r a P a g e"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
