#pragma once

#include <QString>
#include <QStringList>

namespace kovra {

struct SharedState;
class View;

// Hand-offs to the desktop (a browser, the file manager, a text editor) and to outside programs
// (the FTP client). The program never waits for what it starts, but one that could not be
// started at all (no program handles the file, the program is missing) is said: a message names
// what could not be opened, with its path so the user can open it by hand, and the status field
// says so too.

// Opens a file, folder or address with the desktop's default program. When that fails: a
// message of failedEntry (a sentence ending in a colon) followed by the target on a line of its
// own, and the status field says the target could not be opened. Whether it opened.
bool OpenOrSay(SharedState& state, View& view, const QString& target, int failedEntry);

// Starts a program detached with an argument list. When that fails: the same as OpenOrSay,
// naming the program. Whether it started.
bool StartOrSay(SharedState& state, View& view, const QString& program,
                const QStringList& arguments, int failedEntry);

// The message and status of a hand-off that could not happen, naming what; counted in
// SharedState::failedHandOffs.
void SayNotOpened(SharedState& state, View& view, const QString& what, int failedEntry);

} // namespace kovra
