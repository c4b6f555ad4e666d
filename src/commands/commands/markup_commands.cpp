#include "commands/markup_commands.h"
#include "core/message_entries.h"
#include "core/message_texts.h"

#include "commands/option_commands.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "editing/markup.h"
#include "platform/program_folder.h"
#include "platform/safe_files.h"

#include <QFile>
#include <QFileInfo>

namespace kovra {

namespace {

const QString MessageTitle = QStringLiteral("KovraPage");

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

// Values from one of the window's dialogs or frames pass the same checks as every option value:
// taken into the record together, or all refused with a message naming the value and the field.
bool TakeWindowValues(SharedState& state, View& view, const OptionTexts& values)
{
    PublishingOptions options = CurrentOptions(state, view);
    const QList<OptionProblem> problems = SetOptions(options, values);
    if (!problems.isEmpty()) {
        const auto origin = [&state](OptionKey key) { return WindowOrigin(state, key); };
        view.ShowMessage(MessageIcon::Error, MessageTitle,
                         OptionProblemsMessage(state, problems, origin));
        return false;
    }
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

    // Publishing takes images from the program folder, so the image is kept there; a file of
    // the same name that is already there is used as it is.
    const QString name = FileNameOnly(chosen);
    const QString stored = InProgramFolder(state.programFolder, name);
    if (!QFileInfo::exists(stored)) {
        // Nothing stands there, or a link to nowhere, which the copy replaces (never writing
        // where it points).
        const Status copied = ReplaceFileByCopy(chosen, stored, Durability::Unsynced);
        if (!copied.ok()) {
            view.ShowMessage(MessageIcon::Error, MessageTitle,
                             TextOf(state.messages, ProgramMessage::ImageNotCopied)
                                 .arg(name, state.programFolder, copied.error()));
            return;
        }
    }
    // The selected text stays where it was; the image follows it.
    view.ReplaceSelection(view.SelectedText() + QStringLiteral("<img src='") + name +
                          QStringLiteral("' />"));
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
    const QString chosen =
        AskMediaFile(state, view, Msg::ChooseBackgroundImage,
                     state.messages.at(Msg::Images) + QStringLiteral(" (*.gif,*.jpg)"),
                     QStringList{QStringLiteral("*.gif"), QStringLiteral("*.jpg")});
    if (chosen.isEmpty())
        return;
    // The pages show the picture instead of a colour: the background becomes white.
    TakeWindowValues(state, view,
                     {{OptionKey::BackImage, FileNameOnly(chosen)},
                      {OptionKey::BackColor, ColorToHex(0xFFFFFF)}});
}

void ChooseBackSound(SharedState& state, View& view)
{
    const QString chosen = AskMediaFile(
        state, view, Msg::ChooseBackgroundSound,
        state.messages.at(Msg::BackgroundSound) + QStringLiteral(" "),
        QStringList{QStringLiteral("*.mid"), QStringLiteral("*.mp3"), QStringLiteral("*.wav")});
    if (chosen.isEmpty())
        return;
    TakeWindowValues(state, view, {{OptionKey::Sound, FileNameOnly(chosen)}});
}

void InsertMenuMailLink(SharedState& state, View& view)
{
    const std::optional<QString> address =
        view.AskText(state.messages.at(Msg::MailAddress), MessageTitle);
    if (!address)
        return;
    WrapSelection(view, QStringLiteral("<a href=mailto:") + *address + QStringLiteral(">"),
                  QStringLiteral("</a>"));
}

void InsertMenuWebLink(SharedState& state, View& view)
{
    const std::optional<QString> address =
        view.AskText(state.messages.at(Msg::WebAddress), MessageTitle);
    if (!address)
        return;
    WrapSelection(view, QStringLiteral("<a href=") + *address + QStringLiteral(">"),
                  QStringLiteral("</a>"));
}

} // namespace kovra
