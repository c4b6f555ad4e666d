/*
 * Saves and opens projects, each a text file with an options file beside it that holds the
 * publishing options as lines. SaveProject asks for a name, writes both files through
 * WriteProjectPair, and records the project and marks the work saved only after both writes
 * succeed. Opening goes from OpenProject to OpenNamedProject to OpenProjectFile. That last step
 * reads the text and the options file, copies the project to the scratch file, and only then
 * replaces the editor text and options. OptionLines and ApplyOptionLines convert between the
 * current options and those file lines.
 */
#include "commands/project_commands.h"
#include "core/message_entries.h"
#include "core/message_texts.h"

#include "commands/document_commands.h"
#include "commands/option_commands.h"
#include "commands/publish_commands.h"
#include "commands/unsaved_work.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "import/editor_text.h"
#include "platform/program_folder.h"
#include "platform/safe_files.h"
#include "platform/text_codec.h"
#include "platform/text_files.h"
#include "project/options_file.h"
#include "project/project_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kovra {

namespace {

// Paths in messages use the platform's separators, so on Windows "C:/a/b.prj" is shown as
// "C:\a\b.prj".
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString NotAProjectMessage(const SharedState& state, const QString& path)
{
    return TextOf(state.messages, ProgramMessage::NotAProjectName).arg(Shown(path));
}

} // namespace

QStringList OptionLines(const SharedState& state, const View& view)
{
    return OptionsFileLines(CurrentOptions(state, view));
}

QList<OptionProblem> ApplyOptionLines(SharedState& state, View& view, const QStringList& lines)
{
    // Starting from the current options means values the lines lack, or that SetOptions refuses,
    // keep what they were.
    PublishingOptions options = CurrentOptions(state, view);
    const QList<OptionProblem> refused =
        SetOptions(options, OptionTextsFromFileLines(lines, options));
    // Applied even when some values were refused: the accepted ones take effect and the refused
    // ones are only reported.
    ApplyOptions(state, view, options);
    return refused;
}

bool SaveProject(SharedState& state, View& view)
{
    FileDialogRequest request;
    request.title = state.messages.at(Msg::ChooseFile);
    request.filterDescription = state.messages.at(Msg::Files) + QStringLiteral(" (.prj)");
    request.patterns = {QStringLiteral("*.prj")};
    request.initialFolder = state.programFolder;
    request.presetName = state.projectName;
    request.defaultSuffix = QStringLiteral("prj");
    // An empty answer means the dialog was cancelled, and nothing changes.
    QString chosen = view.AskSaveFile(request);
    if (chosen.isEmpty())
        return false;
    // The dialog's default extension, for a name typed without any.
    if (QFileInfo(chosen).suffix().isEmpty() && !chosen.endsWith(u'.'))
        chosen += QStringLiteral(".prj");

    // The check comes after the suffix is added, so "notes" is judged as "notes.prj", while
    // "notes." gets no suffix and is judged as typed.
    const QFileInfo info(chosen);
    if (!IsProjectFileName(info.fileName())) {
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle, NotAProjectMessage(state, chosen));
        return false;
    }
    const QString projectPath = info.absoluteFilePath();
    const QString optionsPath = OptionsFilePath(projectPath);
    // Line ends are normalized before UTF-8 encoding, so the saved text matches what
    // OpenProjectFile puts back into the editor.
    const QByteArray text = NormalizeLineEnds(view.EditorText()).toUtf8();
    const QByteArray options = JoinLines(OptionLines(state, view));

    // A failure names the file that could not be written and why; state is left untouched, so
    // projectPath still names the earlier project.
    if (const auto failure = WriteProjectPair(projectPath, text, optionsPath, options)) {
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                         TextOf(state.messages, ProgramMessage::ProjectNotSaved)
                             .arg(Shown(failure->path), failure->reason));
        return false;
    }
    // Recorded only after both files are written.
    state.projectPath = projectPath;
    state.projectFileName = info.fileName();
    MarkWorkSaved(state, view);
    RemoveRecoveryProject(state); // the work is in a project of the user's now
    return true;
}

bool OpenProject(SharedState& state, View& view)
{
    FileDialogRequest request;
    request.title = state.messages.at(Msg::OpenProject);
    request.filterDescription = state.messages.at(Msg::Files) + QStringLiteral(" (prj)");
    request.patterns = {QStringLiteral("*.prj")};
    request.initialFolder = state.programFolder;
    request.existingOnly = true;
    const QString chosen = view.AskOpenFile(request);
    if (chosen.isEmpty())
        return false;
    return OpenNamedProject(state, view, chosen);
}

