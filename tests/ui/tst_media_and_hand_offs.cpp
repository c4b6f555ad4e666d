// In the window: a background picture or sound chosen in another folder is copied into the
// program folder and published with the pages; once set it can be removed; a browser, file
// manager, FTP client or text editor that cannot be started is said, with the path to open by
// hand, and the status field tells what happened.

#include "core/ids.h"
#include "core/message_entries.h"
#include "html/publish_check.h"
#include "i18n/language_file.h"
#include "platform/program_folder.h"
#include "ui/commandbar/command_bar.h"
#include "ui/support/scripted_window.h"
#include "ui/variant_kovrapage1.h"

#include <QPushButton>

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

QString Entry(int entry)
{
    return QStringLiteral("E%1").arg(entry);
}

} // namespace

class TestMediaAndHandOffs : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;

    View& view() { return m_window->view(); }
    QString Status() { return view().StatusText(StatusField::Progress); }
    void ClickCommand(int commandId)
    {
        Click(m_window->Find(QStringLiteral("cmdImg_%1").arg(commandId)));
    }
    void ClickOption(int optionId)
    {
        Click(m_window->Find(QStringLiteral("cmdImg2_%1").arg(optionId)));
    }
    // A file in a folder of its own, away from the program folder.
    QString OutsideFile(const QString& name, const QByteArray& bytes)
    {
        QDir(m_folder->path()).mkpath(QStringLiteral("elsewhere"));
        const QString path = m_folder->Path(QStringLiteral("elsewhere/") + name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }
    // Opens a small document so that the project has a name to publish under.
    void OpenNotes()
    {
        m_window->openFileAnswers.enqueue(OutsideFile(QStringLiteral("notes.txt"), "Notes\r\n"));
        ClickCommand(CommandId::Open);
        QCOMPARE(m_window->ui.txtTitle->text(), QStringLiteral("Notes"));
        QCOMPARE(Status(), Entry(Msg::StatusDocumentOpened));
    }
    QString Publication(const QString& name = {})
    {
        return QDir(UploadRoot(m_folder->path())).filePath(QStringLiteral("Notes/") + name);
    }

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->WriteLanguage(QStringLiteral("en"), QStringLiteral("E"), KeptWorkEntry::Last);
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

    // Picture and sound from another folder reach the publication; a different file of the
    // same name in the program folder is replaced only when the user says so.
    void backgroundMediaFromElsewhereArePublished()
    {
        OpenNotes();
        m_window->openFileAnswers.enqueue(OutsideFile(QStringLiteral("paper.gif"), "GIF89a"));
        ClickOption(OptionId::BackImage);
        m_window->openFileAnswers.enqueue(OutsideFile(QStringLiteral("tune.mid"), "MThd"));
        ClickOption(OptionId::BackSound);
        QVERIFY(m_window->questions.isEmpty());
        QCOMPARE(m_folder->ReadFile(QStringLiteral("paper.gif")), QByteArray("GIF89a"));
        QCOMPARE(m_folder->ReadFile(QStringLiteral("tune.mid")), QByteArray("MThd"));

        ClickCommand(CommandId::PublishLines);
        QVERIFY2(m_window->messages.isEmpty(), qPrintable(m_window->messages.value(0).text));
        QVERIFY(QFileInfo::exists(Publication(QStringLiteral("paper.gif"))));
        QVERIFY(QFileInfo::exists(Publication(QStringLiteral("tune.mid"))));

        // Another tune.mid: a question; "use the one there" keeps the file that is there.
        const QString other = OutsideFile(QStringLiteral("tune.mid"), "another tune");
        m_window->choiceAnswers.enqueue(0); // choose another sound
        m_window->choiceAnswers.enqueue(1); // use the one there
        m_window->openFileAnswers.enqueue(other);
        ClickOption(OptionId::BackSound);
        QCOMPARE(m_window->questions.size(), 2);
        QCOMPARE(m_window->questions[1].first, Entry(KeptWorkEntry::NameTaken));
        QCOMPARE(m_folder->ReadFile(QStringLiteral("tune.mid")), QByteArray("MThd"));
        QCOMPARE(m_state->soundPath, QStringLiteral("tune.mid"));
    }

    // A picture, sound or image the pages use that is gone by the time of publishing is listed
    // before anything is written, never left out in silence.
    void missingMediaAreListedBeforePublishing()
    {
        OpenNotes();
        m_window->openFileAnswers.enqueue(OutsideFile(QStringLiteral("paper.gif"), "GIF89a"));
        ClickOption(OptionId::BackImage);
        m_window->openFileAnswers.enqueue(OutsideFile(QStringLiteral("tune.mid"), "MThd"));
        ClickOption(OptionId::BackSound);
        QVERIFY(QFile::remove(m_folder->Path(QStringLiteral("paper.gif"))));
        QVERIFY(QFile::remove(m_folder->Path(QStringLiteral("tune.mid"))));
        view().SetEditorText(QStringLiteral("Notes <img src='gone.png' />\r\n"));

        ClickCommand(CommandId::PublishLines);
        QVERIFY(view().FrameVisible(Frame::Check));
        QStringList listed;
        for (int row = 0; row < m_window->ui.frames.checkList->count(); ++row)
            listed.append(m_window->ui.frames.checkList->item(row)->text());
        QCOMPARE(listed.size(), 3);
        QVERIFY2(listed.filter(QStringLiteral("E") + QString::number(CheckEntry::MissingBackground))
                         .size() == 1,
                 qPrintable(listed.join(u'|')));
        QCOMPARE(
            listed.filter(QStringLiteral("E") + QString::number(CheckEntry::MissingSound)).size(),
            1);
        QCOMPARE(
            listed.filter(QStringLiteral("E") + QString::number(CheckEntry::MissingMedia)).size(),
            1);
        QVERIFY(!QFileInfo::exists(Publication()));
    }

    // Once set, the command asks first: another file, remove it, or keep it.
    void setPictureAndSoundCanBeRemoved()
    {
        m_window->openFileAnswers.enqueue(OutsideFile(QStringLiteral("paper.gif"), "GIF89a"));
        ClickOption(OptionId::BackImage);
        m_window->openFileAnswers.enqueue(OutsideFile(QStringLiteral("tune.wav"), "RIFF"));
        ClickOption(OptionId::BackSound);

        ClickOption(OptionId::BackImage); // no answer: the Cancel button, which keeps it
        QCOMPARE(m_state->backImagePath, QStringLiteral("paper.gif"));
        QCOMPARE(m_window->questions.last().first, Entry(KeptWorkEntry::PictureIsSet));

        m_window->choiceAnswers.enqueue(1);
        ClickOption(OptionId::BackImage);
        QCOMPARE(m_state->backImagePath, QString());
        QCOMPARE(Status(), Entry(KeptWorkEntry::PictureRemoved));

        m_window->choiceAnswers.enqueue(1);
        ClickOption(OptionId::BackSound);
        QCOMPARE(m_state->soundPath, QString());
        QCOMPARE(Status(), Entry(KeptWorkEntry::SoundRemoved));
        QCOMPARE(m_window->questions.size(), 3);
        QVERIFY(m_window->messages.isEmpty());

        // Nothing set: the file dialog comes straight away.
        const qsizetype dialogs = m_window->fileRequests.size();
        ClickOption(OptionId::BackImage);
        QCOMPARE(m_window->questions.size(), 3);
        QCOMPARE(m_window->fileRequests.size(), dialogs + 1);
    }

    // A hand-off that finds nothing to start names what and where; the status says so.
    void failedHandOffsAreSaid()
    {
        OpenNotes();
        m_window->desktopWorks = false;

        // Published all the same, and the status says where.
        ClickCommand(CommandId::PublishLines);
        QVERIFY(QFileInfo::exists(Publication(QStringLiteral("notes.html"))));
        const QString folder = QDir::toNativeSeparators(Publication());
        QCOMPARE(m_window->messages.size(), 1);
        QCOMPARE(m_window->messages[0].text, Entry(KeptWorkEntry::BrowserNotOpened) + u'\n' +
                                                 folder + QStringLiteral("notes.html"));
        QCOMPARE(Status(), Entry(KeptWorkEntry::StatusPublishedNotShown));

        // The upload information's buttons: the folder, then an FTP client that will not start.
        ClickCommand(CommandId::UploadInfo);
        Click(m_window->ui.frames.infoCMDView);
        QCOMPARE(m_window->messages.size(), 2);
        QCOMPARE(m_window->messages[1].text,
                 Entry(KeptWorkEntry::FolderNotOpened) + u'\n' + folder);
        QCOMPARE(Status(), Entry(KeptWorkEntry::StatusNotOpened));

        m_state->ftpClientPath = QStringLiteral("/opt/ftp/client");
        Click(m_window->ui.frames.infoCMDConnect);
        QCOMPARE(m_window->messages.size(), 3);
        QCOMPARE(m_window->messages[2].text,
                 Entry(KeptWorkEntry::FtpClientNotStarted) + QStringLiteral("\n/opt/ftp/client"));

        // No FTP client configured: the folder to upload some other way.
        m_state->ftpClientPath.clear();
        ClickCommand(CommandId::UploadInfo);
        Click(m_window->ui.frames.infoCMDConnect);
        QCOMPARE(m_window->messages.size(), 4);
        QCOMPARE(m_window->messages[3].text, Entry(KeptWorkEntry::NoFtpClient) + u'\n' + folder);

        // Edit Language File: no claim that the file is open, and no reload.
        ClickCommand(CommandId::EditLanguage);
        QCOMPARE(m_window->messages.size(), 5);
        QCOMPARE(m_window->messages[4].text, Entry(KeptWorkEntry::EditorNotOpened) + u'\n' +
                                                 QDir::toNativeSeparators(LanguageFilePath(
                                                     m_folder->path(), QStringLiteral("en"))));
        QCOMPARE(Status(), Entry(KeptWorkEntry::StatusNotOpened));

        ClickCommand(CommandId::Help);
        QCOMPARE(m_window->messages.size(), 6);
        QVERIFY(
            m_window->messages[5].text.startsWith(Entry(KeptWorkEntry::AddressNotOpened) + u'\n'));
        for (const auto& message : std::as_const(m_window->messages))
            QCOMPARE(message.icon, MessageIcon::Error);
    }

    // KovraPage_1's menu empties the status after a command, but not the report of a hand-off
    // that failed.
    void commandBarKeepsAFailedHandOffSaid()
    {
        m_window.reset();
        auto variant = std::make_unique<KovraPage1Variant>();
        KovraPage1Variant* kovraPage1 = variant.get();
        m_window = StartWindow(*m_state, std::move(variant));
        QVERIFY(m_window);
        m_window->desktopWorks = false;
        kovraPage1->cmdMenu->Button(QStringLiteral("HELPM:HELP"))->trigger();
        QCOMPARE(m_window->messages.size(), 1);
        QCOMPARE(Status(), Entry(KeptWorkEntry::StatusNotOpened));

        m_window->desktopWorks = true;
        kovraPage1->cmdMenu->Button(QStringLiteral("HELPM:HELP"))->trigger();
        QCOMPARE(Status(), QString());
    }

    // The window's own hand-off to the desktop: xdg-open that finds no program for the file
    // gives up at once, and that is a failure; one that opens it is a success. The file reaches
    // it as one file URL.
    void desktopOpenerIsWatched_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no program for the file") << 3 << false;
        QTest::newRow("opened") << 0 << true;
    }
    void desktopOpenerIsWatched()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, opened);
        QDir(m_folder->path()).mkpath(QStringLiteral("bin"));
        const QString opener = m_folder->Path(QStringLiteral("bin/xdg-open"));
        m_folder->WriteFile(
            QStringLiteral("bin/xdg-open"),
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" >\"$0.arg\"\nexit %1\n").arg(exitCode));
        QVERIFY(QFile::setPermissions(opener, QFile::permissions(opener) | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH",
                QFile::encodeName(m_folder->Path(QStringLiteral("bin"))) + ":/usr/bin:/bin");
        const QString page = m_folder->Path(QStringLiteral("my pages/start.html"));
        const bool result = static_cast<WindowView&>(view()).WindowView::OpenWithDesktop(page);
        qputenv("PATH", path);
        QCOMPARE(result, opened);
        QCOMPARE(QString::fromUtf8(m_folder->ReadFile(QStringLiteral("bin/xdg-open.arg"))),
                 QString::fromUtf8(QUrl::fromLocalFile(page).toEncoded()));
    }

    // A cancelled Open says "Ready", never "Document opened".
    void cancelledOpenIsNotOpened()
    {
        OpenNotes();
        ClickCommand(CommandId::Open);
        QCOMPARE(Status(), Entry(Msg::StatusReady));
        QCOMPARE(view().EditorText(), QStringLiteral("Notes\r\n"));
    }
};

QTEST_MAIN(TestMediaAndHandOffs)
#include "tst_media_and_hand_offs.moc"
