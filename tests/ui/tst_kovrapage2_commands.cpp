// Every command of KovraPage_2 driven through the real window: bar buttons clicked by object
// name, the in-window frames with their buttons and keys, the status-field rules, the dialogs
// (answered by the test), the editor's text exchange and undo, and a language reload.

#include "commands/command_registry.h"
#include "ui/about_box.h"
#include "ui/editor_text.h"
#include "ui/picture_controls.h"
#include "ui/support/scripted_window.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>

using namespace kovra;
using namespace kovra::test;

namespace {

// Selects the first occurrence of word in the editor (nothing when word is empty: the caret
// goes to the start).
void Select(ScriptedWindow& window, const QString& word)
{
    QTextCursor cursor(window.ui.txtBody->document());
    if (!word.isEmpty()) {
        // QTextDocument::find gives a null cursor when the word is absent. QVERIFY2 then returns
        // from Select only, with the word as the message, so the caller goes on with the caret
        // where it was while the failure is still recorded.
        cursor = window.ui.txtBody->document()->find(word);
        QVERIFY2(!cursor.isNull(), qPrintable(word));
    }
    window.ui.txtBody->setTextCursor(cursor);
}

// Clicks the middle of the widget with the left button. It first checks that the widget exists and
// is shown, so that a hidden or missing button fails here under its object name rather than in the
// caller's later comparison.
void Click(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() / 2, widget->height() / 2));
}

} // namespace

// Each test gets a new program folder, shared state and window from init, and cleanup tears them
// down. Tests read results from the widgets and from m_state fields. A dialog's answer is queued
// on the scripted window before the click that opens it; with nothing queued, the dialog counts as
// cancelled.
class TestKovraPage2Commands : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Passed by reference to StartKovraPage2, so it has to outlive the window; cleanup therefore
    // resets the window before the state.
    std::unique_ptr<SharedState> m_state;
    // Owns the window under test; a null result from StartKovraPage2 fails init before any test
    // step uses it.
    std::unique_ptr<ScriptedWindow> m_window;

