#pragma once

#include "options/publishing_options.h"

#include <QString>
#include <QStringList>

namespace kovra {

struct SharedState;
class View;

// The sixteen option lines of the current state and option fields ("255" written " 255 ").
QStringList OptionLines(const SharedState& state, const View& view);
// Applies option lines read back, every value through SetOptions; lines a short file lacks and
// values SetOptions refuses leave their options as they are. Returns the refused values.
QList<OptionProblem> ApplyOptionLines(SharedState& state, View& view, const QStringList& lines);

struct ProjectOpenResult
{
    bool ok = false; // the text is in the editor; false: nothing changed, a message was shown
    // Values of the options file that were refused: their options were kept as they were.
    QList<OptionProblem> refusedOptions;
    QString optionsPath; // the options file that was read, for naming its lines
};

// CommandId 12 / 24. SaveProject writes both files atomically and reports failures by message;
// OpenProject reads them back through the scratch file and lays the text out again, and names
// the values of the options file it refused in a message.
bool SaveProject(SharedState& state, View& view);
bool OpenProject(SharedState& state, View& view);
// OpenProject for a project already named (on the command line, from the file manager): nothing
// is asked; refused option values are reported as OpenProject reports them.
bool OpenNamedProject(SharedState& state, View& view, const QString& projectPath);
// OpenProject after its dialog: the given project file is read with its options file; refused
// option values are returned for the caller to report. layOut false leaves the text's own page
// markers as they are (kovrapage-publish --keep-markers, and callers that want to change options
// before laying out).
ProjectOpenResult OpenProjectFile(SharedState& state, View& view, const QString& projectPath,
                                  bool layOut = true);

} // namespace kovra
