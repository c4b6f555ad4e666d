// The window never loses or silently changes the user's work, in all three programs: changed
// text and options are asked about before Open, Open Project, Reload and closing; where nobody
// can be asked they are kept as a recovery project and offered at the next start; a language
// switch keeps the title the user or the document set; every command is one undo step and a
// loaded document starts a fresh history; Reload reads the project file that was opened.

#include "commands/command_registry.h"
#include "commands/unsaved_work.h"
#include "core/message_entries.h"
#include "ui/commandbar/command_bar.h"
#include "ui/menubar/menu_bar.h"
#include "ui/support/scripted_window.h"
#include "ui/variant_kovrapage1.h"
#include "ui/variant_kovrapage3.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

using namespace kovra;
using namespace kovra::test;

namespace {

// Values are indexes of the question's buttons and are queued into choiceAnswers. BoxClosed is
// never queued, so the window finds no answer and acts as if the question box was closed. The rows
// below expect that to stop Open, Reload and closing like Cancel, but to open the work when
// recovered work is offered.
enum Answer { SaveIt = 0, DiscardIt = 1, CancelIt = 2, BoxClosed = -1 };

// Both texts end in CRLF and are compared exactly with the editor's text after loading, so the
// editor must keep line endings as they were read.
const QString SavedText = QStringLiteral("Saved text\r\n");
const QString OtherText = QStringLiteral("Other text\r\n");

// A hidden widget fails the check with its object name. That way a button missing from a variant's
// layout is reported by name, not by a later comparison. The click lands in the widget's centre.
void Click(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() / 2, widget->height() / 2));
}

// Only 1 and 3 select their own variants. Any other number, including Start's default of 2, gives
// KovraPage2Variant.
std::unique_ptr<WindowVariant> MakeVariant(int number)
{
    if (number == 1)
        return std::make_unique<KovraPage1Variant>();
    if (number == 3)
        return std::make_unique<KovraPage3Variant>();
    return std::make_unique<KovraPage2Variant>();
}

} // namespace

