#pragma once

#include <QString>
#include <QStringList>

namespace kovra {

class View;

// How a run of an outside converter ended.
struct ConverterRun
{
    enum class Outcome {
        Finished,   // exited by itself; see exitCode
        NotStarted, // missing or not executable
        Crashed,    // killed by a signal
        TimedOut,   // ran past its time limit and was stopped
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    QString errorOutput; // the end of what it wrote to stderr, for messages
};

// Runs a converter with an argument list (no shell), in a process group of its own, and waits
// for it in short slices that let the window handle its events. The wait ends as soon as the
// converter exits. Past the time limit the whole process group is killed, so no helper the
// converter started is left running; the same happens to helpers that outlive a converter that
// exited by itself.
ConverterRun RunConverter(View& view, const QString& program, const QStringList& arguments,
                          int timeLimitMs);

} // namespace kovra
