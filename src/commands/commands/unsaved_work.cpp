#include "commands/unsaved_work.h"
#include "core/message_entries.h"

#include "commands/project_commands.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/text_files.h"
#include "project/project_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace kovra {

namespace {

constexpr int TitleLine = 0; // the first line of the options holds the HTML title

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void MarkWorkSaved(SharedState& state, const View& view)
{
    const QString text = view.EditorText();
    state.savedWork.textLength = text.size();
    state.savedWork.textHash = qHash(text);
    state.savedWork.options = OptionLines(state, view);
    state.savedWork.known = true;
}

bool WorkChanged(const SharedState& state, const View& view)
{
    const QString text = view.EditorText();
    if (!state.savedWork.known)
        return !text.isEmpty();
    return text.size() != state.savedWork.textLength || qHash(text) != state.savedWork.textHash ||
           OptionLines(state, view) != state.savedWork.options;
}

void FollowTitleDefault(SharedState& state, const QString& oldDefault, const QString& newDefault)
{
    QStringList& options = state.savedWork.options;
    if (options.size() > TitleLine && options.at(TitleLine) == oldDefault)
        options[TitleLine] = newDefault;
}

bool MayReplaceWork(SharedState& state, View& view)
{
    if (!WorkChanged(state, view))
        return true;
    const MessageTable& m = state.messages;
    enum { Save, Discard, Cancel };
    const int answer =
        view.AskChoice(MessageBoxTitle, m.at(UnsavedEntry::Question),
                       {m.at(Msg::Save), m.at(UnsavedEntry::Discard), m.at(Msg::Cancel)}, Cancel);
    if (answer == Discard) {
        RemoveRecoveryProject(state); // the work it held is let go as well
        return true;
    }
    // Save: the work goes on only once it is safely in a project.
    return answer == Save && SaveProject(state, view);
}

QString RecoveryProjectPath(const QString& programFolder)
{
    return InProgramFolder(programFolder, QStringLiteral("KovraPage-recovered.prj"));
}

Status KeepWorkForRecovery(const SharedState& state, const View& view)
{
    // While a document is imported the editor holds only what is being loaded: the user's
    // earlier work was asked about before.
    if (state.importRunning || !WorkChanged(state, view))
        return {};
    const QString projectPath = RecoveryProjectPath(state.programFolder);
    // Both files are replaced whole, so a recovery cut short by the end of the session leaves
    // the one written before, never half of each.
    const std::optional<SaveFailure> failure =
        WriteProjectPair(projectPath, NormalizeLineEnds(view.EditorText()).toUtf8(),
                         OptionsFilePath(projectPath), JoinLines(OptionLines(state, view)));
    if (failure)
        return Failure(Shown(failure->path) + QStringLiteral(": ") + failure->reason);
    return {};
}

void RemoveRecoveryProject(const SharedState& state)
{
    const QString projectPath = RecoveryProjectPath(state.programFolder);
    QFile::remove(projectPath);
    QFile::remove(OptionsFilePath(projectPath));
}

void OfferRecoveredWork(SharedState& state, View& view)
{
    const QString projectPath = RecoveryProjectPath(state.programFolder);
    if (!QFileInfo(projectPath).isFile())
        return;
    const MessageTable& m = state.messages;
    enum { Open, Discard };
    // Closing the box opens the work: nothing is lost without the user saying so.
    const int answer = view.AskChoice(
        MessageBoxTitle,
        m.at(UnsavedEntry::RecoveryOffer) + QStringLiteral("\n\n") + Shown(projectPath),
        {m.at(UnsavedEntry::OpenRecovered), m.at(UnsavedEntry::DiscardRecovered)}, Open);
    if (answer == Discard) {
        RemoveRecoveryProject(state);
        return;
    }
    const QStringList savedOptions = [&] {
        const Result<QStringList> lines = ReadSmallTextLines(OptionsFilePath(projectPath));
        return lines.ok() ? lines.value() : QStringList();
    }();
    const ProjectOpenResult opened = OpenProjectFile(state, view, projectPath, false);
    if (!opened.ok)
        return;
    // The work comes back as it was: the title as typed, not taken from the text again, and
    // no project file behind it yet. The recovery project stays until the work is saved or let
    // go at the close, so a run that ends abruptly again still finds it at the next start.
    if (!savedOptions.isEmpty())
        view.SetOptionText(OptionField::Title, savedOptions.at(TitleLine));
    state.projectPath = state.projectFileName;
}

} // namespace kovra
