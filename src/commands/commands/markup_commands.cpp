#include "commands/markup_commands.h"
#include "core/message_entries.h"
#include "core/message_texts.h"

#include "commands/option_commands.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "editing/markup.h"
#include "platform/program_folder.h"
#include "platform/safe_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kovra {

namespace {

// A frame serves two questions; the caption it was opened with tells which one is open.
bool CaptionAsks(const View& view, Frame frame, const QString& entryText)
{
    return TrimSpaces(view.FrameCaption(frame)) == TrimSpaces(entryText);
}

QString FileNameOnly(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The image, picture and sound dialogs: an existing file, looked for in the program folder
// first. Empty when the user cancelled.
QString AskMediaFile(const SharedState& state, View& view, int titleEntry,
                     const QString& filterDescription, const QStringList& patterns)
{
    FileDialogRequest request;
    request.title = state.messages.at(titleEntry);
    request.filterDescription = filterDescription;
    request.patterns = patterns;
    request.initialFolder = state.programFolder;
    request.existingOnly = true;
    return view.AskOpenFile(request);
}

// Publishing takes pictures and sounds from the program folder only, so a file chosen elsewhere
// is copied there under its own name. A file of that name already there is used when it is the
// chosen file or holds the same bytes; a different one is replaced only when the user says so,
// or used instead when the user prefers it. Whether a file of the chosen file's name is there
// to be used: false when the user cancelled or the copy failed (which is said).
bool BringIntoProgramFolder(const SharedState& state, View& view, const QString& chosen)
{
    const QString name = FileNameOnly(chosen);
    const QString stored = InProgramFolder(state.programFolder, name);
    const QFileInfo storedInfo(stored);
    // A link to nowhere counts as nothing there: the copy replaces the link, never writing
    // where it points.
    if (storedInfo.exists()) {
        if (storedInfo.canonicalFilePath() == QFileInfo(chosen).canonicalFilePath() ||
            SameFileContent(chosen, stored))
            return true;
        const QString question = state.messages.at(KeptWorkEntry::NameTaken)
                                     .arg(name, QDir::toNativeSeparators(state.programFolder),
                                          QDir::toNativeSeparators(chosen));
        const int answer = view.AskChoice(MessageBoxTitle, question,
                                          {state.messages.at(KeptWorkEntry::ReplaceIt),
                                           state.messages.at(KeptWorkEntry::UseTheOneThere),
                                           state.messages.at(Msg::Cancel)},
                                          2);
        if (answer == 1)
            return true;
        if (answer != 0)
            return false;
    }
    const Status copied = ReplaceFileByCopy(chosen, stored, Durability::Unsynced);
    if (!copied.ok()) {
        view.ShowMessage(
            MessageIcon::Error, MessageBoxTitle,
            state.messages.at(KeptWorkEntry::NotCopied)
                .arg(name, QDir::toNativeSeparators(state.programFolder), copied.error()));
        return false;
    }
    return true;
}

// What the picture and sound commands do when one is set already: choose another, remove it,
// or leave it (a choice that comes first, since the file dialog's Cancel keeps what is set).
enum class SetMediaChoice { ChooseAnother, Remove, Keep };

SetMediaChoice AskAboutSetMedia(const SharedState& state, View& view, int isSetEntry,
                                int removeEntry, const QString& name)
{
    const int answer =
        view.AskChoice(MessageBoxTitle, state.messages.at(isSetEntry).arg(name),
                       {state.messages.at(KeptWorkEntry::ChooseAnother),
                        state.messages.at(removeEntry), state.messages.at(Msg::Cancel)},
                       2);
    if (answer == 0)
        return SetMediaChoice::ChooseAnother;
    if (answer == 1)
        return SetMediaChoice::Remove;
    return SetMediaChoice::Keep;
}

// Values from one of the window's dialogs or frames pass the same checks as every option value:
// all refused with a message naming the value and the field, or none. Nothing is taken yet.
bool WindowValuesPass(SharedState& state, View& view, const OptionTexts& values)
{
    PublishingOptions options = CurrentOptions(state, view);
    const QList<OptionProblem> problems = SetOptions(options, values);
    if (problems.isEmpty())
        return true;
    const auto origin = [&state](OptionKey key) { return WindowOrigin(state, key); };
    view.ShowMessage(MessageIcon::Error, MessageBoxTitle,
                     OptionProblemsMessage(state, problems, origin));
    return false;
}

// The values taken into the record together, once they pass.
bool TakeWindowValues(SharedState& state, View& view, const OptionTexts& values)
{
    if (!WindowValuesPass(state, view, values))
        return false;
    PublishingOptions options = CurrentOptions(state, view);
    SetOptions(options, values);
    ApplyOptions(state, view, options);
    return true;
}

} // namespace

void WrapSelection(View& view, const QString& leading, const QString& trailing)
{
    view.ReplaceSelection(leading + view.SelectedText() + trailing);
}

void InsertLink(SharedState& state, View& view)
{
    const QString address = view.FrameInputText(Frame::Input2);
    const QString opening =
        CaptionAsks(view, Frame::Input2, state.messages.at(Msg::MailLink))
            ? QStringLiteral("<a href=mailto:") + address + QStringLiteral(">")
            : QStringLiteral("<a href=") + address + QStringLiteral(" target='_blank'>");
    WrapSelection(view, opening, QStringLiteral("</a>"));
    view.HideFrame(Frame::Input2);
}

void SetBottomLink(SharedState& state, View& view)
{
    const QString address = view.FrameInputText(Frame::Input);
    // Only one kind of address can stand behind the bottom text (SetOptions empties the other
    // kind); an empty answer clears just the kind that was asked for. A refused address leaves
    // the frame open for a correction.
    const OptionKey key = CaptionAsks(view, Frame::Input, state.messages.at(Msg::MailAddress))
                              ? OptionKey::BottomMail
                              : OptionKey::BottomLink;
    if (TakeWindowValues(state, view, {{key, address}}))
        view.HideFrame(Frame::Input);
}

void InsertTable(SharedState& state, View& view)
{
    view.ReplaceSelection(TableHtml(view.TableFieldValues(), state.messages.at(Msg::CellText)));
    view.HideFrame(Frame::Table);
}

void InsertImage(SharedState& state, View& view)
{
    const QString chosen = AskMediaFile(
        state, view, Msg::ChooseFile,
        state.messages.at(Msg::Files) + QStringLiteral(" (*.jpg;*.gif;*.png)"),
        QStringList{QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.png")});
    if (chosen.isEmpty())
        return;

    if (!BringIntoProgramFolder(state, view, chosen))
        return;
    // The selected text stays where it was; the image follows it.
    view.ReplaceSelection(view.SelectedText() + QStringLiteral("<img src='") +
                          FileNameOnly(chosen) + QStringLiteral("' />"));
}

std::optional<Rgb> PickColor(View& view)
{
    return view.AskColor(ToRgb(192, 192, 192));
}

void ChooseTextColor(SharedState& state, View& view)
{
    if (const std::optional<Rgb> color = PickColor(view))
        TakeWindowValues(state, view, {{OptionKey::TextColor, ColorToHex(*color)}});
}

void ChooseBackColor(SharedState& state, View& view)
{
    if (const std::optional<Rgb> color = PickColor(view))
        TakeWindowValues(state, view, {{OptionKey::BackColor, ColorToHex(*color)}});
}

void ChooseBackImage(SharedState& state, View& view)
{
    if (!state.backImagePath.isEmpty()) {
        switch (AskAboutSetMedia(state, view, KeptWorkEntry::PictureIsSet,
                                 KeptWorkEntry::RemovePicture, state.backImagePath)) {
        case SetMediaChoice::ChooseAnother:
            break;
        case SetMediaChoice::Remove:
            // The background colour stays white, as the picture left it; the colour command
            // sets another.
            if (TakeWindowValues(state, view, {{OptionKey::BackImage, QString()}}))
                view.SetStatusText(StatusField::Progress,
                                   state.messages.at(KeptWorkEntry::PictureRemoved));
            return;
        case SetMediaChoice::Keep:
            return;
        }
    }
    const QString chosen =
        AskMediaFile(state, view, Msg::ChooseBackgroundImage,
                     state.messages.at(Msg::Images) + QStringLiteral(" (*.gif,*.jpg)"),
                     QStringList{QStringLiteral("*.gif"), QStringLiteral("*.jpg")});
    if (chosen.isEmpty())
        return;
    // The pages show the picture instead of a colour: the background becomes white. A name the
    // options cannot hold is refused before anything is copied.
    const OptionTexts values = {{OptionKey::BackImage, FileNameOnly(chosen)},
                                {OptionKey::BackColor, ColorToHex(0xFFFFFF)}};
    if (WindowValuesPass(state, view, values) && BringIntoProgramFolder(state, view, chosen))
        TakeWindowValues(state, view, values);
}

void ChooseBackSound(SharedState& state, View& view)
{
    if (!state.soundPath.isEmpty()) {
        switch (AskAboutSetMedia(state, view, KeptWorkEntry::SoundIsSet, KeptWorkEntry::RemoveSound,
                                 state.soundPath)) {
        case SetMediaChoice::ChooseAnother:
            break;
        case SetMediaChoice::Remove:
            if (TakeWindowValues(state, view, {{OptionKey::Sound, QString()}}))
                view.SetStatusText(StatusField::Progress,
                                   state.messages.at(KeptWorkEntry::SoundRemoved));
            return;
        case SetMediaChoice::Keep:
            return;
        }
    }
    const QString chosen = AskMediaFile(
        state, view, Msg::ChooseBackgroundSound,
        state.messages.at(Msg::BackgroundSound) + QStringLiteral(" "),
        QStringList{QStringLiteral("*.mid"), QStringLiteral("*.mp3"), QStringLiteral("*.wav")});
    if (chosen.isEmpty())
        return;
    const OptionTexts values = {{OptionKey::Sound, FileNameOnly(chosen)}};
    if (WindowValuesPass(state, view, values) && BringIntoProgramFolder(state, view, chosen))
        TakeWindowValues(state, view, values);
}

void InsertMenuMailLink(SharedState& state, View& view)
{
    const std::optional<QString> address =
        view.AskText(state.messages.at(Msg::MailAddress), MessageBoxTitle);
    if (!address)
        return;
    WrapSelection(view, QStringLiteral("<a href=mailto:") + *address + QStringLiteral(">"),
                  QStringLiteral("</a>"));
}

void InsertMenuWebLink(SharedState& state, View& view)
{
    const std::optional<QString> address =
        view.AskText(state.messages.at(Msg::WebAddress), MessageBoxTitle);
    if (!address)
        return;
    WrapSelection(view, QStringLiteral("<a href=") + *address + QStringLiteral(">"),
                  QStringLiteral("</a>"));
}

} // namespace kovra
