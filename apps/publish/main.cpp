#include "commands/publish_cli.h"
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
    return kovra::RunPublishCommandLine(QCoreApplication::arguments().mid(1));
}
