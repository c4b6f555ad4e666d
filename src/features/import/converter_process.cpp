#include "import/converter_process.h"

#include "core/view.h"

#include <QElapsedTimer>
#include <QProcess>

#include <signal.h>
#include <unistd.h>

namespace kovra {

namespace {

// How long one wait slice lasts before the window gets its events again.
constexpr int SliceMs = 20;
// Enough of stderr to explain a failure.
constexpr qsizetype MaxErrorOutput = 4096;

void KillGroup(qint64 pid)
{
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
}

void KeepTail(QByteArray& kept, const QByteArray& more)
{
    kept += more;
    if (kept.size() > MaxErrorOutput)
        kept = kept.right(MaxErrorOutput);
}

} // namespace

ConverterRun RunConverter(View& view, const QString& program, const QStringList& arguments,
                          int timeLimitMs)
{
    ConverterRun run;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // A group of its own: a time-out can then stop the converter and everything it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1)) {
        run.outcome = ConverterRun::Outcome::NotStarted;
        run.errorOutput = process.errorString();
        return run;
    }
    const qint64 pid = process.processId();

    QByteArray errors;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    while (!process.waitForFinished(SliceMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        KeepTail(errors, process.readAllStandardError());
        view.ProcessEvents();
        if (clock.elapsed() >= timeLimitMs) {
            timedOut = true;
            KillGroup(pid);
            process.kill();
            process.waitForFinished(5000);
            break;
        }
    }
    if (!timedOut)
        KillGroup(pid); // helpers that outlived the converter; the group is empty otherwise
    KeepTail(errors, process.readAllStandardError());
    run.errorOutput = QString::fromLocal8Bit(errors).trimmed();

    if (timedOut)
        run.outcome = ConverterRun::Outcome::TimedOut;
    else if (process.exitStatus() == QProcess::CrashExit)
        run.outcome = ConverterRun::Outcome::Crashed;
    else
        run.outcome = ConverterRun::Outcome::Finished;
    run.exitCode = process.exitCode();
    return run;
}

} // namespace kovra
