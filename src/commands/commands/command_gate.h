#pragma once

#include "commands/dispatcher.h"

#include <type_traits>
#include <utility>

namespace kovra {

// The one way in for the commands of a window, whichever front-end they come from: the tool
// bar, the option bar, the menus, the buttons of the in-window frames, the document named at
// start. It holds the window's dispatcher and runs one command at a time: a command that lets
// events through while it works (a conversion being awaited, a large text going into the
// editor) is not interrupted by another one, and once the exit has begun nothing runs at all.
class CommandGate
{
public:
    CommandGate(SharedState& state, View& view) : m_dispatcher(state, view) {}
    CommandGate(const CommandGate&) = delete;
    CommandGate& operator=(const CommandGate&) = delete;

    // Runs work with the dispatcher, unless another command is running or the exit has begun.
    // work is a command together with what its front-end does around it (a menu's own status
    // text, a language switch). Returns false, having done nothing, when it was turned away.
    template <typename Work> bool Run(Work&& work)
    {
        static_assert(std::is_invocable_v<Work, Dispatcher&>, "work takes the dispatcher");
        if (!IsOpen())
            return false;
        const Running running(m_running);
        std::forward<Work>(work)(m_dispatcher);
        return true;
    }
    bool Command(int commandId)
    {
        return Run([commandId](Dispatcher& dispatcher) { dispatcher.DispatchCommand(commandId); });
    }
    bool Option(int optionId)
    {
        return Run([optionId](Dispatcher& dispatcher) { dispatcher.DispatchOption(optionId); });
    }

    // The exit has begun: every command from now on is turned away.
    void Close() { m_closed = true; }

    bool IsOpen() const { return !m_running && !m_closed; }
    bool IsBusy() const { return m_running; }
    bool IsClosed() const { return m_closed; }

private:
    // Marks a command as running for as long as it lasts, however it ends.
    class Running
    {
    public:
        explicit Running(bool& flag) : m_flag(flag) { m_flag = true; }
        ~Running() { m_flag = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        bool& m_flag;
    };

    Dispatcher m_dispatcher;
    bool m_running = false;
    bool m_closed = false;
};

} // namespace kovra
