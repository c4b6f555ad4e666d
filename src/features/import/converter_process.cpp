#include "import/converter_process.h"

#include "core/view.h"
#include "platform/stop_request.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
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

void SetLimit(int resource, qint64 bytes)
{
    if (bytes <= 0)
        return;
    struct rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    ::setrlimit(resource, &limit);
}

// The signals that end a program that ran out of memory, broke its output limit or failed.
bool IsFatalSignal(int signalNumber)
{
    return signalNumber == SIGABRT || signalNumber == SIGSEGV || signalNumber == SIGBUS ||
           signalNumber == SIGKILL || signalNumber == SIGXFSZ || signalNumber == SIGILL;
}

// The system stops a file at the output limit exactly; a helper deeper down that broke it may
// have been ended without its starter saying so, but its file tells.
bool WroteUpToLimit(const QString& folder, qint64 limit)
{
    if (folder.isEmpty() || limit <= 0)
        return false;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().size() >= limit)
            return true;
    }
    return false;
}

} // namespace

ConverterRun RunConverter(View& view, const QString& program, const QStringList& arguments,
                          const ConverterLimits& limits)
{
    ConverterRun run;
    if (StopRequested()) {
        run.outcome = ConverterRun::Outcome::Stopped;
        return run;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    if (!limits.temporaryFolder.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), limits.temporaryFolder);
        process.setProcessEnvironment(environment);
    }
    const pid_t parent = ::getpid();
    const qint64 memoryBytes = limits.memoryBytes;
    const qint64 outputBytes = limits.outputBytes;
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([parent, memoryBytes, outputBytes] {
        // A group of its own: it can then be stopped with everything it started.
        ::setpgid(0, 0);
        // Should this program die without a chance to stop it, the converter dies too.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        SetLimit(RLIMIT_AS, memoryBytes);
        SetLimit(RLIMIT_FSIZE, outputBytes);
        // This program ignores SIGXFSZ to fail its own writes cleanly; the converter must be
        // ended by it when it passes its output limit.
        std::signal(SIGXFSZ, SIG_DFL);
    });
    process.start();
    if (!process.waitForStarted(-1)) {
        run.outcome = ConverterRun::Outcome::NotStarted;
        run.errorOutput = process.errorString();
        return run;
    }
    const qint64 pid = process.processId();
    // Also from this side, so that the group exists before the first kill could be sent.
    ::setpgid(static_cast<pid_t>(pid), static_cast<pid_t>(pid));
    if (!RegisterChildGroup(pid)) {
        KillGroup(pid);
        process.kill();
        process.waitForFinished(5000);
        run.outcome = ConverterRun::Outcome::NotStarted;
        run.errorOutput = QStringLiteral("too many converters running at once");
        return run;
    }

    QByteArray errors;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    bool stopped = false;
    bool cancelled = false;
    while (!process.waitForFinished(SliceMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        KeepTail(errors, process.readAllStandardError());
        view.ProcessEvents();
        timedOut = clock.elapsed() >= limits.timeLimitMs;
        stopped = StopRequested();
        cancelled = view.BusyCancelled();
        if (timedOut || stopped || cancelled) {
            KillGroup(pid);
            process.kill();
            process.waitForFinished(5000);
            break;
        }
    }
    // Helpers that outlived the converter; the group is empty otherwise.
    KillGroup(pid);
    UnregisterChildGroup(pid);
    stopped = stopped || StopRequested();
    KeepTail(errors, process.readAllStandardError());
    run.errorOutput = QString::fromLocal8Bit(errors).trimmed();
    run.exitCode = process.exitCode();

    if (stopped) {
        run.outcome = ConverterRun::Outcome::Stopped;
    } else if (cancelled) {
        run.outcome = ConverterRun::Outcome::Cancelled;
    } else if (timedOut) {
        run.outcome = ConverterRun::Outcome::TimedOut;
    } else {
        // Qt gives the number of the signal that ended the process as its exit code. A start
        // script (soffice) reports its program's end by a signal as 128 + its number, as shells
        // do.
        if (process.exitStatus() == QProcess::CrashExit)
            run.signalNumber = run.exitCode;
        else if (IsFatalSignal(run.exitCode - 128))
            run.signalNumber = run.exitCode - 128;
        if (run.signalNumber == SIGXFSZ ||
            WroteUpToLimit(limits.temporaryFolder, limits.outputBytes))
            run.outcome = ConverterRun::Outcome::OutputLimit;
        else if (run.signalNumber != 0)
            run.outcome = ConverterRun::Outcome::Crashed;
        else
            run.outcome = ConverterRun::Outcome::Finished;
    }
    return run;
}

} // namespace kovra
