/*
 * Builds the pre-publication check's input from the shared state and the window, and turns a check
 * result into the lines the check frame lists. Problem messages and the left-out count come from
 * the current message table.
 */
#include "commands/check_commands.h"

#include "core/shared_state.h"
#include "core/view.h"
#include "platform/program_folder.h"
#include "publish/publish_site.h"

#include <QDir>

namespace kovra {

CheckInput CheckInputFrom(const SharedState& state, const View& view)
{
    CheckInput input;
    input.text = view.EditorText();
    input.title = view.OptionText(OptionField::Title);
    input.linesPerPage = view.OptionText(OptionField::Lines);
    input.backImage = state.backImagePath;
    input.sound = state.soundPath;
    input.programFolder = state.programFolder;
    const QString folderName = ProjectFolderName(state.projectFileName);
    // A name that cannot be a folder of the upload folder names no publication to look in.
    if (!folderName.isEmpty() && IsSafeProjectFolderName(folderName))
        input.publicationFolder = QDir(UploadRoot(state.programFolder)).filePath(folderName);
    return input;
}

QStringList CheckProblemLines(const CheckResult& result, const SharedState& state)
{
    QStringList lines;
    // The extra slot is for the left-out count line.
    lines.reserve(result.problems.size() + 1);
    for (const CheckProblem& problem : result.problems) {
        const QString message = ProblemMessage(problem, state.messages);
        lines.append(
            problem.line > 0
                ? QStringLiteral("%1:%2  %3").arg(problem.line).arg(problem.column).arg(message)
                : message);
    }
    const QString unlisted = UnlistedMessage(result, state.messages);
    if (!unlisted.isEmpty())
        lines.append(unlisted);
    return lines;
}

} // namespace kovra
