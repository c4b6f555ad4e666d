#pragma once

#include "html/publish_check.h"

#include <QStringList>

namespace kovra {

struct SharedState;
class View;

// The check's input as the window holds it: the editor text, the title and lines-per-page
// fields, the background picture and sound, the program folder and the publication folder
// UPLOAD/<project> (none before the project has a usable name).
CheckInput CheckInputFrom(const SharedState& state, const View& view);

// One line a problem for the check frame: "LINE:COLUMN  message" ("message" alone for the
// options, which have no place), then the count of those left out, if any.
QStringList CheckProblemLines(const CheckResult& result, const SharedState& state);

} // namespace kovra
