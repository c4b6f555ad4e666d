#include "commands/headless_view.h"
#include "platform/watched_start.h"

#include "editing/markup.h"
#include "options/publishing_options.h"
#include "platform/text_codec.h"

#include <QProcess>
#include <QUrl>
#include <cstdio>

namespace kovra {

HeadlessView::HeadlessView()
{
    // The fields start as the window's do.
    const PublishingOptions start;
    m_options = {
        {OptionField::Title, start.title},           {OptionField::Lines, start.linesPerPage},
        {OptionField::Font, start.fontSize},         {OptionField::PageWidth, start.pageWidth},
        {OptionField::BottomText, start.bottomText}, {OptionField::Alignment, start.alignment},
    };
    messageSink = [](MessageIcon icon, const QString&, const QString& text) {
        const QByteArray line =
            (icon == MessageIcon::Error ? QByteArrayLiteral("error: ") : QByteArray()) +
            text.toUtf8() + '\n';
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
    };
}

QString HeadlessView::EditorText() const
{
    return m_text;
}

void HeadlessView::SetEditorText(const QString& text)
{
    m_text = NormalizeLineEnds(text);
    m_caret = m_text.size();
}

QString HeadlessView::SelectedText() const
{
    return {};
}

void HeadlessView::ReplaceSelection(const QString& text)
{
    const QString inserted = NormalizeLineEnds(text);
    m_text.insert(m_caret, inserted);
    m_caret += inserted.size();
}

QString HeadlessView::OptionText(OptionField field) const
{
    return m_options.value(field);
}

void HeadlessView::SetOptionText(OptionField field, const QString& text)
{
    m_options[field] = field == OptionField::PageWidth ? PageWidthWithPercent(text) : text;
}

void HeadlessView::SetSampleColors(Rgb fore, Rgb back)
{
    m_sampleFore = fore;
    m_sampleBack = back;
}

QString HeadlessView::StatusText(int field) const
{
    return field >= 0 && field < 3 ? m_status[field] : QString();
}

void HeadlessView::SetStatusText(int field, const QString& text)
{
    if (field < 0 || field >= 3)
        return;
    m_status[field] = text;
    if (statusSink)
        statusSink(field, text);
}

void HeadlessView::ShowFrame(Frame frame, const QString& caption)
{
    m_frames[frame] = {true, caption};
}

void HeadlessView::HideFrame(Frame frame)
{
    m_frames[frame].visible = false;
}

bool HeadlessView::FrameVisible(Frame frame) const
{
    return m_frames.value(frame).visible;
}

QString HeadlessView::FrameCaption(Frame frame) const
{
    return m_frames.value(frame).caption;
}

QString HeadlessView::FrameInputText(Frame) const
{
    return {};
}

void HeadlessView::SetMessageText(const QString& text)
{
    m_messageText = text;
}

void HeadlessView::SetInfoText(const QString& text)
{
    m_infoText = text;
}

// Without a window the check's frame has nowhere to show its list.
void HeadlessView::SetCheckProblems(const QStringList&, bool) {}

void HeadlessView::PutCaret(qsizetype position)
{
    m_caret = qBound(qsizetype(0), position, m_text.size());
}

void HeadlessView::ReplaceEditorText(const QString& text)
{
    SetEditorText(text);
}

TableFields HeadlessView::TableFieldValues() const
{
    return {QStringLiteral("80"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
            QStringLiteral("left")};
}

QString HeadlessView::AskOpenFile(const FileDialogRequest&)
{
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.dequeue();
}

QString HeadlessView::AskSaveFile(const FileDialogRequest&)
{
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.dequeue();
}

std::optional<Rgb> HeadlessView::AskColor(Rgb)
{
    return std::nullopt;
}

std::optional<QString> HeadlessView::AskText(const QString&, const QString&)
{
    return std::nullopt;
}

void HeadlessView::ShowMessage(MessageIcon icon, const QString& title, const QString& text)
{
    messages.append({icon, title, text});
    if (messageSink)
        messageSink(icon, title, text);
}

int HeadlessView::AskChoice(const QString&, const QString&, const QStringList&, int escapeButton)
{
    return escapeButton;
}

bool HeadlessView::OpenWithDesktop(const QString& fileFolderOrAddress)
{
    opened.append(fileFolderOrAddress);
    if (!desktopEnabled)
        return true;
    // xdg-open hands the file, folder or address to the desktop's default program; it gets one
    // argument and no shell ever sees it. Local paths are passed as file URLs so that a name
    // starting with "-" cannot be taken for an option. It is watched for a moment: one that
    // finds no program for the target gives up at once, and the user is then told to open the
    // page by hand; one still running has started the program it chose.
    QString target = fileFolderOrAddress;
    if (!target.contains(QLatin1String("://")) && !target.startsWith(QLatin1String("mailto:")))
        target = QUrl::fromLocalFile(target).toString();
    constexpr int WatchMs = 1500;
    return StartAndWatch(QStringLiteral("xdg-open"), {target}, WatchMs);
}

bool HeadlessView::StartDetached(const QString& program, const QStringList& arguments)
{
    started.append({program, arguments});
    if (!desktopEnabled)
        return true;
    return QProcess::startDetached(program, arguments);
}

void HeadlessView::WindowPlaceTwips(double& left, double& top, double& width, double& height) const
{
    left = 0;
    top = 0;
    width = 14500;
    height = 9000;
}

} // namespace kovra
