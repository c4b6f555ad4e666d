#include "commands/dispatcher.h"
#include "core/message_entries.h"

#include "commands/check_commands.h"
#include "commands/command_registry.h"
#include "commands/document_commands.h"
#include "commands/hand_offs.h"
#include "commands/language_commands.h"
#include "commands/lifecycle.h"
#include "commands/markup_commands.h"
#include "commands/project_commands.h"
#include "commands/publish_commands.h"
#include "commands/unsaved_work.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "editing/markup.h"
#include "html/layout.h"
#include "import/converters.h"
#include "platform/text_codec.h"
#include "project/project_files.h"
#include "publish/publish_site.h"

#include <QFileInfo>

namespace kovra {

namespace {

QString Padded(const QString& text)
{
    return QStringLiteral("  ") + text + QStringLiteral("  ");
}

// The message and table frames keep the caption of the language loaded at start-up, also after
// a change of language.
QString CaptionSetAtStart(const View& view, Frame frame, const QString& entryText)
{
    const QString caption = view.FrameCaption(frame);
    return caption.isEmpty() ? Padded(entryText) : caption;
}

// The project file may be a plain-text project or an RTF document; either way its text
// replaces the editor's, once changed work was saved or let go. A path that names nothing
// loadable leaves the editor as it is: right after an import projectPath is only the name a
// save would propose, not a file.
void ReloadDocument(SharedState& state, View& view)
{
    if (state.projectPath.isEmpty() || QFileInfo(state.projectPath).isRelative() ||
        !QFileInfo(state.projectPath).isFile())
        return;
    if (!MayReplaceWork(state, view))
        return;
    const std::optional<QString> text = LoadRichTextFile(state.projectPath);
    if (!text)
        return;
    view.SetEditorText(NormalizeLineEnds(*text));
    MarkWorkSaved(state, view);
}

// After an import: the status field says so when a document was opened and the editor holds
// its text. A cancelled or failed import leaves what the import said there.
void SayDocumentOpened(const SharedState& state, View& view, bool opened)
{
    if (opened && !view.EditorText().isEmpty() && !view.BusyCancelled())
        view.SetStatusText(StatusField::Progress, state.messages.at(Msg::StatusDocumentOpened));
}

void Publish(SharedState& state, View& view, int siteMode)
{
    state.siteMode = siteMode;
    if (PublishSite(state, view).ok)
        MarkWorkSaved(state, view);
}

} // namespace

void Dispatcher::DispatchCommand(int commandId)
{
    SharedState& state = m_state;
    View& view = m_view;
    switch (commandId) {
    case CommandId::Open:
        if (!MayReplaceWork(state, view))
            break;
        SayDocumentOpened(state, view, ImportDocument(state, view));
        break;
    case CommandId::LayOut: {
        // An unusable lines-per-page value leaves its own explanation in the status field.
        const bool usable = LinesPerPage(view.OptionText(OptionField::Lines)) >= 1;
        LayOutDocument(state, view);
        if (usable)
            view.SetStatusText(StatusField::Progress, state.messages.at(Msg::StatusPagesLaidOut));
        break;
    }
    case CommandId::PublishLines:
        PublishChecked(0);
        break;
    case CommandId::PublishBlockquote:
        PublishChecked(1);
        break;
    case CommandId::Check:
        CheckOnly();
        break;
    case CommandId::UploadInfo:
        ShowUploadInfo(state, view);
        view.SetStatusText(StatusField::Progress, QString());
        break;
    case CommandId::Reload:
        ReloadDocument(state, view);
        break;
    case CommandId::Bold:
        WrapSelection(view, QStringLiteral("<b>"), QStringLiteral("</b>"));
        break;
    case CommandId::Italic:
        WrapSelection(view, QStringLiteral("<i>"), QStringLiteral("</i>"));
        break;
    case CommandId::LineBreak:
        WrapSelection(view, QStringLiteral("<br />"), QString());
        break;
    case CommandId::HardSpace:
        WrapSelection(view, QStringLiteral("&nbsp;"), QString());
        break;
    case CommandId::SaveProject:
        SaveProject(state, view);
        break;
    case CommandId::MailLink:
    case CommandId::WebLink:
        if (view.SelectedText().isEmpty()) {
            view.SetMessageText(state.messages.at(Msg::SelectTextForLink));
            view.ShowFrame(
                Frame::Message,
                CaptionSetAtStart(view, Frame::Message, state.messages.at(Msg::MessageCaption)));
        } else {
            view.ShowFrame(Frame::Input2,
                           Padded(state.messages.at(
                               commandId == CommandId::MailLink ? Msg::MailLink : Msg::WebLink)));
        }
        break;
    case CommandId::Image:
        InsertImage(state, view);
        break;
    case CommandId::Help:
        OpenOrSay(state, view, MakerHelpAddress(), KeptWorkEntry::AddressNotOpened);
        break;
    case CommandId::AlignLeft:
        WrapSelection(view, QStringLiteral("<p align=left>"), QStringLiteral("</p>"));
        break;
    case CommandId::Center:
        WrapSelection(view, QStringLiteral("<p align=center>"), QStringLiteral("</p>"));
        break;
    case CommandId::Justify:
        WrapSelection(view, QStringLiteral("<p align=justify>"), QStringLiteral("</p>"));
        break;
    case CommandId::AlignRight:
        WrapSelection(view, QStringLiteral("<p align=right>"), QStringLiteral("</p>"));
        break;
    case CommandId::OpenProject:
        if (MayReplaceWork(state, view) && OpenProject(state, view))
            MarkWorkSaved(state, view);
        break;
    case CommandId::Rule:
        WrapSelection(view, QStringLiteral("<hr />"), QString());
        break;
    case CommandId::Preformatted:
        WrapSelection(view, QStringLiteral("<pre class='style2'>"), QStringLiteral("</pre>"));
        break;
    case CommandId::EditLanguage:
        EditLanguageFile(state, view);
        break;
    case CommandId::About:
        view.ShowAbout();
        break;
    case CommandId::ChangeSkin:
        CycleSkin(state, view);
        break;
    case CommandId::Table:
        // The fields keep the values of their last use.
        view.ShowFrame(Frame::Table,
                       CaptionSetAtStart(view, Frame::Table, state.messages.at(Msg::Table)));
        break;
    default:
        // Separators, hidden buttons and numbers that name no command.
        break;
    }
}

void Dispatcher::OpenDocument(const QString& documentPath)
{
    if (!MayReplaceWork(m_state, m_view))
        return;
    // The file manager hands projects over the same way as documents: a project is opened as
    // the Open Project command opens it, never converted as a text.
    if (IsProjectFileName(QFileInfo(documentPath).fileName())) {
        OpenNamedProject(m_state, m_view, documentPath);
        return;
    }
    SayDocumentOpened(m_state, m_view, ImportDocument(m_state, m_view, documentPath));
}

void Dispatcher::DispatchOption(int optionId)
{
    SharedState& state = m_state;
    View& view = m_view;
    switch (optionId) {
    case OptionId::TextColor:
        ChooseTextColor(state, view);
        break;
    case OptionId::BackColor:
        ChooseBackColor(state, view);
        break;
    case OptionId::BackImage:
        ChooseBackImage(state, view);
        break;
    case OptionId::BottomMail:
        view.ShowFrame(Frame::Input, Padded(state.messages.at(Msg::MailAddress)));
        break;
    case OptionId::BottomWeb:
        view.ShowFrame(Frame::Input, Padded(state.messages.at(Msg::WebAddress)));
        break;
    case OptionId::BackSound:
        ChooseBackSound(state, view);
        break;
    case OptionId::ReloadLanguage:
        ReloadLanguage(state, view);
        break;
    default:
        break;
    }
}

void Dispatcher::LinkFrameOk()
{
    InsertLink(m_state, m_view);
}

void Dispatcher::AddressFrameOk()
{
    SetBottomLink(m_state, m_view);
}

void Dispatcher::TableFrameOk()
{
    InsertTable(m_state, m_view);
}

void Dispatcher::InfoConnect()
{
    ConnectFtpClient(m_state, m_view);
}

void Dispatcher::InfoView()
{
    ViewUploadFolder(m_state, m_view);
}

void Dispatcher::PublishChecked(int siteMode)
{
    const CheckResult result = CheckBeforePublishing(CheckInputFrom(m_state, m_view));
    if (!result.problems.isEmpty()) {
        ShowCheckFrame(result, siteMode);
        return;
    }
    CloseCheckFrame();
    Publish(m_state, m_view, siteMode);
}

void Dispatcher::CheckOnly()
{
    const CheckResult result = CheckBeforePublishing(CheckInputFrom(m_state, m_view));
    if (!result.problems.isEmpty()) {
        ShowCheckFrame(result, -1);
        return;
    }
    CloseCheckFrame();
    m_view.SetStatusText(StatusField::Progress, m_state.messages.at(CheckUiEntry::NoProblemsFound));
    m_view.SetMessageText(m_state.messages.at(CheckUiEntry::NoProblemsFound));
    m_view.ShowFrame(Frame::Message, CaptionSetAtStart(m_view, Frame::Message,
                                                       m_state.messages.at(Msg::MessageCaption)));
}

void Dispatcher::ShowCheckFrame(const CheckResult& result, int siteMode)
{
    m_checkProblems = result.problems;
    m_waitingSiteMode = siteMode;
    m_view.SetCheckProblems(CheckProblemLines(result, m_state), siteMode >= 0);
    m_view.ShowFrame(Frame::Check, Padded(m_state.messages.at(CheckUiEntry::Caption)));
    m_view.SetStatusText(StatusField::Progress, QString());
}

void Dispatcher::CloseCheckFrame()
{
    m_checkProblems.clear();
    m_waitingSiteMode = -1;
    if (m_view.FrameVisible(Frame::Check))
        m_view.HideFrame(Frame::Check);
}

void Dispatcher::CheckPublishAnyway()
{
    const int siteMode = m_waitingSiteMode;
    CloseCheckFrame();
    if (siteMode >= 0)
        Publish(m_state, m_view, siteMode);
}

void Dispatcher::CheckFix()
{
    // The text may have been edited while the frame was open: the fixes are those of the text
    // as it stands now, so that every edit lands where it belongs.
    CheckResult result = CheckBeforePublishing(CheckInputFrom(m_state, m_view));
    const QString text = m_view.EditorText();
    const FixedText fixed = ApplyFixes(text, result.problems);
    if (fixed.text != text)
        m_view.ReplaceEditorText(fixed.text); // one step the user can undo
    if (fixed.clearBackgroundPicture)
        m_state.backImagePath.clear();
    if (fixed.clearSound)
        m_state.soundPath.clear();

    // What no fix could mend stays listed, and the publication stays held back, until the user
    // publishes anyway or cancels.
    result = CheckBeforePublishing(CheckInputFrom(m_state, m_view));
    if (!result.problems.isEmpty()) {
        ShowCheckFrame(result, m_waitingSiteMode);
        return;
    }
    CloseCheckFrame();
    m_view.SetStatusText(StatusField::Progress, m_state.messages.at(CheckUiEntry::NoProblemsFound));
}

void Dispatcher::CheckCancel()
{
    CloseCheckFrame();
}

void Dispatcher::CheckGoTo(int row)
{
    if (row < 0 || row >= m_checkProblems.size())
        return;
    const qsizetype position = m_checkProblems.at(row).position;
    if (position >= 0)
        m_view.PutCaret(position);
}

} // namespace kovra
