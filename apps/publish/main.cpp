#include "commands/publish_cli.h"
#include "platform/argument_paths.h"
#include "platform/stop_request.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char* argv[])
{
    // A file-size limit (ulimit -f) would end the program in the middle of a page; ignored, the
    // write fails like one on a full disk and the publication stops with a message.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ctrl+C, SIGTERM and SIGHUP end a running converter at once and this program at its next
    // step, with nothing left behind; a second one ends it at once.
    kovra::StopOnTerminationSignals();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovrapage-publish"));
    // File names are taken as the bytes they are, so a name that is not UTF-8 still opens.
    kovra::ArgumentPaths paths;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        // An argument whose stand-in could not be made goes on as its text; the run then says
        // that no such file exists.
        const kovra::Result<QString> path = paths.Path(argv[i]);
        arguments.append(path.ok() ? *path : QString::fromLocal8Bit(argv[i]));
    }
    return kovra::RunPublishCommandLine(arguments);
}
