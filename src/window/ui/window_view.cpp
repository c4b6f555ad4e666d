#include "ui/window_view.h"
#include "core/message_entries.h"

#include "core/shared_state.h"
#include "ui/about_box.h"
#include "ui/editor_text.h"
#include "ui/main_window.h"
#include "ui/window_controls.h"
#include "ui/window_variant.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

namespace kovra {

namespace {

constexpr int BlinkInterval = 500;

QString NameFilter(const FileDialogRequest& request)
{
    // The description may carry its own bracketed pattern text; the file dialog reads the
    // patterns from the last brackets, which are these.
    return request.filterDescription + QStringLiteral(" (") +
           request.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QColor FromRgb(Rgb rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF));
}

// How long a hand-off to xdg-open is watched for a failure: it gives up within a fraction of
// a second when nothing can open the file.
constexpr int HandOffWatchMs = 1500;

QUrl DesktopUrl(const QString& target)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("mailto"), QStringLiteral("ftp"),
                                        QStringLiteral("file")};
    const QUrl url(target, QUrl::StrictMode);
    if (url.isValid() && schemes.contains(url.scheme().toLower()))
        return url;
    return QUrl::fromLocalFile(target);
}

} // namespace

WindowView::WindowView(frmMain& window, const WindowControls& controls)
    : m_window(window), m_controls(controls)
{
}

// ---------------------------------------------------------------------------------------------
// Editor

QString WindowView::EditorText() const
{
    return FromEditorText(m_controls.txtBody->document()->toRawText());
}

void WindowView::SetEditorText(const QString& text)
{
    QPlainTextEdit* body = m_controls.txtBody;
    const QString editorText = ToEditorText(text);
    constexpr qsizetype Piece = 512 * 1024;
    if (editorText.size() <= 2 * Piece || !m_window.isVisible()) {
        body->setPlainText(editorText);
        return;
    }
    // A large document goes in piece by piece, whole lines at a time, and the window keeps
    // painting in between. The pieces are not undo steps: the text replaces the document.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTextDocument* document = body->document();
    document->setUndoRedoEnabled(false);
    qsizetype end = editorText.indexOf(QLatin1Char('\n'), Piece);
    end = end < 0 ? editorText.size() : end + 1;
    body->setPlainText(editorText.left(end));
    QTextCursor cursor(document);
    while (end < editorText.size()) {
        ProcessEvents();
        const qsizetype start = end;
        end = editorText.indexOf(QLatin1Char('\n'), start + Piece);
        end = end < 0 ? editorText.size() : end + 1;
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(editorText.mid(start, end - start));
    }
    document->setUndoRedoEnabled(true);
    body->moveCursor(QTextCursor::Start);
    QApplication::restoreOverrideCursor();
}

QString WindowView::SelectedText() const
{
    return FromEditorText(m_controls.txtBody->textCursor().selectedText());
}

void WindowView::ReplaceSelection(const QString& text)
{
    QTextCursor cursor = m_controls.txtBody->textCursor();
    // One command, one undo step: without the block the editor merges an insertion with the
    // one before it (two tags in a row went with one Ctrl+Z), as it does with typing.
    cursor.beginEditBlock();
    cursor.insertText(ToEditorText(text));
    cursor.endEditBlock();
    m_controls.txtBody->setTextCursor(cursor);
}

// ---------------------------------------------------------------------------------------------
// Option bar and status fields

QString WindowView::OptionText(OptionField field) const
{
    const WindowControls& c = m_controls;
    switch (field) {
    case OptionField::Title:
        return c.txtTitle->text();
    case OptionField::Lines:
        return c.txtLines->text();
    case OptionField::Font:
        return c.txtFont->text();
    case OptionField::PageWidth:
        return c.txtPageW->text();
    case OptionField::BottomText:
        return c.txtBot->text();
    case OptionField::Alignment:
        return c.cboAlignment->currentText();
    }
    return {};
}

void WindowView::SetOptionText(OptionField field, const QString& text)
{
    const WindowControls& c = m_controls;
    switch (field) {
    case OptionField::Title:
        SetFieldText(c.txtTitle, text);
        break;
    case OptionField::Lines:
        SetFieldText(c.txtLines, text);
        break;
    case OptionField::Font:
        SetFieldText(c.txtFont, text);
        break;
    case OptionField::PageWidth:
        c.txtPageW->setText(text);
        break;
    case OptionField::BottomText:
        SetFieldText(c.txtBot, text);
        break;
    case OptionField::Alignment: {
        // The list offers fixed items; a text that names none leaves the choice as it is.
        const int index = c.cboAlignment->findText(text.trimmed(), Qt::MatchFixedString);
        if (index >= 0)
            c.cboAlignment->setCurrentIndex(index);
        break;
    }
    }
}

void WindowView::SetSampleColors(Rgb fore, Rgb back)
{
    QLineEdit* sample = m_controls.txtFG;
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Text, FromRgb(fore));
    palette.setColor(QPalette::Base, FromRgb(back));
    sample->setPalette(palette);
}

