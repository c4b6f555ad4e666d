#include "platform/stop_request.h"

#include <atomic>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace kovra {

namespace {

// Plain lock-free atomics: everything here may run inside a signal handler.
std::atomic<int> g_stopReason{0};
std::atomic<pid_t> g_groups[MaxChildGroups] = {};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

constexpr int TerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnStopSignal(int signalNumber)
{
    if (StopRequested()) {
        // Asked twice: the user means it. What the program had begun is cleaned by its next run.
        EndChildGroups();
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    RequestStop(signalNumber);
}

} // namespace

void RequestStop(int reason) noexcept
{
    int expected = 0;
    g_stopReason.compare_exchange_strong(expected, reason == 0 ? StopForExit : reason);
    EndChildGroups();
}

bool StopRequested() noexcept
{
    return g_stopReason.load() != 0;
}

int StopSignal() noexcept
{
    const int reason = g_stopReason.load();
    return reason > 0 ? reason : 0;
}

void ClearStopRequest() noexcept
{
    g_stopReason.store(0);
}

bool RegisterChildGroup(qint64 groupId) noexcept
{
    for (std::atomic<pid_t>& slot : g_groups) {
        pid_t expected = 0;
        if (slot.compare_exchange_strong(expected, static_cast<pid_t>(groupId)))
            return true;
    }
    return false;
}

void UnregisterChildGroup(qint64 groupId) noexcept
{
    for (std::atomic<pid_t>& slot : g_groups) {
        pid_t expected = static_cast<pid_t>(groupId);
        slot.compare_exchange_strong(expected, 0);
    }
}

void EndChildGroups() noexcept
{
    for (std::atomic<pid_t>& slot : g_groups) {
        const pid_t group = slot.load();
        if (group > 1)
            ::kill(-group, SIGKILL);
    }
}

void StopOnTerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : TerminationSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

void RaiseStopSignal()
{
    const int signalNumber = StopSignal();
    if (signalNumber <= 0)
        return;
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    // A signal that is blocked here arrives when it is unblocked; end as it would.
    ::_exit(128 + signalNumber);
}

} // namespace kovra
