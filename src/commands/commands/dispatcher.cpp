#include "commands/dispatcher.h"
#include "core/message_entries.h"

#include "commands/command_registry.h"
#include "commands/document_commands.h"
#include "commands/language_commands.h"
#include "commands/lifecycle.h"
#include "commands/markup_commands.h"
#include "commands/project_commands.h"
#include "commands/publish_commands.h"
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
// replaces the editor's. A path that names nothing loadable leaves the editor as it is: right
// after an import projectPath is only the name a save would propose, not a file.
void ReloadDocument(const SharedState& state, View& view)
{
    if (state.projectPath.isEmpty() || QFileInfo(state.projectPath).isRelative())
        return;
    const std::optional<QString> text = LoadRichTextFile(state.projectPath);
    if (text)
        view.SetEditorText(NormalizeLineEnds(*text));
}

// After an import: the status field says so when the editor holds a text.
void SayDocumentOpened(const SharedState& state, View& view)
{
    if (!view.EditorText().isEmpty())
        view.SetStatusText(StatusField::Progress, state.messages.at(Msg::StatusDocumentOpened));
}

void Publish(SharedState& state, View& view, int siteMode)
{
    state.siteMode = siteMode;
    PublishSite(state, view);
}

} // namespace

void Dispatcher::DispatchCommand(int commandId)
{
    SharedState& state = m_state;
    View& view = m_view;
    switch (commandId) {
    case CommandId::Open:
        ImportDocument(state, view);
        SayDocumentOpened(state, view);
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
        Publish(state, view, 0);
        break;
    case CommandId::PublishBlockquote:
        Publish(state, view, 1);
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
        view.OpenWithDesktop(MakerHelpAddress());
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
        OpenProject(state, view);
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
    ImportDocument(m_state, m_view, documentPath);
    SayDocumentOpened(m_state, m_view);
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

} // namespace kovra