QString WindowView::StatusText(int field) const
{
    return field >= 0 && field < 3 ? m_controls.StaLab[static_cast<size_t>(field)]->text()
                                   : QString();
}

void WindowView::SetStatusText(int field, const QString& text)
{
    if (field >= 0 && field < 3)
        m_controls.StaLab[static_cast<size_t>(field)]->setText(text);
}

void WindowView::StartBusyBlink()
{
    m_controls.Timer3->setInterval(BlinkInterval);
    m_controls.Timer3->start();
    m_busy = true;
    m_busyCancelled = false;
    m_busySince.start();
}

void WindowView::StopBusyBlink()
{
    m_controls.Timer3->stop();
    m_busy = false;
    if (m_busyIndicator) {
        m_busyCancelled = m_busyCancelled || m_busyIndicator->wasCanceled();
        m_busyIndicator->hide();
        m_busyIndicator->deleteLater();
    }
}

void WindowView::ShowBusyIndicator()
{
    const MessageTable& messages = m_window.state().messages;
    auto* indicator = new QProgressDialog(messages.at(Msg::ConvertingDocument),
                                          messages.at(Msg::Cancel), 0, 0, &m_window);
    indicator->setObjectName(QStringLiteral("busyIndicator"));
    indicator->setWindowTitle(MessageBoxTitle);
    // Over this window only: the window repaints and moves, but takes no command meanwhile.
    indicator->setWindowModality(Qt::WindowModal);
    indicator->setAutoClose(false);
    indicator->setAutoReset(false);
    indicator->setMinimumDuration(0);
    indicator->setValue(0);
    indicator->show();
    m_busyIndicator = indicator;
}

void WindowView::BlinkTick()
{
    QLabel* field = m_controls.StaLab[static_cast<size_t>(StatusField::Progress)];
    field->setText(field->text().isEmpty() ? m_window.state().messages.at(Msg::ConvertingDocument)
                                           : QString());
}

void WindowView::ProcessEvents()
{
    if (m_busy && !m_busyIndicator && !m_busyCancelled &&
        m_busySince.elapsed() >= BusyIndicatorDelayMs)
        ShowBusyIndicator();
    if (!m_busyIndicator) {
        // Painting, timers and the signal pipe go on; clicks and keys wait until the work is
        // done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // The indicator is modal: its Cancel button (or Escape) is the only input that reaches the
    // program, and the window still repaints, moves and resizes.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (m_busyIndicator && m_busyIndicator->wasCanceled())
        m_busyCancelled = true;
}

// ---------------------------------------------------------------------------------------------
// Frames

void WindowView::ShowFrame(Frame frame, const QString& caption)
{
    const InWindowFrames& f = m_controls.frames;
    InWindowFrame* widget = m_controls.FrameWidget(frame);
    if (frame != Frame::Info)
        widget->setTitle(caption);
    widget->show();
    widget->raise();
    switch (frame) {
    case Frame::Input:
        f.Text->clear();
        f.Text->setAccessibleName(caption.trimmed());
        f.Text->setFocus();
        break;
    case Frame::Input2:
        f.Text2->clear();
        f.Text2->setAccessibleName(caption.trimmed());
        f.Text2->setFocus();
        break;
    case Frame::Message:
        f.msgcmdok->setFocus();
        break;
    case Frame::Info:
        f.infoCmdOK->setFocus();
        break;
    case Frame::Table:
        f.cbTable->setFocus();
        break;
    case Frame::Check:
        // The list is as long as it needs over the middle of the editor's area.
        if (QWidget* area = widget->parentWidget())
            widget->move(qMax(0, (area->width() - widget->width()) / 2),
                         qMax(0, (area->height() - widget->height()) / 2));
        f.checkList->setFocus();
        break;
    }
}

void WindowView::SetCheckProblems(const QStringList& lines, bool canPublish)
{
    const InWindowFrames& f = m_controls.frames;
    f.checkList->clear();
    f.checkList->addItems(lines);
    f.checkCMDPublish->setVisible(canPublish);
}

void WindowView::PutCaret(qsizetype position)
{
    // The editor holds one character for each CR LF of the text commands see.
    const QString text = EditorText();
    position = qBound(qsizetype(0), position, text.size());
    qsizetype editorPosition = 0;
    for (qsizetype i = 0; i < position; ++i) {
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            ++editorPosition;
    }
    QPlainTextEdit* body = m_controls.txtBody;
    QTextCursor cursor = body->textCursor();
    cursor.setPosition(
        qBound(0, static_cast<int>(editorPosition), body->document()->characterCount() - 1));
    body->setTextCursor(cursor);
    body->ensureCursorVisible();
    body->setFocus();
}

void WindowView::ReplaceEditorText(const QString& text)
{
    QPlainTextEdit* body = m_controls.txtBody;
    QTextCursor cursor = body->textCursor();
    const int caret = cursor.position();
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToEditorText(text));
    cursor.endEditBlock();
    cursor.setPosition(qMin(caret, body->document()->characterCount() - 1));
    body->setTextCursor(cursor);
}

void WindowView::HideFrame(Frame frame)
{
    HideFrameAndRefocus(m_controls.FrameWidget(frame));
}

