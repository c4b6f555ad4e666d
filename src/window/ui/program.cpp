#include "ui/program.h"

#include "commands/lifecycle.h"
#include "core/message_entries.h"
#include "core/shared_state.h"
#include "platform/program_folder.h"
#include "platform/program_lock.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/signal_bridge.h"
#include "ui/window_variant.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>

#include <csignal>

namespace kovra {

namespace {

// The installed application icon, as the desktop's menu shows it: from the icon theme when
// installed where the desktop looks, else from the files installed beside the programs (another
// prefix), else the same picture drawn by the program (the build's program folder).
QIcon ApplicationIcon()
{
    const QString name = QStringLiteral("kovrapage");
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    const QDir hicolor(CurrentProgramFolderPlaces().shippedData +
                       QStringLiteral("/../icons/hicolor"));
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file =
            hicolor.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(name));
        if (QFileInfo(file).isFile())
            icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? Pictures::ProgramIcon() : icon;
}

} // namespace

void BeepAndShowStartFailure(const QString& message)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Critical, MessageBoxTitle, message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

StartupResult StartOrReport(SharedState& state, int variantNumber, const StartFailureReport& report)
{
    StartupResult result = StartProgram(state, QString::number(variantNumber));
    if (!result.ok && report)
        report(result.error);
    return result;
}

QString DocumentArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments.at(i).startsWith(QLatin1Char('-')))
            return arguments.at(i);
    return {};
}

int RunProgram(QApplication& app, std::unique_ptr<WindowVariant> variant)
{
    // A file-size limit must make a save or a publish fail with a message, not end the program
    // in the middle of writing.
    std::signal(SIGXFSZ, SIG_IGN);
    Pictures::EnsureIconTheme();
    const QIcon icon = ApplicationIcon();
    QApplication::setWindowIcon(icon);
    // Ties the windows to the desktop entry (its icon and name on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kovrasystems.KovraPage"));

    SharedState state;
    const StartupResult started = StartOrReport(state, variant->Number());
    if (!started.ok)
        return 1;

    // One program at a time in a program folder; a second window (or kovrapage-publish) waits
    // briefly, then gives way.
    ProgramFolderLock lock(state.programFolder);
    if (!lock.Acquire(ProgramFolderLockWaitMs())) {
        QString message =
            state.messages.at(lock.HeldElsewhere() ? Msg::FolderInUse : Msg::FolderNotLockable) +
            QStringLiteral("\n\n") + QDir::toNativeSeparators(state.programFolder);
        if (lock.HeldElsewhere() && !lock.Holder().isEmpty())
            message += QStringLiteral("\n") + lock.Holder();
        BeepAndShowStartFailure(message);
        return 1;
    }
    CleanUpAfterEarlierRuns(state.programFolder);

    SignalBridge signals;
    frmMain window(state, std::move(variant));
    window.setWindowIcon(icon);
    QObject::connect(&signals, &SignalBridge::terminationRequested, &window,
                     [&window](int) { window.EndWithoutAsking(); });
    // The session manager asks for the data first and ends the program afterwards (unless the
    // logout is cancelled): the settings and changed work are saved at once, the rest of the
    // exit follows.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) {
                         window.SaveSettingsNow();
                         window.KeepWorkForSessionEnd();
                     });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window,
                     [&window] { window.RunShutdown(); });

    std::optional<WindowPlace> place;
    if (started.settings)
        place = started.settings->place;
    window.Load(place);
    if (!started.notice.isEmpty()) {
        const QString notice = started.notice;
        QTimer::singleShot(0, &window, [&window, notice] {
            window.view().ShowMessage(MessageIcon::Information, MessageBoxTitle, notice);
        });
    }

    // Work an earlier run could not ask about is offered before anything else opens.
    QTimer::singleShot(0, &window, [&window] { window.OfferRecoveredWork(); });
    const QString document = DocumentArgument(app.arguments());
    if (!document.isEmpty())
        QTimer::singleShot(0, &window,
                           [&window, document] { window.OpenDocumentAtStart(document); });
    return app.exec();
}

} // namespace kovra
