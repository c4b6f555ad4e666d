#pragma once

#include <QString>
#include <QStringList>

namespace kovra {

class View;

// What a converter may use. A limit of 0 (or an empty folder) leaves that one unbounded.
struct ConverterLimits
{
    int timeLimitMs = 60000;
    qint64 memoryBytes = 0; // address space of each of its processes (RLIMIT_AS)
    qint64 outputBytes = 0; // size of any one file it writes (RLIMIT_FSIZE)
    // TMPDIR of the converter: its temporary files go there, so that they are removed with that
    // folder whatever happens to the converter. A file there that reached the output limit
    // counts as a breach even when the converter's start script hid it.
    QString temporaryFolder;
};

// How a run of an outside converter ended.
struct ConverterRun
{
    enum class Outcome {
        Finished,    // exited by itself; see exitCode
        NotStarted,  // missing or not executable
        Crashed,     // ended by a signal (see signalNumber): a fault, or its memory limit; also
                     // a start script's exit status 128 + a fatal signal's number
        TimedOut,    // ran past its time limit and was stopped
        OutputLimit, // wrote a file larger than its output limit and was stopped
        Stopped,     // the program was asked to stop (a signal, the window's exit)
        Cancelled,   // the user cancelled it (View::BusyCancelled)
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    int signalNumber = 0;
    QString errorOutput; // the end of what it wrote to stderr, for messages
};

// Runs a converter with an argument list (no shell), in a process group of its own, and waits
// for it in short slices that let the window handle its events. The wait ends as soon as the
// converter exits. The group is killed whole (so no helper the converter started is left
// running) when the time limit passes, when the program is asked to stop (RequestStop: a signal
// or the window's exit; the outcome is then Stopped), when the user cancels it in the view
// (View::BusyCancelled; the outcome is Cancelled), when the program itself dies, and after a
// converter that exited by itself. Each process of the group is held to the memory and output
// limits by the system; breaching the output limit ends it (OutputLimit), breaching the memory
// limit makes its allocations fail, which usually ends it by a signal (Crashed).
ConverterRun RunConverter(View& view, const QString& program, const QStringList& arguments,
                          const ConverterLimits& limits);

} // namespace kovra
