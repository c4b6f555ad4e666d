/*
 * Reports hand-offs to the desktop or to outside programs that could not start. OpenOrSay and
 * StartOrSay each try the View's hand-off and call SayNotOpened only when it fails; that counts
 * the failure in the shared state, sets the progress status and shows an error message naming the
 * target.
 */
#include "commands/hand_offs.h"
#include "core/message_entries.h"

#include "core/shared_state.h"
#include "core/view.h"

#include <QDir>

namespace kovra {

namespace {

// A local path as the user's file manager shows it; an address as it is.
QString Shown(const QString& target)
{
    // Targets containing "://" or starting with "mailto:" are shown unchanged; a local path gets
    // native separators, so "site/index.html" shows as "site\index.html" on Windows.
    return target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))
               ? target
               : QDir::toNativeSeparators(target);
}

} // namespace

void SayNotOpened(SharedState& state, View& view, const QString& what, int failedEntry)
{
    ++state.failedHandOffs;
    view.SetStatusText(StatusField::Progress,
                       state.messages.at(KeptWorkEntry::StatusNotOpened).arg(Shown(what)));
    // The failedEntry sentence comes first, then the target on a line of its own, so the user can
    // copy it.
    view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                     state.messages.at(failedEntry) + u'\n' + Shown(what));
}

bool OpenOrSay(SharedState& state, View& view, const QString& target, int failedEntry)
{
    if (view.OpenWithDesktop(target))
        return true;
    SayNotOpened(state, view, target, failedEntry);
    return false;
}

bool StartOrSay(SharedState& state, View& view, const QString& program,
                const QStringList& arguments, int failedEntry)
{
    if (view.StartDetached(program, arguments))
        return true;
    SayNotOpened(state, view, program, failedEntry);
    return false;
}

} // namespace kovra
