#pragma once

#include "core/result.h"

#include <QString>

namespace kovra {

struct SharedState;
class View;

// The user's work is the editor's text with its publishing options (the option fields, the
// colours, the media and the bottom-text addresses). It counts as changed when it differs from
// how it stood when it was last opened, saved or published.

// The work as it stands now is the one last opened, saved or published.
void MarkWorkSaved(SharedState& state, const View& view);
bool WorkChanged(const SharedState& state, const View& view);
// The title still at its language default follows a change of language in the saved work as it
// does in the title box, so that a language switch alone changes nothing.
void FollowTitleDefault(SharedState& state, const QString& oldDefault, const QString& newDefault);

// Before the work is replaced (Open, Open Project, Reload) or the window closes: when it changed,
// asks Save / Discard / Cancel. Save runs the Save Project command. True when the caller may go
// on: nothing changed, the work was saved, or the user let it go; false when the user cancelled
// or the save was cancelled or failed.
bool MayReplaceWork(SharedState& state, View& view);

// Where no question can be asked (a termination signal, the desktop session ending), changed
// work is kept as a recovery project in the program folder and offered at the next start.
QString RecoveryProjectPath(const QString& programFolder);
// Writes the recovery project (both files, atomically) when the work changed and no document is
// being imported (the editor then holds nothing of the user's). Nothing is written otherwise.
Status KeepWorkForRecovery(const SharedState& state, const View& view);
// Removes the recovery project, if there is one.
void RemoveRecoveryProject(const SharedState& state);
// At start: when an earlier run left a recovery project, asks whether to open the recovered
// work or discard it. Either answer removes the recovery project; the recovered work opens as
// changed work, so closing the window asks about it again. A project that cannot be read is
// reported and left where it lies.
void OfferRecoveredWork(SharedState& state, View& view);

} // namespace kovra
