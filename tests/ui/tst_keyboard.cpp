// The windows without a mouse: every command's key, the way from the editor to the bars and
// through them in screen order, bar buttons pressed with Space and Enter, Alt with a letter
// (a menu or nothing, never a letter in the text), the menus' keyboard letters, the keyboard
// help of the About box. Only key events reach the windows here.

#include "commands/command_registry.h"
#include "core/message_entries.h"
#include "ui/about_box.h"
#include "ui/commandbar/command_bar.h"
#include "ui/menubar/menu_bar.h"
#include "ui/support/command_effects.h"
#include "ui/variant_kovrapage1.h"
#include "ui/variant_kovrapage3.h"
#include "ui/window_keys.h"

#include <QMenu>
#include <QScopeGuard>

using namespace kovra;
using namespace kovra::test;

namespace {

std::unique_ptr<WindowVariant> Variant(int program)
{
    if (program == 1)
        return std::make_unique<KovraPage1Variant>();
    if (program == 3)
        return std::make_unique<KovraPage3Variant>();
    return std::make_unique<KovraPage2Variant>();
}

bool TakesTab(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

QRect InWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Whether b comes after a as the eye reads: in the same row (the middle of one within the
// height of the other) further right, else lower down.
bool ReadsAfter(const QWidget* a, const QWidget* b)
{
    const QRect ra = InWindow(a), rb = InWindow(b);
    const auto within = [](int y, const QRect& r) { return y >= r.top() && y <= r.bottom(); };
    const bool sameRow = within(ra.center().y(), rb) || within(rb.center().y(), ra);
    return sameRow ? rb.left() > ra.left() : rb.center().y() > ra.center().y();
}

QString Describe(const QWidget* widget)
{
    const QRect r = InWindow(widget);
    return QStringLiteral("%1 at %2,%3").arg(widget->objectName()).arg(r.x()).arg(r.y());
}

void Press(QWidget* target, const char* keys)
{
    QTest::keySequence(target, QKeySequence(QLatin1String(keys), QKeySequence::PortableText));
}

QWidget* Focused()
{
    return QApplication::focusWidget();
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;

    ScriptedWindow& Start(int program)
    {
        m_window.reset();
        m_state = std::make_unique<SharedState>();
        m_window = StartWindow(*m_state, Variant(program));
        if (!m_window)
            qFatal("the window did not start");
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qFatal("the window did not become active");
        return *m_window;
    }

    QWidget* Editor() { return m_window->ui.txtBody; }

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }
    void init() { m_folder = std::make_unique<ProgramFolder>(); }
    void cleanup()
    {
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    void keyRunsItsCommand_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<int>("linkEntry");
        const struct
        {
            const char* keys;
            Effect effect;
            int linkEntry = 0;
        } rows[] = {
            {"Ctrl+O", Effect::OpenDocument},
            {"Ctrl+Shift+O", Effect::OpenProject},
            {"Ctrl+S", Effect::SaveProject},
            {"F5", Effect::ReloadDocument},
            {"Ctrl+B", Effect::Bold},
            {"Ctrl+I", Effect::Italic},
            {"Ctrl+L", Effect::AlignLeft},
            {"Ctrl+M", Effect::CenterParagraph},
            {"Ctrl+J", Effect::Justify},
            {"Ctrl+R", Effect::AlignRight},
            {"Ctrl+Shift+P", Effect::Preformatted},
            {"Ctrl+Shift+Space", Effect::HardSpace},
            {"Ctrl+Return", Effect::LineBreak},
            {"Ctrl+Shift+H", Effect::Rule},
            {"Ctrl+Shift+M", Effect::LinkFrame, Msg::MailLink},
            {"Ctrl+Shift+K", Effect::LinkFrame, Msg::WebLink},
            {"Ctrl+Shift+I", Effect::Image},
            {"Ctrl+Shift+T", Effect::Table},
            {"Ctrl+Shift+F", Effect::TextColor},
            {"Ctrl+Shift+B", Effect::BackColor},
            {"Ctrl+Shift+J", Effect::BackImage},
            {"Ctrl+Shift+D", Effect::BackSound},
            {"F8", Effect::LayOut},
            {"F9", Effect::PublishLines},
            {"Shift+F9", Effect::PublishBlockquote},
            {"F12", Effect::UploadInfo},
            {"Ctrl+F12", Effect::EditLanguage},
            {"Ctrl+F11", Effect::ChangeSkin},
            {"Ctrl+F1", Effect::About},
            {"F1", Effect::Help},
            {"Ctrl+Q", Effect::Exit},
        };
        for (const auto& row : rows)
            QTest::newRow(row.keys) << QString::fromLatin1(row.keys) << row.effect << row.linkEntry;
    }

    // Typed in the editor, with a word selected, as a user would.
    void keyRunsItsCommand()
    {
        QFETCH(QString, keys);
        QFETCH(Effect, effect);
        QFETCH(int, linkEntry);
        Start(2);
        Session session{*m_folder, *m_state, *m_window};
        Prepare(effect, session);
        Editor()->setFocus();
        QTest::keySequence(Editor(), QKeySequence(keys, QKeySequence::PortableText));
        Verify(effect, session, linkEntry);
    }

    // No key runs two commands, and none is a key the desktop already gives a meaning (the
    // editor and the fields would keep it for themselves), save the desktop's own key for that
    // very command. The check before publishing stays on F7.
    void keysAreDistinctAndFreeInTheEditor()
    {
        QList<const CommandInfo*> rows;
        for (const CommandInfo& info : Commands())
            rows.append(&info);
        for (const CommandInfo& info : Options())
            rows.append(&info);
        rows.append(ExitCommand());
        QHash<QKeySequence, QString> seen;
        for (const CommandInfo* info : rows) {
            const QKeySequence keys = ShortcutOf(*info);
            if (keys.isEmpty())
                continue;
            QVERIFY2(!seen.contains(keys), info->description);
            seen.insert(keys, QLatin1String(info->description));
            const bool desktopKey = info->standardShortcut != StandardShortcut::None;
            for (int standard = 1; standard < 100; ++standard)
                for (const QKeySequence& taken :
                     QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standard)))
                    QVERIFY2(taken != keys || desktopKey,
                             qPrintable(QStringLiteral("%1 is the desktop's key %2")
                                            .arg(keys.toString())
                                            .arg(standard)));
        }
        QCOMPARE(seen.size(), 34);
        QVERIFY(Commands()[CommandId::Check].shortcut == QByteArrayView("F7"));
    }

