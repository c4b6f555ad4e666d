#pragma once

#include "html/publish_check.h"

#include <QList>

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
    // The Open command for a document already named (on the command line): nothing is asked. A
    // project file (".prj") is opened as a project.
    void OpenDocument(const QString& documentPath);

    // Buttons of the in-window frames.
    void LinkFrameOk();    // input2CMDok: InsertLink
    void AddressFrameOk(); // inputCMDok: SetBottomLink
    void TableFrameOk();   // tableCMDok: InsertTable
    void InfoConnect();    // infoCMDConnect
    void InfoView();       // infoCMDView

    // The check frame: its buttons, and a click on the problem in row of its list.
    void CheckPublishAnyway();
    void CheckFix();
    void CheckCancel();
    void CheckGoTo(int row);

    SharedState& state() { return m_state; }
    View& view() { return m_view; }

private:
    // Both publish commands: the check first; the publication is written only when it finds
    // nothing, otherwise the check frame lists the problems and holds the publication back.
    void PublishChecked(int siteMode);
    void CheckOnly();
    void ShowCheckFrame(const CheckResult& result, int siteMode);
    void CloseCheckFrame();

    SharedState& m_state;
    View& m_view;
    // What the check frame lists, with the site mode of the publication it holds back (-1 when
    // it was opened by the check command alone).
    QList<CheckProblem> m_checkProblems;
    int m_waitingSiteMode = -1;
};

} // namespace kovra
