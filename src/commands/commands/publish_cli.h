#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovra {

// Exit statuses of kovrapage-publish.
namespace PublishExit {
enum : int {
    Published = 0, // also: help, version and --print-text shown
    Failed = 1,
    BadUsage = 2,
    ProblemsFound = 4, // --check or --strict: the check before publishing found problems
};
} // namespace PublishExit

// Where kovrapage-publish writes: out receives the result (the entry page, the text of
// --print-text, the help and the version), err everything else (messages and progress).
struct CliOutput
{
    std::function<void(const QByteArray&)> out;
    std::function<void(const QByteArray&)> err;
};

// stdout and stderr, each write flushed.
CliOutput StandardOutput();

// The help text of kovrapage-publish, made from its table of flags.
QString PublishUsage();

// kovrapage-publish with its arguments (the program name not included): starts as the window
// programs do (StartProgram), imports the document or opens the project, takes the flags'
// options through the same checks as every option value (a refused one is named with its flag),
// lays the text out and publishes it. Returns a PublishExit status.
int RunPublishCommandLine(const QStringList& arguments, const CliOutput& output = StandardOutput());

} // namespace kovra
