#pragma once

#include <QtGlobal>

namespace kovra {

// Stopping the program's work from outside: a termination signal or the window's exit asks the
// running work to stop. The outside programs it started (converters) are ended at once with
// their whole process group, and long steps look at StopRequested() between their parts and give
// up, removing what they had begun.

// The reason given when the program ends without a signal (its window was closed).
constexpr int StopForExit = -1;

// Records the request (a signal number, or StopForExit) and ends every registered child group
// with SIGKILL. Async-signal-safe: it may be called from a signal handler.
void RequestStop(int reason) noexcept;
bool StopRequested() noexcept;
// The signal that asked to stop, or 0 when none did.
int StopSignal() noexcept;
// A program that starts afresh (a new window in the same process) begins without a request.
void ClearStopRequest() noexcept;

// The process groups of running children. RequestStop and EndChildGroups kill every registered
// group; a group is registered while its leader runs. At most MaxChildGroups at a time: further
// ones are not registered (RegisterChildGroup returns false) and the caller must not start them.
constexpr int MaxChildGroups = 8;
bool RegisterChildGroup(qint64 groupId) noexcept;
void UnregisterChildGroup(qint64 groupId) noexcept;
void EndChildGroups() noexcept;

// For a program without a window (kovrapage-publish): SIGINT, SIGTERM and SIGHUP call
// RequestStop; a second such signal ends the program at once, with its default action.
void StopOnTerminationSignals();
// Ends the program with the signal that asked it to stop (so that its exit status tells so),
// after the caller has removed what it had begun. Returns only when no signal asked.
void RaiseStopSignal();

} // namespace kovra
