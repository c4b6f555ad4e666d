// A conversion that takes long shows a busy indicator over the window with a Cancel button; the
// window goes on painting and handling its timers, takes no other command meanwhile, and a
// Cancel stops the converter and leaves everything as it was before the Open.

#include "commands/unsaved_work.h"
#include "core/ids.h"
#include "core/message_entries.h"
#include "platform/program_folder.h"
#include "ui/support/scripted_window.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProgressDialog>

#include <cerrno>
#include <csignal>

using namespace kovra;
using namespace kovra::test;

namespace {

// A PDF converter that writes part of its output, tells its process number and then works on
// for far longer than any test waits.
QString WriteSlowConverter(const ProgramFolder& folder, const QString& pidFile)
{
    const QString path = folder.Path(QStringLiteral("slow-pdftotext"));
    folder.WriteFile(QStringLiteral("slow-pdftotext"), QStringLiteral("#!/bin/sh\n"
                                                                      "echo $$ > '%1'\n"
                                                                      "for last; do :; done\n"
                                                                      "echo partial > \"$last\"\n"
                                                                      "exec sleep 60\n")
                                                           .arg(pidFile));
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

bool ProcessRuns(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

QProgressDialog* BusyIndicator(const QWidget& window)
{
    return window.findChild<QProgressDialog*>(QStringLiteral("busyIndicator"));
}

} // namespace

class TestLongConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cancelLeavesEverythingAsBefore()
    {
        ProgramFolder folder;
        const QString pidFile = folder.Path(QStringLiteral("converter.pid"));
        qputenv("KOVRA_PDFTOTEXT", WriteSlowConverter(folder, pidFile).toUtf8());
        qputenv("KOVRA_PDF_TIME_LIMIT_MS", "60000");
        const auto restore = qScopeGuard([] {
            qunsetenv("KOVRA_PDFTOTEXT");
            qunsetenv("KOVRA_PDF_TIME_LIMIT_MS");
        });
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("docs")));
        folder.WriteFile(QStringLiteral("docs/report.pdf"), QStringLiteral("%PDF-1.4\n"));

        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        const QString scratch = ScratchFilePath(state.programFolder);
        folder.WriteFile(QFileInfo(scratch).fileName(), QStringLiteral("earlier scratch\r\n"));
        window->view().SetEditorText(QStringLiteral("The earlier text\r\n"));
        window->view().SetOptionText(OptionField::Title, QStringLiteral("Earlier Title"));
        state.projectName = QStringLiteral("Earlier_Title");
        state.projectPath = QStringLiteral("Earlier_Title.prj");
        MarkWorkSaved(state, window->view()); // saved: the Open asks nothing before converting
        const QStringList filesBefore = FilesBelow(WorkFolderPath(state.programFolder));

        // While the converter runs: the window's timers go on, another command is turned away,
        // and once the indicator is up its Cancel is pressed.
        bool indicatorShown = false, otherCommandRan = true;
        int ticks = 0;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            ++ticks;
            QProgressDialog* indicator = BusyIndicator(*window);
            if (!indicator || !indicator->isVisible() || indicatorShown)
                return;
            indicatorShown = true;
            QCOMPARE(indicator->labelText(), state.messages.at(Msg::ConvertingDocument));
            otherCommandRan = window->commands().Command(CommandId::Bold);
            QVERIFY(QFileInfo::exists(pidFile));
            auto* cancel = indicator->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), state.messages.at(Msg::Cancel));
            cancel->click();
        });
        poll.start();
        window->openFileAnswers.enqueue(folder.Path(QStringLiteral("docs/report.pdf")));
        QVERIFY(window->commands().Command(CommandId::Open));
        poll.stop();

        QVERIFY(indicatorShown);
        QVERIFY(ticks > 1);
        QVERIFY(!otherCommandRan);
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        const qint64 converter = pid.readAll().trimmed().toLongLong();
        QVERIFY(!ProcessRuns(converter));

        const WindowControls& ui = window->ui;
        QCOMPARE(ui.txtBody->toPlainText(), QStringLiteral("The earlier text\n"));
        QCOMPARE(ui.txtTitle->text(), QStringLiteral("Earlier Title"));
        QCOMPARE(state.projectPath, QStringLiteral("Earlier_Title.prj"));
        QCOMPARE(folder.ReadFile(QFileInfo(scratch).fileName()), QByteArray("earlier scratch\r\n"));
        QCOMPARE(FilesBelow(WorkFolderPath(state.programFolder)), filesBefore);
        QVERIFY2(window->messages.isEmpty(), qPrintable(window->messages.value(0).text));
        QCOMPARE(ui.StaLab[StatusField::Progress]->text(), state.messages.at(Msg::StatusReady));
        QVERIFY(!ui.Timer3->isActive());
        QTRY_VERIFY(!BusyIndicator(*window));

        // The next Open works as ever.
        folder.WriteFile(QStringLiteral("docs/next.txt"), QStringLiteral("Next Document\r\n"));
        window->openFileAnswers.enqueue(folder.Path(QStringLiteral("docs/next.txt")));
        QVERIFY(window->commands().Command(CommandId::Open));
        QCOMPARE(ui.txtTitle->text(), QStringLiteral("Next Document"));
    }

    // A conversion that is over at once shows no indicator at all.
    void quickConversionShowsNoIndicator()
    {
        ProgramFolder folder;
        folder.WriteFile(QStringLiteral("story.txt"), QStringLiteral("A Story\r\n"));
        SharedState state;
        auto window = StartKovraPage2(state);
        QVERIFY(window);
        window->openFileAnswers.enqueue(folder.Path(QStringLiteral("story.txt")));
        QVERIFY(window->commands().Command(CommandId::Open));
        QCOMPARE(window->ui.txtTitle->text(), QStringLiteral("A Story"));
        QVERIFY(!BusyIndicator(*window));
    }
};

QTEST_MAIN(TestLongConversion)
#include "tst_long_conversion.moc"
