#pragma once

class QString;

namespace kovra {

struct SharedState;
class View;

// Every front-end (tool bar, menu bar, command bar, command line, tests) runs commands here.
class Dispatcher
{
public:
    Dispatcher(SharedState& state, View& view) : m_state(state), m_view(view) {}

    void DispatchCommand(int commandId);
    void DispatchOption(int optionId);
    // The Open command for a document already named (on the command line): nothing is asked.
    void OpenDocument(const QString& documentPath);

    // Buttons of the in-window frames.
    void LinkFrameOk();    // input2CMDok: InsertLink
    void AddressFrameOk(); // inputCMDok: SetBottomLink
    void TableFrameOk();   // tableCMDok: InsertTable
    void InfoConnect();    // infoCMDConnect
    void InfoView();       // infoCMDView

    SharedState& state() { return m_state; }
    View& view() { return m_view; }

private:
    SharedState& m_state;
    View& m_view;
};

} // namespace kovra