// Each test gets a fresh ProgramFolder from init(). Start() then builds a window over a new
// SharedState in that folder. Calling Start() twice in one test stands for a later run of the
// program over the same folder, which is how recovery and reopening are checked.
class TestWindowKeepsWork : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The window, WorkChanged and RecoveryProjectPath all work on this state. It is therefore
    // replaced only after the window that refers to it has been reset, and cleanup() resets them
    // in that order.
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;

    // The old window is destroyed before m_state is replaced, because StartWindow was given a
    // reference to the old state.
    void Start(int variant = 2)
    {
        m_window.reset();
        m_state = std::make_unique<SharedState>();
        m_window = StartWindow(*m_state, MakeVariant(variant));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The editor widget that takes the typed keys and the Ctrl+Z of Undo().
    QPlainTextEdit* Body() const { return m_window->ui.txtBody; }
    QString Text() const { return m_window->view().EditorText(); }
    // Types at the start of the editor, as the user would.
    void Type(const QString& text)
    {
        // Focus comes first so the key clicks go to the editor. Moving to the start puts typed
        // words before what is there: "typed " before "Saved text\r\n" gives "typed Saved
        // text\r\n".
        Body()->setFocus();
        Body()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(Body(), text);
    }
    // Undo goes through the editor's shortcut, as a user's would, not through a command of the
    // registry.
    void Undo() { QTest::keyClick(Body(), Qt::Key_Z, Qt::ControlModifier); }
    // Saves the editor's text as the project Saved.prj through the Save command.
    QString SaveProjectAs(const QString& name)
    {
        // The path is queued as the answer of the next save dialog, so SaveProject writes to the
        // project named by name without a real dialog. The returned path lets a test open the same
        // project again later. The command's result is not checked here.
        const QString path = m_folder->Path(name);
        m_window->saveFileAnswers.enqueue(path);
        m_window->commands().Command(CommandId::SaveProject);
        return path;
    }
    // Runs a menu item of KovraPage_3 or a command-bar entry of KovraPage_1.
    void Choose(const QString& item)
    {
        // For KovraPage2Variant neither cast matches, so action stays null and the check below
        // fails with the item's name.
        QAction* action = nullptr;
        if (auto* three = dynamic_cast<KovraPage3Variant*>(&m_window->variant()))
            action = three->menu->Item(item);
        else if (auto* one = dynamic_cast<KovraPage1Variant*>(&m_window->variant()))
            action = one->cmdMenu->Button(item);
        QVERIFY2(action, qPrintable(item));
        // trigger() runs the action's handler directly, without opening the menu or command bar.
        action->trigger();
    }

private Q_SLOTS:
    // Runs once before all tests, so every window finds its icons.
    void initTestCase() { Pictures::EnsureIconTheme(); }
    void init()
    {
        // A new folder per test keeps projects and recovery files of one test from reaching the
        // next.
        m_folder = std::make_unique<ProgramFolder>();
        // The question's texts lie after the programs' messages in the language file.
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("E"),
                                ProgramFolder::AllEntries);
        // other.txt is the document every Open in these tests reads.
        m_folder->WriteFile(QStringLiteral("other.txt"), OtherText);
    }
    void cleanup()
    {
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    // One row per way of replacing or ending the work. Rows with nothing changed queue no answer,
    // so any question asked would show up in the count check.
    void questionBeforeWorkIsReplaced_data()
    {
        QTest::addColumn<QString>("action");  // open, project, reload, close
        QTest::addColumn<QString>("changed"); // "", text, option
        QTest::addColumn<int>("answer");      // an Answer
        QTest::addColumn<QString>("saveAs");  // the save dialog's answer; "" cancels it
        QTest::addColumn<bool>("goesOn");
        // Every row passes through this lambda, so the three strings are turned into QString the
        // same way.
        auto row = [](const char* name, const char* action, const char* changed, int answer,
                      const char* saveAs, bool goesOn) {
            QTest::newRow(name) << QString::fromLatin1(action) << QString::fromLatin1(changed)
                                << answer << QString::fromLatin1(saveAs) << goesOn;
        };
        row("open, nothing changed: nothing asked", "open", "", BoxClosed, "", true);
        row("open, text changed, cancel", "open", "text", CancelIt, "", false);
        row("open, text changed, box closed", "open", "text", BoxClosed, "", false);
        row("open, text changed, discard", "open", "text", DiscardIt, "", true);
        // A Save answer with a file name goes on after writing the project. The next row shows
        // that a cancelled save dialog stops the action just as Cancel does.
        row("open project, text changed, save", "project", "text", SaveIt, "Kept.prj", true);
        row("open project, save cancelled", "project", "text", SaveIt, "", false);
        row("open project, an option changed, cancel", "project", "option", CancelIt, "", false);
        row("reload, nothing changed: nothing asked", "reload", "", BoxClosed, "", true);
        row("reload, text changed, cancel", "reload", "text", CancelIt, "", false);
        row("reload, text changed, discard", "reload", "text", DiscardIt, "", true);
        row("close box, nothing changed: nothing asked", "close", "", BoxClosed, "", true);
        // A changed option alone, with the text untouched, still counts as changed work.
        row("close box, an option changed, discard", "close", "option", DiscardIt, "", true);
        row("close box, text changed, cancel", "close", "text", CancelIt, "", false);
        row("close box, text changed, save", "close", "text", SaveIt, "Kept.prj", true);
        row("close box, save cancelled", "close", "text", SaveIt, "", false);
    }
    void questionBeforeWorkIsReplaced()
    {
        QFETCH(QString, action);
        QFETCH(QString, changed);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, goesOn);
        // The work is saved first so that it starts unchanged. Only the typed words or the Lines
        // option (set to 25) then make it changed.
        Start();
        m_window->view().SetEditorText(SavedText);
        const QString saved = SaveProjectAs(QStringLiteral("Saved.prj"));
        if (changed == QLatin1String("text"))
            Type(QStringLiteral("typed "));
        else if (changed == QLatin1String("option"))
            m_window->ui.txtLines->setText(QStringLiteral("25"));
        // before holds the changed text, for example "typed Saved text\r\n". This is what must
        // stay when the action is stopped, and what a Save must write.
        const QString before = Text();

        // Answers are queued before the click, because the question is asked while the click is
        // handled.
        if (answer != BoxClosed)
            m_window->choiceAnswers.enqueue(answer);
        if (!saveAs.isEmpty())
            m_window->saveFileAnswers.enqueue(m_folder->Path(saveAs));
        // Open Project and Reload both read Saved.prj back, so only Open of other.txt yields a
        // different text.
        QString expected = SavedText;
        if (action == QLatin1String("open")) {
            m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("other.txt")));
            Click(m_window->Find(QStringLiteral("cmdImg_0")));
            expected = OtherText;
        } else if (action == QLatin1String("project")) {
            m_window->openFileAnswers.enqueue(saved);
            Click(m_window->Find(QStringLiteral("cmdImg_24")));
        } else if (action == QLatin1String("reload")) {
            Click(m_window->Find(QStringLiteral("cmdImg_7")));
        } else {
            // Closes the window as its close box does, so the close handler decides whether to
            // ask.
            m_window->close();
        }

        // Exactly one question when work changed, and none otherwise.
        QCOMPARE(m_window->questions.size(), changed.isEmpty() ? 0 : 1);
        if (!changed.isEmpty()) {
            // The language file was written with the prefix E, so each entry shows as E followed
            // by its number. The question text must be the UnsavedEntry::Question entry. The
            // buttons must come in the order of Answer, with the Discard entry in the middle at
            // index 1.
            QCOMPARE(m_window->questions.at(0).first,
                     QStringLiteral("E%1").arg(UnsavedEntry::Question));
            QCOMPARE(m_window->questions.at(0).second,
                     (QStringList{QStringLiteral("E19"),
                                  QStringLiteral("E%1").arg(UnsavedEntry::Discard),
                                  QStringLiteral("E50")}));
        }
        // For closing, going on means the window shut down and was hidden; stopping keeps it
        // visible.
        if (action == QLatin1String("close")) {
            QCOMPARE(m_window->HasShutDown(), goesOn);
            QCOMPARE(m_window->isVisible(), !goesOn);
        } else {
            // A stopped action leaves the changed text, typed words included. One that goes on
            // shows the loaded text.
            QCOMPARE(Text(), goesOn ? expected : before);
        }
        // A completed Save writes the changed text as UTF-8 bytes and an options file Kept.opt
        // beside Kept.prj, under the same base name.
        if (!saveAs.isEmpty()) {
            QCOMPARE(m_folder->ReadFile(saveAs), before.toUtf8());
            QVERIFY(QFile::exists(m_folder->Path(QStringLiteral("Kept.opt"))));
        }
    }

    // Exit items of KovraPage_3 and KovraPage_1 must ask the same question as the close box.
    void exitItemsAsk_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("answer");
        QTest::newRow("KovraPage_3 File > Exit, cancel") << 3 << "mnuExit" << int(CancelIt);
        QTest::newRow("KovraPage_3 File > Exit, discard") << 3 << "mnuExit" << int(DiscardIt);
        QTest::newRow("KovraPage_1 FILE:EXIT, cancel") << 1 << "FILE:EXIT" << int(CancelIt);
        QTest::newRow("KovraPage_1 FILE:EXIT, discard") << 1 << "FILE:EXIT" << int(DiscardIt);
    }
    void exitItemsAsk()
    {
        QFETCH(int, variant);
        QFETCH(QString, item);
        QFETCH(int, answer);
        Start(variant);
        // Typed into an empty editor, so the text is exactly "typed".
        Type(QStringLiteral("typed"));
        m_window->choiceAnswers.enqueue(answer);
        Choose(item);
        QCOMPARE(m_window->questions.size(), 1);
        // Only Discard lets Exit shut the window; Cancel leaves it open and visible.
        const bool closed = answer == DiscardIt;
        QCOMPARE(m_window->HasShutDown(), closed);
        QCOMPARE(m_window->isVisible(), !closed);
        // Neither answer clears the editor.
        QCOMPARE(Text(), QStringLiteral("typed"));
        // An Exit that was answered keeps no recovery project, unlike EndWithoutAsking.
        QVERIFY(!QFile::exists(RecoveryProjectPath(m_state->programFolder)));
    }

    // Work that was just opened, or published after a change, counts as kept, so closing asks
    // nothing.
    void openedOrPublishedWorkIsNotAskedAbout()
    {
        Start();
        QString text = QStringLiteral("Annual Report\r\n");
        // Thirty lines give the layout step below enough text to change it.
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("Line %1 of the report.\r\n").arg(i);
        m_folder->WriteFile(QStringLiteral("report.txt"), text);
        m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("report.txt")));
        Click(m_window->Find(QStringLiteral("cmdImg_0")));
        QCOMPARE(Text(), text);
        QVERIFY(!WorkChanged(*m_state, m_window->view())); // the title taken from the text too

        // Laid out, the text changed; published, it is safe in the publication.
        m_window->ui.txtLines->setText(QStringLiteral("10"));
        // Laying out rewrites the text, so the work counts as changed from here.
        Click(m_window->Find(QStringLiteral("cmdImg_1")));
        QVERIFY(WorkChanged(*m_state, m_window->view()));
        // Publishing after the layout makes the changed work count as kept again. opened records
        // what was shown after publishing.
        Click(m_window->Find(QStringLiteral("cmdImg_2")));
        QCOMPARE(m_window->opened.size(), 1); // published and shown
        m_window->close();
        QVERIFY(m_window->questions.isEmpty());
        QVERIFY(m_window->HasShutDown());
    }

    // Answer 0 opens the recovered work and 1 discards it. A closed box opens it, so nothing is
    // lost when the offer is ignored.
    void signalKeepsChangedWorkForTheNextStart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("open the recovered work") << 0 << true;
        QTest::newRow("box closed: opened, nothing lost") << int(BoxClosed) << true;
        QTest::newRow("discard it") << 1 << false;
    }
    void signalKeepsChangedWorkForTheNextStart()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        Start();
        Type(QStringLiteral("Rescued words"));
        m_window->ui.txtTitle->setText(QStringLiteral("My own title"));
        m_window->ui.txtLines->setText(QStringLiteral("25"));
        // Stands for an end where nobody can be asked. No question is shown, the window shuts
        // down, and the work goes to the recovery project.
        m_window->EndWithoutAsking();
        QVERIFY(m_window->questions.isEmpty());
        QVERIFY(m_window->HasShutDown());
        const QString recovery = RecoveryProjectPath(m_state->programFolder);
        // chopped(3) drops "prj" and keeps the dot, so "x.prj" becomes "x.opt", the options file
        // beside the recovery project.
        const QString options = recovery.chopped(3) + QStringLiteral("opt");
        // The recovery project lies in the program folder itself.
        QCOMPARE(QFileInfo(recovery).dir(), QDir(m_folder->path()));
        // The recovered text is the typed words as UTF-8, with no line ending added.
        QCOMPARE(m_folder->ReadFile(QFileInfo(recovery).fileName()), QByteArray("Rescued words"));
        const QList<QByteArray> lines =
            m_folder->ReadFile(QFileInfo(options).fileName()).split('\n');
        QCOMPARE(lines.at(0), QByteArray("My own title\r"));
        QCOMPARE(lines.at(9), QByteArray("25\r"));

        // The next run starts with an empty editor until the offer is answered.
        Start();
        QVERIFY(Text().isEmpty());
        if (answer != BoxClosed)
            m_window->choiceAnswers.enqueue(answer);
        // The offer's text starts with the RecoveryOffer entry and contains the recovery path in
        // native separators. Its two buttons match answers 0 and 1.
        m_window->OfferRecoveredWork();
        QCOMPARE(m_window->questions.size(), 1);
        QVERIFY(m_window->questions.at(0).first.startsWith(
            QStringLiteral("E%1").arg(UnsavedEntry::RecoveryOffer)));
        QVERIFY(m_window->questions.at(0).first.contains(QDir::toNativeSeparators(recovery)));
        QCOMPARE(m_window->questions.at(0).second,
                 (QStringList{QStringLiteral("E%1").arg(UnsavedEntry::OpenRecovered),
                              QStringLiteral("E%1").arg(UnsavedEntry::DiscardRecovered)}));
        // Discarded, the recovery is gone; opened, it stays until the work is saved or let go,
        // in case this run too ends abruptly.
        QCOMPARE(QFile::exists(recovery), opened);
        QCOMPARE(QFile::exists(options), opened);
        QCOMPARE(Text(), opened ? QStringLiteral("Rescued words") : QString());
        if (!opened)
            return;
        // Title and Lines come back from the options file, not only the text.
        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("My own title"));
        QCOMPARE(m_window->ui.txtLines->text(), QStringLiteral("25"));
        // Recovered work is not saved anywhere yet: closing asks about it.
        m_window->close();
        QCOMPARE(m_window->questions.size(), 2);
        QVERIFY(!m_window->HasShutDown());
        QVERIFY(QFile::exists(recovery));
        // Let go for another document, the recovery has served: a later abrupt end with that
        // document unchanged offers nothing stale.
        m_window->choiceAnswers.enqueue(DiscardIt);
        m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("other.txt")));
        QVERIFY(m_window->commands().Command(CommandId::Open));
        QVERIFY(!QFile::exists(recovery));
        QVERIFY(!QFile::exists(options));
        m_window->EndWithoutAsking();
        QVERIFY(!QFile::exists(recovery));
    }

    // KeepWorkForSessionEnd writes the recovery only for changed work. Saving, or closing with an
    // answer, removes it again.
    void recoveryFollowsTheSession()
    {
        Start();
        const QString recovery = RecoveryProjectPath(m_state->programFolder);
        // Nothing changed: nothing is kept.
        m_window->KeepWorkForSessionEnd();
        QVERIFY(!QFile::exists(recovery));
        // The session is ending: changed work is kept at once, and again as it changes.
        Type(QStringLiteral("first"));
        m_window->KeepWorkForSessionEnd();
        QCOMPARE(m_folder->ReadFile(QFileInfo(recovery).fileName()), QByteArray("first"));
        // The logout was cancelled and the user saved: the recovery has served.
        SaveProjectAs(QStringLiteral("Mine.prj"));
        QVERIFY(!QFile::exists(recovery));
        // Typed before "first"; the work is changed again after the save, so the recovery comes
        // back.
        Type(QStringLiteral("second "));
        m_window->KeepWorkForSessionEnd();
        QVERIFY(QFile::exists(recovery));
        // Closing with an answer removes it as well.
        m_window->choiceAnswers.enqueue(DiscardIt);
        // Discard lets the close go on and removes the recovery as well.
        m_window->close();
        QVERIFY(m_window->HasShutDown());
        QVERIFY(!QFile::exists(recovery));
    }

    // Nine rows: three ways to switch language for each kind of title. A typed title and a
    // document's title are kept. A default title follows the new language's entry 1: N1 when
    // English is reloaded with prefix N, F1 when French is chosen from the list.
    void languageSwitchKeepsSetValues_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("how");   // reload, edit, list
        QTest::addColumn<QString>("title"); // typed, document, default
        QTest::addColumn<QString>("expected");
        for (const char* title : {"typed", "document", "default"}) {
            const QString t = QLatin1String(title);
            const QString kept = t == QLatin1String("typed") ? QStringLiteral("My title")
                                                             : QStringLiteral("Other Text");
            const bool isDefault = t == QLatin1String("default");
            // addRow formats the row name with the %s argument.
            QTest::addRow("KovraPage_2 language reload, %s title", title)
                << 2 << "reload" << t << (isDefault ? QStringLiteral("N1") : kept);
            QTest::addRow("KovraPage_2 Edit Language File, %s title", title)
                << 2 << "edit" << t << (isDefault ? QStringLiteral("N1") : kept);
            QTest::addRow("KovraPage_1 language list, %s title", title)
                << 1 << "list" << t << (isDefault ? QStringLiteral("F1") : kept);
        }
    }
    void languageSwitchKeepsSetValues()
    {
        QFETCH(int, variant);
        QFETCH(QString, how);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        // The French file is written before the window starts, so the language list of KovraPage_1
        // has it.
        m_folder->WriteLanguage(QStringLiteral("fr"), QStringLiteral("F"),
                                ProgramFolder::AllEntries);
        Start(variant);
        // With nothing set, the title is entry 1 of the start language.
        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("E1"));
        if (title == QLatin1String("typed")) {
            m_window->ui.txtTitle->setText(QStringLiteral("My title"));
        } else if (title == QLatin1String("document")) {
            m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("other.txt")));
            m_window->commands().Command(CommandId::Open);
        }
        // Captured so the check at the end holds both when the title was typed (changed) and when
        // it was not.
        const bool changedBefore = WorkChanged(*m_state, m_window->view());

        // Rewriting English with the prefix N makes a reload visible, because every text becomes N
        // followed by its number.
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("N"),
                                ProgramFolder::AllEntries);
        if (how == QLatin1String("reload"))
            m_window->commands().Option(OptionId::ReloadLanguage);
        else if (how == QLatin1String("edit"))
            m_window->commands().Command(CommandId::EditLanguage);
        else
            Choose(QStringLiteral("LANG:FR"));
        // lbAli showing entry 4 of the new language proves the switch happened before the title is
        // checked.
        QCOMPARE(m_window->ui.lbAli->text(),
                 how == QLatin1String("list") ? QStringLiteral("F4") : QStringLiteral("N4"));
        QCOMPARE(m_window->ui.txtTitle->text(), expected);
        // A switch of language is no change of the work.
        QCOMPARE(WorkChanged(*m_state, m_window->view()), changedBefore);
    }

    void oneUndoStepPerCommand()
    {
        Start();
        // The cursor goes to the end so each tag button appends after "word".
        m_window->view().SetEditorText(QStringLiteral("word"));
        Body()->moveCursor(QTextCursor::End);
        // Three tags in a row: each Ctrl+Z takes back one.
        const QString steps[] = {QStringLiteral("word<b></b>"),
                                 QStringLiteral("word<b></b><i></i>"),
                                 QStringLiteral("word<b></b><i></i><hr />")};
        // Each button inserts its tag at the cursor, giving the three texts of steps in turn.
        for (const char* button : {"cmdImg_8", "cmdImg_9", "cmdImg_25"})
            Click(m_window->Find(QLatin1String(button)));
        QCOMPARE(Text(), steps[2]);
        // Each Ctrl+Z takes back one whole tag; the first tag stays after two.
        Undo();
        QCOMPARE(Text(), steps[1]);
        Undo();
        QCOMPARE(Text(), steps[0]);
        // Typing right after a command is a step of its own, and stays one step however long.
        Body()->moveCursor(QTextCursor::End);
        // "abc" is typed right after a command, and cmdImg_11 then appends "&nbsp;". One undo
        // takes back only "&nbsp;", the next all of "abc" at once.
        QTest::keyClicks(Body(), QStringLiteral("abc"));
        Click(m_window->Find(QStringLiteral("cmdImg_11")));
        QCOMPARE(Text(), steps[0] + QStringLiteral("abc&nbsp;"));
        Undo();
        QCOMPARE(Text(), steps[0] + QStringLiteral("abc"));
        Undo();
        QCOMPARE(Text(), steps[0]);

        // Laying out is one step too.
        QString lines;
        for (int i = 0; i < 30; ++i)
            lines += QStringLiteral("Line %1 of the report.\r\n").arg(i);
        // Thirty lines with Lines set to 10 make the layout insert <newpage> breaks. A single undo
        // must restore the lines exactly.
        m_window->view().SetEditorText(lines);
        m_window->ui.txtLines->setText(QStringLiteral("10"));
        Click(m_window->Find(QStringLiteral("cmdImg_1")));
        QVERIFY(Text().contains(QStringLiteral("<newpage>")));
        Undo();
        QCOMPARE(Text(), lines);
    }

    void loadingStartsAFreshHistory_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("open") << "open";
        QTest::newRow("open project (laid out again)") << "project";
        QTest::newRow("reload") << "reload";
    }
    void loadingStartsAFreshHistory()
    {
        QFETCH(QString, action);
        Start();
        // The work is saved, then changed by typing and by a tag command, so undo history exists
        // before loading. The queued Discard lets the load go on.
        m_window->view().SetEditorText(SavedText);
        const QString saved = SaveProjectAs(QStringLiteral("Saved.prj"));
        Type(QStringLiteral("typed "));
        Click(m_window->Find(QStringLiteral("cmdImg_8")));
        m_window->choiceAnswers.enqueue(DiscardIt);
        if (action == QLatin1String("open")) {
            m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("other.txt")));
            m_window->commands().Command(CommandId::Open);
        } else if (action == QLatin1String("project")) {
            m_window->openFileAnswers.enqueue(saved);
            m_window->commands().Command(CommandId::OpenProject);
        } else {
            m_window->commands().Command(CommandId::Reload);
        }
        const QString loaded = Text();
        QVERIFY(!loaded.contains(QStringLiteral("typed")));
        // After any load there is nothing to undo, and Ctrl+Z leaves the loaded text as it is.
        QVERIFY(!Body()->document()->isUndoAvailable());
        Undo();
        QCOMPARE(Text(), loaded);
    }

    void reloadReadsTheProjectThatWasOpened_data()
    {
        QTest::addColumn<int>("variant");
        // KovraPage_2 has no menu, so its reload is reached by clicking the button found by object
        // name.
        QTest::addColumn<QString>("item"); // a menu item, a command-bar entry or a button
        QTest::newRow("KovraPage_3 File > Reload") << 3 << "mnuReload";
        QTest::newRow("KovraPage_1 FILE:RELOAD") << 1 << "FILE:RELOAD";
        QTest::newRow("KovraPage_2 reload button") << 2 << "cmdImg_7";
    }
    void reloadReadsTheProjectThatWasOpened()
    {
        QFETCH(int, variant);
        QFETCH(QString, item);
        Start(variant);
        m_window->view().SetEditorText(SavedText);
        const QString saved = SaveProjectAs(QStringLiteral("Saved.prj"));
        // A later start: the project is opened, not saved, before the text changes.
        Start(variant);
        m_window->openFileAnswers.enqueue(saved);
        m_window->commands().Command(CommandId::OpenProject);
        QCOMPARE(Text(), SavedText);
        Type(QStringLiteral("typed "));
        m_window->choiceAnswers.enqueue(DiscardIt);
        if (variant == 2)
            Click(m_window->Find(item));
        else
            Choose(item);
        // After Discard, Reload brings back the project's text, and exactly one question was
        // asked.
        QCOMPARE(Text(), SavedText);
        QCOMPARE(m_window->questions.size(), 1);
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot.
// The moc include is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestWindowKeepsWork)
#include "tst_window_keeps_work.moc"