    void keyboardOnlySession_data()
    {
        QTest::addColumn<int>("program");
        QTest::newRow("KovraPage_1") << 1;
        QTest::newRow("KovraPage_2") << 2;
        QTest::newRow("KovraPage_3") << 3;
    }

    // Open a document, lay it out with the bar's button, choose a colour with Enter on the
    // option bar, publish: keys only.
    void keyboardOnlySession()
    {
        QFETCH(int, program);
        ScriptedWindow& w = Start(program);
        QString text = QStringLiteral("Annual Report\r\n");
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("Line %1 of the report.\r\n").arg(i);
        m_folder->WriteFile(QStringLiteral("report.txt"), text);
        w.openFileAnswers.enqueue(m_folder->Path(QStringLiteral("report.txt")));

        QCOMPARE(Focused(), Editor());
        Press(Editor(), "Ctrl+O");
        QCOMPARE(w.view().EditorText(), text);

        // F6: the tool bar's first button; Tab to the lay-out button, Space presses it.
        Press(Editor(), "F6");
        QCOMPARE(Focused(), w.Find(QStringLiteral("cmdImg_0")));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), w.Find(QStringLiteral("cmdImg_1")));
        QTest::keyClick(Focused(), Qt::Key_Space);
        QVERIFY(w.view().EditorText().contains(QStringLiteral("<newpage>")));

        // F6 again: the option bar; Tab to the text-colour button, Enter presses it.
        Press(Focused(), "F6");
        QCOMPARE(Focused(), w.ui.txtTitle);
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), w.Find(QStringLiteral("cmdImg2_0")));
        w.colorAnswers.enqueue(Rgb(0x336699));
        QTest::keyClick(Focused(), Qt::Key_Return);
        QCOMPARE(m_state->foreColor, Rgb(0x336699));

        // And back to the text, which publishes.
        Press(Focused(), "F6");
        QCOMPARE(Focused(), Editor());
        Press(Editor(), "F9");
        QCOMPARE(w.opened.size(), 1);
        QVERIFY(w.opened.at(0).endsWith(QStringLiteral(".html")));
        QVERIFY(QFile::exists(w.opened.at(0)));
    }

    void tabOrderReadsLikeTheScreen_data() { keyboardOnlySession_data(); }

    // Tab from the first bar button to the editor visits every control of the bars once, in
    // reading order; Ctrl+Tab leaves the editor forward, Ctrl+Shift+Tab backward; Tab itself
    // stays a tab character in the text.
    void tabOrderReadsLikeTheScreen()
    {
        QFETCH(int, program);
        ScriptedWindow& w = Start(program);
        QList<QWidget*> expected;
        for (QWidget* widget : w.findChildren<QWidget*>())
            if (TakesTab(widget) && widget != Editor())
                expected.append(widget);

        Press(Editor(), "Ctrl+Tab");
        QList<QWidget*> walked{Focused()};
        while (Focused() != Editor() && walked.size() <= expected.size() + 1) {
            QWidget* before = Focused();
            QTest::keyClick(before, Qt::Key_Tab);
            QVERIFY2(ReadsAfter(before, Focused()),
                     qPrintable(Describe(before) + QStringLiteral(" then ") + Describe(Focused())));
            walked.append(Focused());
        }
        QCOMPARE(walked.takeLast(), Editor());
        QCOMPARE(walked.size(), expected.size());
        for (QWidget* widget : expected)
            QVERIFY2(walked.contains(widget), qPrintable(Describe(widget)));

        Press(Editor(), "Ctrl+Shift+Tab");
        QCOMPARE(Focused(), walked.last());
        Editor()->setFocus();
        w.view().SetEditorText(QString());
        QTest::keyClick(Editor(), Qt::Key_Tab);
        QCOMPARE(w.view().EditorText(), QStringLiteral("\t"));
        QCOMPARE(Focused(), Editor());

        // Every in-window frame, shown on its own, reads the same way.
        for (Frame frame : {Frame::Message, Frame::Input, Frame::Input2, Frame::Table, Frame::Info,
                            Frame::Check}) {
            w.view().ShowFrame(frame, QStringLiteral("Frame"));
            QWidget* frameWidget = w.FrameWidget(frame);
            QList<QWidget*> inFrame;
            for (QWidget* widget = Editor()->nextInFocusChain(); widget != Editor();
                 widget = widget->nextInFocusChain())
                if (TakesTab(widget) && frameWidget->isAncestorOf(widget))
                    inFrame.append(widget);
            QVERIFY2(!inFrame.isEmpty(), qPrintable(frameWidget->objectName()));
            for (qsizetype i = 1; i < inFrame.size(); ++i)
                QVERIFY2(ReadsAfter(inFrame.at(i - 1), inFrame.at(i)),
                         qPrintable(Describe(inFrame.at(i - 1)) + QStringLiteral(" then ") +
                                    Describe(inFrame.at(i))));
            w.view().HideFrame(frame);
        }
    }

    void altLetterNeverTypes_data() { keyboardOnlySession_data(); }

    // Alt with a letter leaves the text alone; where the program has a menu bar, Alt with a
    // menu's letter opens that menu.
    void altLetterNeverTypes()
    {
        QFETCH(int, program);
        ScriptedWindow& w = Start(program);
        w.view().SetEditorText(QStringLiteral("Text"));
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
            if (key == Qt::Key_E)
                continue; // the first menu's letter here (E51): opens a menu, tried below
            QTest::keyClick(Editor(), static_cast<Qt::Key>(key), Qt::AltModifier);
            QVERIFY(!QApplication::activePopupWidget() || program != 2);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QCOMPARE(w.view().EditorText(), QStringLiteral("Text"));
        }
        QTest::keyClick(w.ui.txtTitle, Qt::Key_X, Qt::AltModifier);
        QCOMPARE(w.ui.txtTitle->text(), QStringLiteral("E1"));

        QTest::keyClick(Editor(), Qt::Key_E, Qt::AltModifier);
        QCOMPARE(w.view().EditorText(), QStringLiteral("Text"));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(popup != nullptr, program != 2);
        if (popup) {
            QCOMPARE(popup->objectName(),
                     program == 1 ? QStringLiteral("FILE") : QStringLiteral("mnuFileTOP"));
            // The open menu shows the window's keys beside its items.
            const QString open =
                program == 1 ? QStringLiteral("FILE:OPEN") : QStringLiteral("mnuOpen");
            QAction* item = popup->findChild<QAction*>(open);
            QVERIFY(item);
            QCOMPARE(item->shortcut(), QKeySequence::keyBindings(QKeySequence::Open).first());
            popup->close();
        }

        // F10: the first menu where there is a menu bar, the tool bar where there is none.
        Editor()->setFocus();
        Press(Editor(), "F10");
        popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(popup != nullptr, program != 2);
        if (popup)
            popup->close();
        else
            QCOMPARE(Focused(), w.Find(QStringLiteral("cmdImg_0")));
    }

    void mnemonics_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters free")
            << QStringList{QStringLiteral("File"), QStringLiteral("Edit")}
            << QStringList{QStringLiteral("&File"), QStringLiteral("&Edit")};
        QTest::newRow("taken first letter: a later word, then any letter, case-blind")
            << QStringList{QStringLiteral("File"), QStringLiteral("fast Insert"),
                           QStringLiteral("fi")}
            << QStringList{QStringLiteral("&File"), QStringLiteral("fast &Insert"),
                           QStringLiteral("fi")};
        QTest::newRow("letters gone: a digit; nothing free: no letter")
            << QStringList{QStringLiteral("Ab"), QStringLiteral("ba 2"), QStringLiteral("ab")}
            << QStringList{QStringLiteral("&Ab"), QStringLiteral("&ba 2"), QStringLiteral("ab")};
        QTest::newRow("ampersand shown as written, letters beyond it")
            << QStringList{QStringLiteral("&Save"), QStringLiteral("S&P")}
            << QStringList{QStringLiteral("&&&Save"), QStringLiteral("S&&&P")};
        QTest::newRow("accented letters")
            << QStringList{QStringLiteral("Édition"), QStringLiteral("éd")}
            << QStringList{QStringLiteral("&Édition"), QStringLiteral("é&d")};
    }

    void mnemonics()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(WithMnemonics(captions), marked);
    }

    // The About box has a close box and no other; its Keys button shows every key with the
    // command's text in the current language.
    void aboutBoxKeysHelp()
    {
        ScriptedWindow& w = Start(3);
        bool onlyClose = false;
        w.aboutInspector = [&](QDialog& dialog) {
            const auto closer = qScopeGuard([&] { dialog.reject(); });
            const Qt::WindowFlags flags = dialog.windowFlags();
            onlyClose = flags.testFlag(Qt::WindowCloseButtonHint) &&
                        !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
                        !flags.testFlag(Qt::WindowMaximizeButtonHint);
            auto* keys = dialog.findChild<QPushButton*>(QStringLiteral("cmdKeys"));
            QVERIFY(keys);
            QCOMPARE(keys->text(), QStringLiteral("E%1").arg(KeyboardEntry::KeysButton));
            keys->setFocus();
            QTest::keyClick(keys, Qt::Key_Space);
        };
        Press(Editor(), "Ctrl+F1");
        QVERIFY(onlyClose);
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(w.messages.at(0).title, QStringLiteral("E%1").arg(KeyboardEntry::Title));
        const QStringList lines = w.messages.at(0).text.split(QLatin1Char('\n'));
        for (const QString& expected :
             {QStringLiteral("F6, Ctrl+Tab / Shift+F6, Ctrl+Shift+Tab  \u2013  E196"),
              QStringLiteral("Ctrl+O  \u2013  E12"), QStringLiteral("F9  \u2013  E14"),
              QStringLiteral("Ctrl+Shift+D  \u2013  E130"), QStringLiteral("Ctrl+Q  \u2013  E53")})
            QVERIFY2(lines.contains(expected), qPrintable(expected));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
