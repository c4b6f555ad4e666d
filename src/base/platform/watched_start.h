#pragma once

#include <QString>
#include <QStringList>

namespace kovra {

// Starts program (looked up on PATH when it names no folder) with arguments, with no shell and
// its standard input on /dev/null, and watches it for up to watchMs milliseconds.
//
// Returns false when the program was not found or could not be started, or when it ended
// within that time by a signal or with a non-zero exit status (xdg-open that finds no program
// for a file gives up at once and says so this way). Returns true when it ended with status 0,
// or is still running when the time is up: it is then left to run on by itself, also after this
// process has ended.
bool StartAndWatch(const QString& program, const QStringList& arguments, int watchMs);

} // namespace kovra
