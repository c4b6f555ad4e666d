// The check before publishing in the window: both publish commands run it first, its frame
// lists the problems (a click puts the caret at one), and its three buttons publish anyway, fix
// what can be fixed through the editor, or cancel. The check alone runs from KovraPage_2's key.

#include "platform/program_folder.h"
#include "ui/support/scripted_window.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace kovra;
using namespace kovra::test;

namespace {

void Click(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() / 2, widget->height() / 2));
}

} // namespace

class TestCheckBeforePublishing : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;

    View& view() { return m_window->view(); }
    const InWindowFrames& frames() { return m_window->ui.frames; }

    // Opens a small document so that the project has a name to publish under, then puts text
    // in the editor.
    void Start(const QString& text)
    {
        QDir(m_folder->path()).mkpath(QStringLiteral("docs"));
        m_folder->WriteFile(QStringLiteral("docs/notes.txt"), QStringLiteral("Notes\r\n"));
        m_window->openFileAnswers.enqueue(m_folder->Path(QStringLiteral("docs/notes.txt")));
        Click(m_window->Find(QStringLiteral("cmdImg_0")));
        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("Notes"));
        view().SetEditorText(text);
    }
    // Nothing of a publication was written.
    bool NothingPublished()
    {
        const QDir upload(UploadRoot(m_folder->path()));
        return m_window->opened.isEmpty() &&
               upload.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    }
    void Publish() { Click(m_window->Find(QStringLiteral("cmdImg_2"))); }

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<SharedState>();
        m_window = StartKovraPage2(*m_state);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    // A problem holds the publication back; Cancel leaves text, options and folders as they were.
    void problemShowsFrameAndCancelLeavesAll()
    {
        const QString text = QStringLiteral("Fish & chips\r\n");
        Start(text);
        m_state->soundPath = QStringLiteral("gone.mid");
        Publish();
        QVERIFY(view().FrameVisible(Frame::Check));
        QCOMPARE(view().FrameCaption(Frame::Check), QStringLiteral("  E189  "));
        QVERIFY(frames().checkCMDPublish->isVisible());
        QCOMPARE(frames().checkCMDPublish->text(), QStringLiteral("E190"));
        QCOMPARE(frames().checkCMDFix->text(), QStringLiteral("E191"));
        QCOMPARE(frames().checkCMDCancel->text(), QStringLiteral("E192"));
        // The options' problems first (no place), then those of the text by line and column.
        QCOMPARE(frames().checkList->count(), 2);
        QVERIFY(!frames().checkList->item(0)->text().contains(u':'));
        QVERIFY2(frames().checkList->item(1)->text().startsWith(QStringLiteral("1:6  ")),
                 qPrintable(frames().checkList->item(1)->text()));
        QVERIFY(NothingPublished());

        Click(frames().checkCMDCancel);
        QVERIFY(!view().FrameVisible(Frame::Check));
        QCOMPARE(view().EditorText(), text);
        QCOMPARE(m_state->soundPath, QStringLiteral("gone.mid"));
        QVERIFY(NothingPublished());
    }

    void publishAnywayPublishes()
    {
        const QString text = QStringLiteral("Fish & chips\r\n");
        Start(text);
        Click(m_window->Find(QStringLiteral("cmdImg_27"))); // the other publish command
        QVERIFY(view().FrameVisible(Frame::Check));
        QVERIFY(NothingPublished());
        Click(frames().checkCMDPublish);
        QVERIFY(!view().FrameVisible(Frame::Check));
        QCOMPARE(m_window->opened.size(), 1);
        QVERIFY(QFile::exists(m_window->opened.at(0)));
        QCOMPARE(view().EditorText(), text);
        QCOMPARE(m_state->siteMode, 1);
    }

    // Fix mends the text through the editor (one undo step) and drops a missing sound; the
    // check then finds nothing and publishing goes straight through.
    void fixLeavesNothingToFind()
    {
        Start(QStringLiteral("Fish & chips\r\n<b>bold\r\n"));
        m_state->soundPath = QStringLiteral("gone.mid");
        Publish();
        QVERIFY(view().FrameVisible(Frame::Check));
        QCOMPARE(frames().checkList->count(), 3);
        Click(frames().checkCMDFix);
        QVERIFY(!view().FrameVisible(Frame::Check));
        QCOMPARE(view().EditorText(), QStringLiteral("Fish &amp; chips\r\n<b>bold</b>\r\n"));
        QVERIFY(m_state->soundPath.isEmpty());
        QCOMPARE(view().StatusText(StatusField::Progress), QStringLiteral("E193"));
        QVERIFY(NothingPublished());

        m_window->ui.txtBody->undo();
        QCOMPARE(view().EditorText(), QStringLiteral("Fish & chips\r\n<b>bold\r\n"));
        m_window->ui.txtBody->redo();

        Publish();
        QVERIFY(!view().FrameVisible(Frame::Check));
        QCOMPARE(m_window->opened.size(), 1);
        QVERIFY(m_window->messages.isEmpty());
    }

    // What no fix mends stays listed, and the publication stays held back.
    void fixKeepsWhatItCannotMend()
    {
        Start(QStringLiteral("Fish & chips <NEWPAGE>\r\n"));
        Publish();
        QCOMPARE(frames().checkList->count(), 2);
        Click(frames().checkCMDFix);
        QVERIFY(view().FrameVisible(Frame::Check));
        QCOMPARE(frames().checkList->count(), 1);
        QVERIFY(frames().checkList->item(0)->text().startsWith(
            QStringLiteral("1:18  "))); // after the "&amp;"
        QVERIFY(NothingPublished());
        Click(frames().checkCMDPublish);
        QCOMPARE(m_window->opened.size(), 1);
    }

    void clickPutsCaretAtProblem()
    {
        // The place counts CR LF as the end of one line; the editor holds one character there.
        Start(QStringLiteral("First line\r\nSecond & last\r\n"));
        Publish();
        QCOMPARE(frames().checkList->count(), 1);
        QListWidget* list = frames().checkList;
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("2:8  ")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        const QTextCursor caret = m_window->ui.txtBody->textCursor();
        QCOMPARE(caret.blockNumber(), 1);
        QCOMPARE(caret.positionInBlock(), 7);
        QVERIFY(view().FrameVisible(Frame::Check));
        QVERIFY(NothingPublished());
    }

    void cleanTextPublishesWithoutFrame()
    {
        Start(QStringLiteral("Fish &amp; chips<br />\r\n<p align=center>Menu</p>\r\n"));
        Publish();
        QVERIFY(!view().FrameVisible(Frame::Check));
        QCOMPARE(m_window->opened.size(), 1);
        QVERIFY(QFile::exists(m_window->opened.at(0)));
    }

    // The check alone: the frame offers no publication; a clean text says so.
    void checkKeyAlone()
    {
        Start(QStringLiteral("Fish & chips\r\n"));
        QTest::keyClick(m_window->ui.txtBody, Qt::Key_F7);
        QVERIFY(view().FrameVisible(Frame::Check));
        QVERIFY(!frames().checkCMDPublish->isVisible());
        QVERIFY(frames().checkCMDFix->isVisible());
        Click(frames().checkCMDFix);
        QVERIFY(!view().FrameVisible(Frame::Check));
        QVERIFY(NothingPublished());

        QTest::keyClick(m_window->ui.txtBody, Qt::Key_F7);
        QVERIFY(!view().FrameVisible(Frame::Check));
        QVERIFY(view().FrameVisible(Frame::Message));
        QCOMPARE(frames().lbmsg->text(), QStringLiteral("E193"));
        QVERIFY(NothingPublished());
    }
};

QTEST_MAIN(TestCheckBeforePublishing)
#include "tst_check_before_publishing.moc"