bool OpenNamedProject(SharedState& state, View& view, const QString& projectPath)
{
    const ProjectOpenResult opened = OpenProjectFile(state, view, projectPath, true);
    // Refused values are reported, but the open can still have succeeded, so the result is
    // opened.ok either way.
    if (!opened.refusedOptions.isEmpty()) {
        // Gives each refused key its place in the options file that was read, for the message.
        const auto origin = [&state, &opened](OptionKey key) {
            return OptionsFileOrigin(state, key, opened.optionsPath);
        };
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                         OptionProblemsMessage(state, opened.refusedOptions, origin) + u'\n' +
                             OptionCheckText(state, OptionCheckEntry::KeptAsTheyWere));
    }
    return opened.ok;
}

ProjectOpenResult OpenProjectFile(SharedState& state, View& view, const QString& chosenPath,
                                  bool layOut)
{
    ProjectOpenResult result;
    const QFileInfo info(chosenPath);
    // The name is checked before any file is read; result.ok stays false.
    if (!IsProjectFileName(info.fileName())) {
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                         NotAProjectMessage(state, chosenPath));
        return result;
    }
    const QString projectPath = info.absoluteFilePath();

    // Everything is read before anything changes, so a project that cannot be read leaves the
    // editor and the options as they were.
    const Result<QString> text = ReadTextFile(projectPath);
    if (!text.ok()) {
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                         TextOf(state.messages, ProgramMessage::ProjectNotRead)
                             .arg(Shown(projectPath), text.error()));
        return result;
    }

    const QString optionsPath = FindOptionsFile(projectPath);
    std::optional<QStringList> options;
    QString optionsNotice;
    // A missing options file does not stop the open: the text still loads, the options stay as
    // they are, and a notice follows at the end.
    if (!QFileInfo(optionsPath).isFile()) {
        optionsNotice =
            TextOf(state.messages, ProgramMessage::OptionsFileNotFound).arg(Shown(optionsPath));
    } else {
        Result<QStringList> read = ReadSmallTextLines(optionsPath);
        // On a read error options stays empty, so no option changes.
        if (read.ok())
            options = std::move(read).value();
        if (!read.ok()) {
            optionsNotice = TextOf(state.messages, ProgramMessage::OptionsFileNotRead)
                                .arg(Shown(optionsPath), read.error());
        } else if (options->size() < OptionLineCount) {
            // A short file still has its lines applied; the notice only tells the user, e.g. 12
            // lines read against OptionLineCount.
            optionsNotice = TextOf(state.messages, ProgramMessage::OptionsFileShort)
                                .arg(Shown(optionsPath))
                                .arg(options->size())
                                .arg(OptionLineCount);
        }
    }

    // The scratch file is the hand-over point of every document that reaches the editor.
    const QString scratch = ScratchFilePath(state.programFolder);
    // Any old scratch file is removed before the copy; if the copy fails, the method returns
    // before the editor or options change.
    QFile::remove(scratch);
    if (!ReplaceFileByCopy(projectPath, scratch, Durability::Unsynced).ok()) {
        view.ShowMessage(
            MessageIcon::Error, MessageBoxTitle,
            TextOf(state.messages, ProgramMessage::ScratchNotWritten).arg(Shown(scratch)));
        return result;
    }

    view.SetEditorText(QString());
    if (options) {
        result.refusedOptions = ApplyOptionLines(state, view, *options);
        result.optionsPath = optionsPath;
    }
    view.SetEditorText(NormalizeLineEnds(*text));
    view.SetStatusText(StatusField::Totals, QStringLiteral("Document Length : ") +
                                                QStringLiteral(" ") +
                                                QString::number(view.EditorText().size()));
    // The title is taken from the new text before projectPath is set.
    TakeTitleFromText(state, view, projectPath);
    // The title names the project for saving and publishing; Reload reads the file the text
    // came from.
    state.projectPath = projectPath;
    // With layOut false the text keeps its own page markers.
    if (layOut)
        LayOutDocument(state, view, TextChange::Load);
    // The notice comes last, as information rather than an error, once the text is already in
    // place.
    if (!optionsNotice.isEmpty())
        view.ShowMessage(MessageIcon::Information, MessageBoxTitle, optionsNotice);
    result.ok = true;
    return result;
}

} // namespace kovra
