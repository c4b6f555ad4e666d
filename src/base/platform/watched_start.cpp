/*
 * Starts a program with posix_spawn, with no shell, and polls it for a bounded time to tell a
 * quick failure from a successful start. The program path and the UTF-8 arguments become a
 * null-terminated argv. Standard input is opened on /dev/null, and the listed signals are reset to
 * their defaults with nothing blocked. After the spawn, waitpid is polled every 20 ms until the
 * child ends or the deadline passes.
 */
#include "platform/watched_start.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Passed to posix_spawn, so the child inherits this process's environment.
extern char** environ;

namespace kovra {

bool StartAndWatch(const QString& program, const QStringList& arguments, int watchMs)
{
    // A name containing a slash is used as given; any other name is looked up on PATH, and an
    // empty result means the program was not found.
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;

    // words owns the bytes that argv points into, so it must not change size after argv is built
    // and must outlive the spawn.
    std::vector<QByteArray> words;
    words.push_back(QFile::encodeName(path));
    for (const QString& argument : arguments)
        words.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    // exec-style argument lists end with a null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The program starts with the signals' usual meaning, whatever this process ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without these flags, the default set and the mask set above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t child = 0;
    const int started =
        posix_spawn(&child, argv.front(), &actions, &attributes, argv.data(), environ);
    // Both objects are released whether or not the spawn succeeded.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns an error number, not -1, when it fails.
    if (started != 0)
        return false;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(watchMs);
    for (;;) {
        int status = 0;
        // With WNOHANG this returns 0 while the child is still running, and the loop goes on.
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // An interrupted wait is retried on the next pass.
        if (ended < 0 && errno != EINTR)
            return true; // reaped elsewhere: nothing says it failed
        if (Clock::now() >= deadline)
            return true; // still running: it has started what it hands the target to
        // The deadline can be overshot by up to one 20 ms sleep; with watchMs 0 the child is
        // checked once and, if still running, counted as started.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace kovra
