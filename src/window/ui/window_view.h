#pragma once

#include "core/view.h"

class QWidget;

namespace kovra {

class frmMain;
struct WindowControls;

// The main window as every command sees it: View over the window's controls. The editor, the
// option fields, the status fields and the in-window frames are its widgets; the dialogs and
// the desktop hand-offs are Qt's, and tests answer them by overriding those functions.
class WindowView : public View
{
public:
    // Keeps both references; the controls may still be empty when the view is made.
    WindowView(frmMain& window, const WindowControls& controls);

    // Editor.
    QString EditorText() const override;
    void SetEditorText(const QString& text) override;
    QString SelectedText() const override;
    void ReplaceSelection(const QString& text) override;
    // Option bar and status fields.
    QString OptionText(OptionField field) const override;
    void SetOptionText(OptionField field, const QString& text) override;
    void SetSampleColors(Rgb fore, Rgb back) override;
    QString StatusText(int field) const override;
    void SetStatusText(int field, const QString& text) override;
    void StartBusyBlink() override;
    void StopBusyBlink() override;
    void ProcessEvents() override;
    // Frames.
    void ShowFrame(Frame frame, const QString& caption) override;
    void HideFrame(Frame frame) override;
    bool FrameVisible(Frame frame) const override;
    QString FrameCaption(Frame frame) const override;
    QString FrameInputText(Frame frame) const override;
    void SetMessageText(const QString& text) override;
    void SetInfoText(const QString& text) override;
    TableFields TableFieldValues() const override;
    void SetCheckProblems(const QStringList& lines, bool canPublish) override;
    void PutCaret(qsizetype position) override;
    void ReplaceEditorText(const QString& text) override;
    // Dialogs and desktop.
    QString AskOpenFile(const FileDialogRequest& request) override;
    QString AskSaveFile(const FileDialogRequest& request) override;
    std::optional<Rgb> AskColor(Rgb start) override;
    std::optional<QString> AskText(const QString& prompt, const QString& title) override;
    void ShowMessage(MessageIcon icon, const QString& title, const QString& text) override;
    int AskChoice(const QString& title, const QString& text, const QStringList& buttons) override;
    void Beep() override;
    bool OpenWithDesktop(const QString& fileFolderOrAddress) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    // The window.
    void ApplyLanguage() override;
    void ShowAbout() override;
    void WindowPlaceTwips(double& left, double& top, double& width, double& height) const override;

    // One beat of the busy blink: the progress field shows "converting" and nothing by turns.
    void BlinkTick();

protected:
    frmMain& Window() const { return m_window; }

private:
    void HideFrameAndRefocus(QWidget* frame);

    frmMain& m_window;
    const WindowControls& m_controls;
};

} // namespace kovra
