#pragma once

#include "commands/lifecycle.h"

#include <QStringList>
#include <functional>
#include <memory>

class QApplication;

namespace kovra {

struct SharedState;
class WindowVariant;

// How a failed start is told to the user. The programs beep and show a message box titled
// "KovraPage"; tests record it.
using StartFailureReport = std::function<void(const QString& message)>;
void BeepAndShowStartFailure(const QString& message);

// The logic side of a program's start (settings file, start values, language file, UPLOAD).
// When the language file is missing, report is called and nothing is written.
StartupResult StartOrReport(SharedState& state, int variantNumber,
                            const StartFailureReport& report = BeepAndShowStartFailure);

// The document named on the command line, if any: the first argument that is not an option.
QString DocumentArgument(const QStringList& arguments);

// Runs one program from start to exit: start-up, the window of the given variant, the event
// loop. SIGTERM, SIGINT, SIGHUP and the end of the desktop session end it like closing the
// window does. A document named on the command line is opened at start. Returns the exit code.
int RunProgram(QApplication& app, std::unique_ptr<WindowVariant> variant);

} // namespace kovra