void WindowView::HideFrameAndRefocus(QWidget* frame)
{
    const bool hadFocus = frame->isAncestorOf(QApplication::focusWidget());
    frame->hide();
    if (hadFocus)
        m_controls.txtBody->setFocus();
}

bool WindowView::FrameVisible(Frame frame) const
{
    return m_controls.FrameWidget(frame)->isVisible();
}

QString WindowView::FrameCaption(Frame frame) const
{
    return m_controls.FrameWidget(frame)->title();
}

QString WindowView::FrameInputText(Frame frame) const
{
    if (frame == Frame::Input)
        return m_controls.frames.Text->text();
    if (frame == Frame::Input2)
        return m_controls.frames.Text2->text();
    return {};
}

void WindowView::SetMessageText(const QString& text)
{
    m_controls.frames.lbmsg->setText(text);
}

void WindowView::SetInfoText(const QString& text)
{
    m_controls.frames.lblInfo->setText(ToEditorText(text));
}

TableFields WindowView::TableFieldValues() const
{
    const InWindowFrames& f = m_controls.frames;
    return {f.txtTabW->text(), f.txtBorder->text(), f.txtRows->text(), f.txtCols->text(),
            f.cbTable->currentText()};
}

// ---------------------------------------------------------------------------------------------
// Dialogs and desktop

QString WindowView::AskOpenFile(const FileDialogRequest& request)
{
    QFileDialog dialog(&m_window, request.title, request.initialFolder, NameFilter(request));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.existingOnly ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.presetName.isEmpty())
        dialog.selectFile(request.presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString WindowView::AskSaveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(&m_window, request.title, request.initialFolder, NameFilter(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QString suffix = request.defaultSuffix;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.presetName.isEmpty())
        dialog.selectFile(request.presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<Rgb> WindowView::AskColor(Rgb start)
{
    const QColor color = QColorDialog::getColor(FromRgb(start), &m_window);
    if (!color.isValid())
        return std::nullopt;
    return static_cast<Rgb>(color.rgb() & 0xFFFFFF);
}

std::optional<QString> WindowView::AskText(const QString& prompt, const QString& title)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(&m_window, title, prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void WindowView::ShowMessage(MessageIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    title, text, QMessageBox::Ok, m_window.isVisible() ? &m_window : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int WindowView::AskChoice(const QString& title, const QString& text, const QStringList& buttons,
                          int escapeButton)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                    m_window.isVisible() ? &m_window : nullptr);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The roles only place the buttons the way the desktop expects them.
        const QMessageBox::ButtonRole role = i == 0              ? QMessageBox::AcceptRole
                                             : i == escapeButton ? QMessageBox::RejectRole
                                                                 : QMessageBox::DestructiveRole;
        added.append(box.addButton(buttons.at(i), role));
    }
    if (!added.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(added.constFirst()));
    if (escapeButton >= 0 && escapeButton < added.size())
        box.setEscapeButton(added.at(escapeButton));
    box.exec();
    const qsizetype chosen = added.indexOf(box.clickedButton());
    return chosen >= 0 ? static_cast<int>(chosen) : escapeButton;
}

void WindowView::Beep()
{
    QApplication::beep();
}

bool WindowView::OpenWithDesktop(const QString& fileFolderOrAddress)
{
    if (fileFolderOrAddress.isEmpty())
        return false;
    const QUrl url = DesktopUrl(fileFolderOrAddress);
    // QDesktopServices hands the address to xdg-open and reports success once that has started,
    // also when xdg-open then finds no program for the file and gives up, which it does at once.
    // Started here and watched for a moment, its failure is seen; one still running after that
    // has started the program it chose (some desktops keep it running as long as that program).
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // Owned by the application: a run that outlasts the window ends with the program, which
    // leaves what xdg-open started running.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    // One argument, a URL: no shell sees it, and a path starting with "-" is no option.
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    auto outcome = std::make_shared<std::optional<bool>>();
    QObject::connect(process, &QProcess::finished, process,
                     [process, outcome](int exitCode, QProcess::ExitStatus status) {
                         *outcome = status == QProcess::NormalExit && exitCode == 0;
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, outcome](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         *outcome = false;
                         process->deleteLater();
                     });
    QEventLoop wait; // its connections end with it; the process may well outlive it
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
    process->start();
    if (!outcome->has_value()) {
        QTimer::singleShot(HandOffWatchMs, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return outcome->value_or(true);
}

bool WindowView::StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

// ---------------------------------------------------------------------------------------------
// The window

void WindowView::ApplyLanguage()
{
    m_window.ApplyLanguage();
}

void WindowView::ShowAbout()
{
    frmAbout about(m_window.state(), *this, &m_window);
    m_window.variant().DecorateAbout(about);
    m_window.variant().PlaceAbout(m_window, about);
    about.exec();
}

void WindowView::WindowPlaceTwips(double& left, double& top, double& width, double& height) const
{
    const WindowPlace place = m_window.OuterPlaceTwips();
    left = place.left;
    top = place.top;
    width = place.width;
    height = place.height;
}

} // namespace kovra