private Q_SLOTS:
    // Runs once for the whole class, before the first init, so every window created later finds
    // the icon theme already in place.
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void init()
    {
        // The folder is made before the window starts and released last, so files the window
        // writes there (project, options, copied pictures, the ini) stay reachable through
        // m_folder until the test ends.
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<SharedState>();
        m_window = StartKovraPage2(*m_state);
        QVERIFY(m_window);
        // Clicks are refused on invisible widgets and focus checks need a shown window, so each
        // test waits here until the window is actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Reverse order of init: the window goes first because it was built against m_state, then
        // the state, then the folder.
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    void editorTextConversions_data()
    {
        // Each row gives the stored text, the editor's form with plain LF line ends, and what the
        // editor gives back. Output need not equal input: a lone CR or a lone LF comes back as CR
        // LF.
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("out");
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb"
                               << "a\r\nb";
        // "a\rb\nc" becomes "a\nb\nc" in the editor, and both breaks return as CR LF, giving
        // "a\r\nb\r\nc".
        QTest::newRow("lone CR and LF") << "a\rb\nc"
                                        << "a\nb\nc"
                                        << "a\r\nb\r\nc";
        QTest::newRow("empty lines") << "\r\n\r\n"
                                     << "\n\n"
                                     << "\r\n\r\n";
        // The no-break space U+00A0 must pass through both conversions and the window untouched,
        // not be turned into a plain space.
        QTest::newRow("hard space kept") << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0b")
                                         << QStringLiteral("a\u00A0b");
    }
    void editorTextConversions()
    {
        QFETCH(QString, in);
        QFETCH(QString, editor);
        QFETCH(QString, out);
        QCOMPARE(ToEditorText(in), editor);
        QCOMPARE(
            FromEditorText(QString(editor).replace(QLatin1Char('\n'), QChar::ParagraphSeparator)),
            out);
        // Through the window: what goes in comes back with CR LF line ends.
        m_window->view().SetEditorText(in);
        // SetEditorText and EditorText go through the real editor widget, so this checks the same
        // round trip as the free functions above.
        QCOMPARE(m_window->view().EditorText(), out);
    }

    void largeDocumentGoesInWhole()
    {
        // Large documents are loaded piece by piece; the text must arrive unchanged and the
        // pieces must not become undo steps.
        QString text;
        // Lines are appended until the text reaches at least 3 MiB; each line is about fifty
        // characters, so the loop runs tens of thousands of times.
        for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
            text += QStringLiteral("Line %1 with a hard\u00A0space and <b>tags</b>\r\n").arg(i);
        // A final line with no line end checks that nothing is added after the last character on
        // the way back out.
        text += QStringLiteral("last line without an end");
        m_window->view().SetEditorText(text);
        QCOMPARE(m_window->view().EditorText(), text);
        // The load must not be undoable; if each piece became an undo step, the user could undo
        // the document away piece by piece.
        QVERIFY(!m_window->ui.txtBody->document()->isUndoAvailable());
        QCOMPARE(m_window->ui.txtBody->textCursor().position(), 0);
        // Any override cursor pushed while loading must have been popped again by the time
        // SetEditorText returns.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Bar buttons clicked by object name: what each leaves in the editor.
    void toolButtonsEditTheText_data()
    {
        // The button is found by object name; selection is the word to select (empty means caret
        // at the start); expected is the full editor text after the click.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("expected");
        // The CR LF in the text lets each row check that the command leaves the other line
        // untouched.
        const QString text = QStringLiteral("Say Hello\r\nthere");
        QTest::newRow("bold word") << "cmdImg_8" << text << "Hello"
                                   << "Say <b>Hello</b>\r\nthere";
        // With nothing selected, the caret sits at position 0, so an empty tag pair goes in before
        // the text: "<b></b>Say Hello\r\nthere".
        QTest::newRow("bold at caret") << "cmdImg_8" << text << ""
                                       << "<b></b>" + text;
        QTest::newRow("italic") << "cmdImg_9" << text << "Hello"
                                << "Say <i>Hello</i>\r\nthere";
        // The break goes in before the selection, and the selected word stays as it was.
        QTest::newRow("line break before selection") << "cmdImg_10" << text << "Hello"
                                                     << "Say <br />Hello\r\nthere";
        QTest::newRow("hard space") << "cmdImg_11" << text << ""
                                    << "&nbsp;" + text;
        QTest::newRow("rule") << "cmdImg_25" << text << ""
                              << "<hr />" + text;
        QTest::newRow("preformatted") << "cmdImg_26" << text << ""
                                      << "<pre class='style2'></pre>" + text;
        QTest::newRow("left") << "cmdImg_20" << text << "Hello"
                              << "Say <p align=left>Hello</p>\r\nthere";
        // The U+2029 in this row is only a marker: the test function then selects from "Hello" to
        // the end of the document instead of calling Select.
        QTest::newRow("centre over two lines") << "cmdImg_21" << text << "Hello\u2029there"
                                               << "Say <p align=center>Hello\r\nthere</p>";
        QTest::newRow("justify") << "cmdImg_22" << text << "Hello"
                                 << "Say <p align=justify>Hello</p>\r\nthere";
        QTest::newRow("right") << "cmdImg_23" << text << "Hello"
                               << "Say <p align=right>Hello</p>\r\nthere";
        // Separator buttons must be visible and clickable (Click checks both), and a click on them
        // leaves the text exactly as loaded.
        for (const char* separator : {"cmdImg_6", "cmdImg_13", "cmdImg_16", "cmdImg_19"})
            QTest::newRow(separator) << separator << text << "Hello" << text;
    }
    void toolButtonsEditTheText()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, selection);
        QFETCH(QString, expected);
        m_window->view().SetEditorText(text);
        // Select finds a single word within one line, so a selection over the line end is built by
        // hand: anchor at "Hello", then move to the end while keeping the anchor.
        if (selection.contains(QChar::ParagraphSeparator)) {
            QTextCursor cursor = m_window->ui.txtBody->document()->find(QStringLiteral("Hello"));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            m_window->ui.txtBody->setTextCursor(cursor);
        } else {
            Select(*m_window, selection);
        }
        Click(m_window->Find(button));
        QCOMPARE(m_window->view().EditorText(), expected);
        // No edit command in this table may write the progress field; it must still hold what the
        // window showed before the click.
        QCOMPARE(m_window->view().StatusText(StatusField::Progress),
                 QStringLiteral("E36")); // left as it was
    }

    // The opening and closing tags are two inserts around the selection, yet a single undo() must
    // restore "one two three", so the command has to enter them as one undo step.
    void insertedTagIsUndoneInOneStep()
    {
        m_window->view().SetEditorText(QStringLiteral("one two three"));
        Select(*m_window, QStringLiteral("two"));
        Click(m_window->Find(QStringLiteral("cmdImg_8")));
        QCOMPARE(m_window->view().EditorText(), QStringLiteral("one <b>two</b> three"));
        m_window->ui.txtBody->undo();
        QCOMPARE(m_window->view().EditorText(), QStringLiteral("one two three"));
    }

    // Buttons that open a frame: which one, with which caption, and where the focus goes.
    void buttonsShowFrames_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("selection");
        // The Frame value is stored as int and cast back in the test function; captions carry two
        // spaces on each side.
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("focus");
        // A link command with nothing selected shows the message frame instead of the question
        // frame, with focus on its OK button.
        QTest::newRow("mail link without selection") << "cmdImg_14"
                                                     << "" << int(Frame::Message) << "  E78  "
                                                     << "msgcmdok";
        QTest::newRow("web link without selection") << "cmdImg_15"
                                                    << "" << int(Frame::Message) << "  E78  "
                                                    << "msgcmdok";
        // With "Contact" selected, both link commands share the Input2 frame and differ only in
        // its caption.
        QTest::newRow("mail link") << "cmdImg_14"
                                   << "Contact" << int(Frame::Input2) << "  E84  "
                                   << "Text2";
        QTest::newRow("web link") << "cmdImg_15"
                                  << "Contact" << int(Frame::Input2) << "  E85  "
                                  << "Text2";
        QTest::newRow("table") << "cmdImg_32"
                               << "" << int(Frame::Table) << "  E101  "
                               << "cbTable";
        QTest::newRow("bottom mail") << "cmdImg2_3"
                                     << "" << int(Frame::Input) << "  E43  "
                                     << "Text";
        QTest::newRow("bottom web") << "cmdImg2_4"
                                    << "" << int(Frame::Input) << "  E44  "
                                    << "Text";
        // The info frame's caption is left empty here and is not compared.
        QTest::newRow("upload information") << "cmdImg_5"
                                            << "" << int(Frame::Info) << ""
                                            << "infoCmdOK";
    }
    void buttonsShowFrames()
    {
        QFETCH(QString, button);
        QFETCH(QString, selection);
        QFETCH(int, frame);
        QFETCH(QString, caption);
        QFETCH(QString, focus);
        m_window->view().SetEditorText(QStringLiteral("Write to Contact"));
        Select(*m_window, selection);
        // Both question inputs are filled with "old" first, so the test can see that opening a
        // question frame clears its field.
        m_window->ui.frames.Text->setText(QStringLiteral("old"));
        m_window->ui.frames.Text2->setText(QStringLiteral("old"));
        Click(m_window->Find(button));
        const Frame shown = static_cast<Frame>(frame);
        QVERIFY(m_window->view().FrameVisible(shown));
        if (shown != Frame::Info)
            QCOMPARE(m_window->view().FrameCaption(shown), caption);
        // Focus goes by frame: the message frame's OK button, the question frames' text box, the
        // table frame's alignment combo box, and the info frame's OK button.
        QCOMPARE(m_window->focusWidget()->objectName(), focus);
        if (shown == Frame::Message)
            QCOMPARE(m_window->ui.frames.lbmsg->text(), QStringLiteral("E79"));
        if (shown == Frame::Input || shown == Frame::Input2)
            QVERIFY(m_window->view().FrameInputText(shown).isEmpty());
        // Only the info frame clears the progress field; every other frame leaves it reading E36.
        if (shown == Frame::Info) {
            QCOMPARE(m_window->view().StatusText(StatusField::Progress), QString());
            // The label quotes a file name. With nothing published yet, E77 comes just before the
            // closing quote; openLayOutPublish checks the same spot after a publication.
            QVERIFY(m_window->ui.frames.lblInfo->text().contains(QStringLiteral("E77\"")));
        } else {
            QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E36"));
        }
        // Opening a frame never changes the editor's text, whatever was selected.
        QCOMPARE(m_window->view().EditorText(), QStringLiteral("Write to Contact"));
    }

    // The question frames: OK by button or Enter, Cancel by button or Escape.
    void linkFrameAnswers_data()
    {
        // The answer is ok or cancel (a button click) or enter or escape (a key sent to the text
        // box itself, so key handling must work while the input has focus).
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        // The mail form writes an unquoted mailto: address; the web form writes the typed address
        // plus target='_blank'.
        QTest::newRow("mail, OK button") << "cmdImg_14"
                                         << "info"
                                         << "ok"
                                         << "Write to <a href=mailto:info>Contact</a>";
        QTest::newRow("web, Enter") << "cmdImg_15"
                                    << "page.html"
                                    << "enter"
                                    << "Write to <a href=page.html target='_blank'>Contact</a>";
        // Cancel by button and Escape by key both insert nothing, even though an address was
        // typed.
        QTest::newRow("Cancel button") << "cmdImg_14"
                                       << "info"
                                       << "cancel"
                                       << "Write to Contact";
        QTest::newRow("Escape") << "cmdImg_15"
                                << "x"
                                << "escape"
                                << "Write to Contact";
    }
    void linkFrameAnswers()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        m_window->view().SetEditorText(QStringLiteral("Write to Contact"));
        Select(*m_window, QStringLiteral("Contact"));
        Click(m_window->Find(button));
        QTest::keyClicks(m_window->ui.frames.Text2, address);
        if (answer == QLatin1String("ok"))
            Click(m_window->ui.frames.input2CMDok);
        else if (answer == QLatin1String("cancel"))
            Click(m_window->ui.frames.cmdCancel2);
        else
            QTest::keyClick(m_window->ui.frames.Text2,
                            answer == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
        QCOMPARE(m_window->view().EditorText(), expected);
        // However the frame is answered, it closes and focus returns to the editor, ready for
        // further typing.
        QVERIFY(!m_window->view().FrameVisible(Frame::Input2));
        QCOMPARE(m_window->focusWidget(), m_window->ui.txtBody);
    }

    // A second link command while the question frame is open reuses that frame: the caption
    // switches to the web one, the typed "abc" is cleared, and the answer is inserted in the web
    // form.
    void secondLinkCommandRecaptionsTheOpenFrame()
    {
        m_window->view().SetEditorText(QStringLiteral("Write to Contact"));
        Select(*m_window, QStringLiteral("Contact"));
        Click(m_window->Find(QStringLiteral("cmdImg_14")));
        QTest::keyClicks(m_window->ui.frames.Text2, QStringLiteral("abc"));
        Click(m_window->Find(QStringLiteral("cmdImg_15")));
        QCOMPARE(m_window->view().FrameCaption(Frame::Input2), QStringLiteral("  E85  "));
        QVERIFY(m_window->view().FrameInputText(Frame::Input2).isEmpty());
        QTest::keyClicks(m_window->ui.frames.Text2, QStringLiteral("x.html"));
        // Key_Enter (the keypad key) is sent here, where linkFrameAnswers uses Key_Return; both
        // must answer the frame.
        QTest::keyClick(m_window->ui.frames.Text2, Qt::Key_Enter);
        QCOMPARE(m_window->view().EditorText(),
                 QStringLiteral("Write to <a href=x.html target='_blank'>Contact</a>"));
    }

    // The bottom mail and bottom web addresses are stored in the shared state and exclude each
    // other: setting one empties the other.
    void bottomTextAddresses()
    {
        Click(m_window->Find(QStringLiteral("cmdImg2_3")));
        QTest::keyClicks(m_window->ui.frames.Text, QStringLiteral("me@example.org"));
        QTest::keyClick(m_window->ui.frames.Text, Qt::Key_Return);
        QCOMPARE(m_state->bottomMail, QStringLiteral("me@example.org"));
        QVERIFY(m_state->bottomLink.isEmpty());
        // Return both stores the address and closes the Input frame.
        QVERIFY(!m_window->view().FrameVisible(Frame::Input));

        Click(m_window->Find(QStringLiteral("cmdImg2_4")));
        QTest::keyClicks(m_window->ui.frames.Text, QStringLiteral("https://example.org/"));
        Click(m_window->ui.frames.inputCMDok);
        QCOMPARE(m_state->bottomLink, QStringLiteral("https://example.org/"));
        QVERIFY(m_state->bottomMail.isEmpty());

        // Both question frames may be open at once; each OK closes only its own.
        m_window->view().SetEditorText(QStringLiteral("Contact"));
        Select(*m_window, QStringLiteral("Contact"));
        Click(m_window->Find(QStringLiteral("cmdImg2_3")));
        Click(m_window->Find(QStringLiteral("cmdImg_14")));
        QVERIFY(m_window->view().FrameVisible(Frame::Input));
        QVERIFY(m_window->view().FrameVisible(Frame::Input2));
        // Both question frames sit in the same rectangle, so only the one on top can be seen while
        // both are open.
        QCOMPARE(m_window->ui.frames.frameInput->geometry(),
                 m_window->ui.frames.frameInput2->geometry());
        // Cancel in Input2 closes only Input2; Input stays open underneath.
        Click(m_window->ui.frames.cmdCancel2);
        QVERIFY(m_window->view().FrameVisible(Frame::Input));
        QTest::keyClick(m_window->ui.frames.Text, Qt::Key_Escape);
        QVERIFY(!m_window->view().FrameVisible(Frame::Input));
        // Escape in Input closes it without storing anything, so the web address set earlier is
        // kept.
        QCOMPARE(m_state->bottomLink, QStringLiteral("https://example.org/"));
    }

    void tableFrame()
    {
        m_window->view().SetEditorText(QStringLiteral("AB"));
        QTextCursor cursor = m_window->ui.txtBody->textCursor();
        // The caret goes between A and B at position 1; the table must be inserted there.
        cursor.setPosition(1);
        m_window->ui.txtBody->setTextCursor(cursor);
        Click(m_window->Find(QStringLiteral("cmdImg_32")));
        m_window->ui.frames.txtRows->setText(QStringLiteral("2"));
        m_window->ui.frames.cbTable->setCurrentText(QStringLiteral("center"));
        Click(m_window->ui.frames.tableCMDok);
        QVERIFY(!m_window->view().FrameVisible(Frame::Table));
        // One row holding one cell, built once and used twice because two rows were asked for. The
        // table starts on a new line after "A", and a spacer paragraph plus CR LF comes before
        // "B".
        const QString cell = QStringLiteral("<tr>\r\n<td align='center'>E135</td>\r\n</tr>\r\n");
        QCOMPARE(m_window->view().EditorText(),
                 QStringLiteral("A\r\n<table width='80%' border='1' align='center'>\r\n") + cell +
                     cell + QStringLiteral("</table><p class='style2'>&nbsp; </p>\r\nB"));
        // The fields keep their values for the next use; Escape closes without inserting.
        Click(m_window->Find(QStringLiteral("cmdImg_32")));
        // The rows field keeps "2" from the last use instead of being reset when the frame opens
        // again.
        QCOMPARE(m_window->ui.frames.txtRows->text(), QStringLiteral("2"));
        QTest::keyClick(m_window->ui.frames.txtRows, Qt::Key_Escape);
        QVERIFY(!m_window->view().FrameVisible(Frame::Table));
        // Escape in the rows field closes the table frame; the text still ending in "B" shows
        // nothing was inserted after the caret.
        QVERIFY(m_window->view().EditorText().endsWith(QStringLiteral("B")));
    }

    void messageAndInfoFramesClose()
    {
        Click(m_window->Find(QStringLiteral("cmdImg_14")));
        QVERIFY(m_window->view().FrameVisible(Frame::Message));
        Click(m_window->ui.frames.msgcmdok);
        QVERIFY(!m_window->view().FrameVisible(Frame::Message));
        // The mail link with an empty editor shows only the message frame, and its OK closes it
        // without touching the editor.
        QVERIFY(m_window->view().EditorText().isEmpty());

        Click(m_window->Find(QStringLiteral("cmdImg_5")));
        // View opens the program folder's UPLOAD directory; the two paths are compared through
        // QDir so that differences in separators or relative parts don't matter.
        Click(m_window->ui.frames.infoCMDView);
        QVERIFY(m_window->view().FrameVisible(Frame::Info)); // View leaves the frame open
        QCOMPARE(m_window->opened.size(), 1);
        QCOMPARE(QDir(m_window->opened.at(0)).absolutePath(),
                 QDir(m_folder->Path(QStringLiteral("UPLOAD"))).absolutePath());
        Click(m_window->ui.frames.infoCMDConnect); // no FTP client configured: only closes
        QVERIFY(!m_window->view().FrameVisible(Frame::Info));
        // Nothing may be started as an outside program when Connect only closes the frame.
        QVERIFY(m_window->started.isEmpty());
        Click(m_window->Find(QStringLiteral("cmdImg_5")));
        Click(m_window->ui.frames.infoCmdOK);
        QVERIFY(!m_window->view().FrameVisible(Frame::Info));
    }

    // Open, lay out and publish run in a chain, and each step sets its own progress text: E37,
    // then E38, then E39.
    void openLayOutPublish()
    {
        // Open cancelled with an empty editor: the status stays as the import leaves it.
        Click(m_window->Find(QStringLiteral("cmdImg_0")));
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E36"));
        // No answer is queued, so the open dialog counts as cancelled; the request is still
        // recorded with its title.
        QCOMPARE(m_window->fileRequests.size(), 1);
        QCOMPARE(m_window->fileRequests.at(0).title, QStringLiteral("E88"));

        QDir(m_folder->path()).mkpath(QStringLiteral("docs"));
        // The first line is all capitals; the title field is expected to read "Annual Report
        // 2009".
        QString text = QStringLiteral("ANNUAL REPORT 2009\r\n");
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("Line %1 of the report.\r\n").arg(i);
        m_folder->WriteFile(QStringLiteral("docs/report.txt"), text);
        m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("docs/report.txt")));
        Click(m_window->Find(QStringLiteral("cmdImg_0")));
        QCOMPARE(m_window->view().EditorText(), text);
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E37"));
        QCOMPARE(m_window->view().StatusText(StatusField::Totals),
                 QStringLiteral("E42 %1").arg(text.size()));
        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("Annual Report 2009"));
        // Timer3 must not be left running once the import completes.
        QVERIFY(!m_window->ui.Timer3->isActive());

        // txtLines is set to 40 before layout; only the presence of at least one <newpage> marker
        // and a "Total Page : " count in Totals are checked.
        m_window->ui.txtLines->setText(QStringLiteral("40"));
        Click(m_window->Find(QStringLiteral("cmdImg_1")));
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E38"));
        QVERIFY(m_window->view()
                    .StatusText(StatusField::Totals)
                    .startsWith(QStringLiteral("Total Page : ")));
        QVERIFY(m_window->view().EditorText().contains(QStringLiteral("<newpage>")));

        Click(m_window->Find(QStringLiteral("cmdImg_2")));
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QStringLiteral("E39"));
        // The cancelled and the real open add nothing to opened, so its only entry is the page
        // that publish opened.
        QCOMPARE(m_window->opened.size(), 1);
        QVERIFY(m_window->opened.at(0).endsWith(QStringLiteral(".html")));
        QVERIFY(QFile::exists(m_window->opened.at(0)));

        // The upload information names the publication.
        Click(m_window->Find(QStringLiteral("cmdImg_5")));
        // After publishing, the info label quotes the output stem with .html, instead of the E77
        // text shown before.
        QVERIFY(m_window->ui.frames.lblInfo->text().contains(m_state->outputStem +
                                                             QStringLiteral(".html\"")));
        QCOMPARE(m_window->view().StatusText(StatusField::Progress), QString());
    }

    void colourCommands()
    {
        // Answers go to the colour dialogs in queue order; colorStarts records the colour each
        // dialog opened with, the first being 0xC0C0C0.
        m_window->colorAnswers.enqueue(0xFF0000);
        Click(m_window->Find(QStringLiteral("cmdImg2_0")));
        QCOMPARE(m_window->colorStarts.value(0), Rgb(0xC0C0C0));
        QCOMPARE(m_state->foreColor, Rgb(0xFF0000));
        // The foreground colour shows as txtFG's text colour: 0xFF0000 is QColor(255, 0, 0).
        QCOMPARE(m_window->ui.txtFG->palette().color(QPalette::Text), QColor(255, 0, 0));

        m_window->colorAnswers.enqueue(0x000A00);
        Click(m_window->Find(QStringLiteral("cmdImg2_1")));
        QCOMPARE(m_state->backColor, Rgb(0x000A00));
        // The background shows as txtFG's base colour: 0x000A00 has green 0x0A, which is 10.
        QCOMPARE(m_window->ui.txtFG->palette().color(QPalette::Base), QColor(0, 10, 0));

        // A cancelled dialog keeps the colour chosen before.
        Click(m_window->Find(QStringLiteral("cmdImg2_0")));
        // The queue is now empty, so this dialog counts as cancelled and the foreground from the
        // first answer stays.
        QCOMPARE(m_state->foreColor, Rgb(0xFF0000));
        QCOMPARE(m_window->ui.txtFG->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    void imageIsCopiedIntoTheProgramFolder()
    {
        // The picture is made in a temporary directory outside the program folder, so the copy
        // into that folder can be seen.
        QTemporaryDir elsewhere;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString source = QDir(elsewhere.path()).filePath(QStringLiteral("pic.png"));
        QVERIFY(picture.save(source));
        m_window->view().SetEditorText(QStringLiteral("AB"));
        QTextCursor cursor = m_window->ui.txtBody->textCursor();
        cursor.setPosition(1);
        m_window->ui.txtBody->setTextCursor(cursor);
        m_window->openFileAnswers.enqueue(source);
        Click(m_window->Find(QStringLiteral("cmdImg_17")));
        // Only the file name goes into the tag, inserted at the caret between A and B.
        QCOMPARE(m_window->view().EditorText(), QStringLiteral("A<img src='pic.png' />B"));
        QVERIFY(QFile::exists(m_folder->Path(QStringLiteral("pic.png"))));
        // Cancelled: nothing inserted.
        Click(m_window->Find(QStringLiteral("cmdImg_17")));
        // Nothing is queued for the second open, so it counts as cancelled and the text stays as
        // before.
        QCOMPARE(m_window->view().EditorText(), QStringLiteral("A<img src='pic.png' />B"));
    }

    void projectSavedAndOpenedAgain()
    {
        m_window->view().SetEditorText(QStringLiteral("My Story\r\nonce upon a time\r\n"));
        m_window->ui.txtPageW->setText(QStringLiteral("70%"));
        m_window->ui.cboAlignment->setCurrentText(QStringLiteral("Justify"));
        const QString project = m_folder->Path(QStringLiteral("Story.prj"));
        // Saving writes Story.prj and a Story.opt beside it; the state keeps only the file name,
        // not the full path.
        m_window->saveFileAnswers.enqueue(project);
        Click(m_window->Find(QStringLiteral("cmdImg_12")));
        QVERIFY(QFile::exists(project));
        QVERIFY(QFile::exists(m_folder->Path(QStringLiteral("Story.opt"))));
        QCOMPARE(m_state->projectFileName, QStringLiteral("Story.prj"));

        // Text, page width and alignment are changed after the save so that opening the project
        // again has to bring every one of them back.
        m_window->view().SetEditorText(QString());
        m_window->ui.txtPageW->setText(QStringLiteral("90%"));
        m_window->ui.cboAlignment->setCurrentIndex(0);
        m_window->openFileAnswers.enqueue(project);
        // Answer 1 to the one question about changes since the save lets them go; the question
        // count must be exactly one.
        m_window->choiceAnswers.enqueue(1); // the changes since the save are let go
        Click(m_window->Find(QStringLiteral("cmdImg_24")));
        QCOMPARE(m_window->questions.size(), 1);
        QVERIFY(m_window->view().EditorText().contains(QStringLiteral("once upon a time")));
        QCOMPARE(m_window->ui.txtPageW->text(), QStringLiteral("70%"));
        QCOMPARE(m_window->ui.cboAlignment->currentText(), QStringLiteral("Justify"));
        // The title is taken from the first line of the reopened text, and Totals shows a page
        // count as after a layout.
        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("My Story"));
        QVERIFY(m_window->view()
                    .StatusText(StatusField::Totals)
                    .startsWith(QStringLiteral("Total Page : ")));
    }

    void helpAndSkinAndLanguageFile()
    {
        // Help adds exactly the maker's help address to opened.
        Click(m_window->Find(QStringLiteral("cmdImg_18")));
        QCOMPARE(m_window->opened, QStringList{MakerHelpAddress()});

        Click(m_window->Find(QStringLiteral("cmdImg_31")));
        QCOMPARE(m_state->skinNumber, QStringLiteral("3"));
        // The skin number is written as the first line of KovraPage.ini, ended by CR LF.
        QVERIFY(m_folder->ReadFile(QStringLiteral("KovraPage.ini")).startsWith("3\r\n"));
        QCOMPARE(m_window->messages.size(), 1);
        QCOMPARE(m_window->messages.at(0).text, QStringLiteral("E122"));
        QCOMPARE(m_window->messages.at(0).title, QStringLiteral("KovraPage"));

        // Edit the language file: it is opened, the user confirms, the texts are reloaded.
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("N"));
        // After a language file with the N prefix is written, this command opens Lang_en.txt,
        // shows E144 and reloads, which is why lbAli then reads N4.
        Click(m_window->Find(QStringLiteral("cmdImg_28")));
        QVERIFY(m_window->opened.last().endsWith(QStringLiteral("Lang_en.txt")));
        QCOMPARE(m_window->messages.last().text, QStringLiteral("E144"));
        QCOMPARE(m_window->ui.lbAli->text(), QStringLiteral("N4"));
    }

    void languageReloadChangesCaptionsAndToolTips()
    {
        // The typed title must survive the reload; only captions and tool tips are replaced.
        m_window->ui.txtTitle->setText(QStringLiteral("Typed title"));
        // The new file is shorter, ending with the last entry the programs need: entries beyond
        // it keep the old language.
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("F"), 140);
        m_window->commands().Option(OptionId::ReloadLanguage);

        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("Typed title"));
        QCOMPARE(m_window->ui.txtFG->text(), QStringLiteral("F25"));
        QCOMPARE(m_window->ui.lbAli->text(), QStringLiteral("F4"));
        QCOMPARE(m_window->ui.lbPageW->text(), QStringLiteral("F35"));
        QCOMPARE(m_window->ui.lbPageW->toolTip(), QStringLiteral("E141"));
        QCOMPARE(m_window->ui.lbAli->toolTip(), QStringLiteral("F30"));
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg_0"))->toolTip(),
                 QStringLiteral("F12 (Ctrl+O)"));
        // Some tool tips show only the text, while others add the shortcut in parentheses;
        // separators have none.
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg_16"))->toolTip(), QStringLiteral("F65"));
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg_6"))->toolTip(), QString());
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg_32"))->toolTip(),
                 QStringLiteral("F126 (Ctrl+Shift+T)"));
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg2_3"))->toolTip(),
                 QStringLiteral("E142 (Ctrl+Shift+E)"));
        QCOMPARE(m_window->Find(QStringLiteral("cmdImg2_0"))->toolTip(),
                 QStringLiteral("F34 (Ctrl+Shift+F)"));
        QCOMPARE(m_window->ui.frames.msgcmdok->text(), QStringLiteral("F71"));
        QCOMPARE(m_window->ui.frames.cmdCancel->text(), QStringLiteral("F50"));
        QCOMPARE(m_window->ui.frames.lbTableW->text(), QStringLiteral("F136"));
        // Captions set once at start keep the language of the start.
        QCOMPARE(m_window->ui.frames.frameMessage->title(), QStringLiteral("  E78  "));
        // Frame titles and the window title are set once at start, so the reload leaves them in
        // the start language.
        QCOMPARE(m_window->ui.frames.frameTable->title(), QStringLiteral("  E101  "));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("K o v r a P a g e"));
    }

    void pageWidthKeepsItsPercentSign_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Deleting everything leaves only the sign, with the caret before it, so the typed "90"
        // ends up as "90%".
        QTest::newRow("typed after clearing") << true << "90"
                                              << "90%";
        QTest::newRow("set without sign") << false << "75"
                                          << "75%";
        // A text that already holds a percent sign anywhere is left as it is, even "9%0".
        QTest::newRow("set with the sign inside") << false << "9%0"
                                                  << "9%0";
        // An emptied field keeps only the sign.
        QTest::newRow("emptied") << false << ""
                                 << "%";
    }
    void pageWidthKeepsItsPercentSign()
    {
        QFETCH(bool, typed);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        if (typed) {
            m_window->ui.txtPageW->selectAll();
            QTest::keyClick(m_window->ui.txtPageW, Qt::Key_Delete);
            QCOMPARE(m_window->ui.txtPageW->text(), QStringLiteral("%"));
            QTest::keyClicks(m_window->ui.txtPageW, text);
        } else {
            m_window->ui.txtPageW->setText(text);
        }
        QCOMPARE(m_window->ui.txtPageW->text(), expected);
    }

    void aboutBox()
    {
        bool checked = false;
        // The inspector runs while the modal about box is shown, and Click below returns only
        // after the box has closed.
        m_window->aboutInspector = [&](QDialog& dialog) {
            auto* about = qobject_cast<frmAbout*>(&dialog);
            // Whatever a check finds, the box is closed so that the test goes on.
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            // If about is null, QVERIFY returns from the lambda here; the scope guard made just
            // above still rejects the dialog on that return, so a failed check never leaves the
            // modal box blocking the run.
            QVERIFY(about);
            checked = true;
            QCOMPARE(about->cmdOK->text(), QStringLiteral("E71"));
            QCOMPARE(about->cmdSysInfo->text(), QStringLiteral("E72"));
            QCOMPARE(about->lblTitle->text(), QStringLiteral("KovraPage"));
            QCOMPARE(about->lblVersion->text(), QStringLiteral("E74 " KOVRA_VERSION));
            // Twips::ToPixels turns the twip rectangle into pixels; the label must sit exactly
            // there.
            QCOMPARE(about->lblVersion->geometry(), Twips::ToPixels(1080, 480, 3885, 225));
            QVERIFY(!about->picIcon->pixmap().isNull());
            Click(about->cmdSysInfo);
            QCOMPARE(m_window->opened.last(), MakerHelpAddress());
            // Label1 is clicked at its centre by default and must open the maker's mail address.
            QTest::mouseClick(about->Label1, Qt::LeftButton);
            QCOMPARE(m_window->opened.last(), frmAbout::MakerMailAddress());
            // Centred on the main window.
            QVERIFY((about->frameGeometry().center() - m_window->frameGeometry().center())
                        .manhattanLength() <= 4);
            // Escape closes the box here; the guard's reject() runs afterwards as the lambda
            // exits.
            QTest::keyClick(about, Qt::Key_Escape);
        };
        Click(m_window->Find(QStringLiteral("cmdImg_29")));
        // checked shows that the inspector actually ran, so the checks above can't pass by being
        // skipped.
        QVERIFY(checked);
        QCOMPARE(m_window->aboutShown, 1);

        // Enter closes it too (OK is the default button).
        m_window->aboutInspector = [&](QDialog& dialog) {
            // Return triggers the default button, which closes the box, and aboutShown counts two
            // showings.
            QTest::keyClick(&dialog, Qt::Key_Return);
        };
        Click(m_window->Find(QStringLiteral("cmdImg_29")));
        QCOMPARE(m_window->aboutShown, 2);
        // No about box may stay visible among the top-level widgets after either showing.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmAbout*>(widget) || !widget->isVisible());
    }

    void reloadReadsTheSavedProject()
    {
        // Right after an import the project names no file: Reload leaves the editor alone.
        m_state->projectPath = QStringLiteral("Story.prj");
        // A project path made of a bare file name, as after an import, names no file to read, so
        // Reload leaves "current" in the editor.
        m_window->view().SetEditorText(QStringLiteral("current"));
        Click(m_window->Find(QStringLiteral("cmdImg_7")));
        QCOMPARE(m_window->view().EditorText(), QStringLiteral("current"));
        m_folder->WriteFile(QStringLiteral("Saved.prj"), QStringLiteral("saved text\r\n"));
        m_state->projectPath = m_folder->Path(QStringLiteral("Saved.prj"));
        // Answer 1 lets go of the current text; the editor then holds the saved file exactly,
        // trailing CR LF included.
        m_window->choiceAnswers.enqueue(1); // "current" is let go
        Click(m_window->Find(QStringLiteral("cmdImg_7")));
        QCOMPARE(m_window->view().EditorText(), QStringLiteral("saved text\r\n"));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKovraPage2Commands)
#include "tst_kovrapage2_commands.moc"
