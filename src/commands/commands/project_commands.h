#pragma once

#include <QString>
#include <QStringList>

namespace kovra {

struct SharedState;
class View;

// The sixteen option lines of the current state and option fields ("255" written " 255 ").
QStringList OptionLines(const SharedState& state, const View& view);
// Applies option lines read back; lines a short file lacks leave their fields as they are.
void ApplyOptionLines(SharedState& state, View& view, const QStringList& lines);

// CommandId 12 / 24. SaveProject writes both files atomically and reports failures by message;
// OpenProject reads them back through the scratch file and lays the text out again.
bool SaveProject(SharedState& state, View& view);
bool OpenProject(SharedState& state, View& view);
// OpenProject after its dialog: the given project file is read with its options file. layOut
// false leaves the text's own page markers as they are (kovrapage-publish --keep-markers, and
// callers that want to change options before laying out).
bool OpenProjectFile(SharedState& state, View& view, const QString& projectPath,
                     bool layOut = true);

} // namespace kovra
