#pragma once

#include "core/view.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace kovra {

// A View without a window, for kovrapage-publish and for tests that want the real desktop
// behaviour without widgets: the editor and the option fields are plain texts, dialogs answer
// from queues (an empty queue answers "cancelled"), message boxes go to a sink (stderr unless
// replaced) and waiting for events does nothing.
class HeadlessView : public View
{
public:
    HeadlessView();

    // Dialog answers, taken in order.
    QQueue<QString> openFileAnswers;
    QQueue<QString> saveFileAnswers;

    // Where message boxes and status texts go. The message sink defaults to stderr; the status
    // sink is empty (status texts are only kept) until a caller sets one.
    std::function<void(MessageIcon, const QString& title, const QString& text)> messageSink;
    std::function<void(int field, const QString& text)> statusSink;

    // What happened, for callers and tests.
    struct Message
    {
        MessageIcon icon;
        QString title, text;
    };
    QList<Message> messages;
    QStringList opened;                         // what OpenWithDesktop was asked to open
    QList<QPair<QString, QStringList>> started; // what StartDetached was asked to start

    // When false, OpenWithDesktop and StartDetached only record and report success: tests use
    // it so that nothing is started on the machine that runs them.
    bool desktopEnabled = true;

    QString EditorText() const override;
    void SetEditorText(const QString& text) override;
    QString SelectedText() const override;
    void ReplaceSelection(const QString& text) override;

    QString OptionText(OptionField field) const override;
    // The page-width field takes its text as the window's box does: "%" appended when the text
    // holds none.
    void SetOptionText(OptionField field, const QString& text) override;
    void SetSampleColors(Rgb fore, Rgb back) override;

    QString StatusText(int field) const override;
    void SetStatusText(int field, const QString& text) override;
    void StartBusyBlink() override {}
    void StopBusyBlink() override {}
    void ProcessEvents() override {}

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

    QString AskOpenFile(const FileDialogRequest& request) override;
    QString AskSaveFile(const FileDialogRequest& request) override;
    std::optional<Rgb> AskColor(Rgb start) override;
    std::optional<QString> AskText(const QString& prompt, const QString& title) override;
    void ShowMessage(MessageIcon icon, const QString& title, const QString& text) override;
    // Nobody is there to answer: the answer that changes nothing.
    int AskChoice(const QString& title, const QString& text, const QStringList& buttons) override;
    void Beep() override {}

    bool OpenWithDesktop(const QString& fileFolderOrAddress) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;

    void ApplyLanguage() override {}
    void ShowAbout() override {}
    void WindowPlaceTwips(double& left, double& top, double& width, double& height) const override;

    // Read-only helpers.
    Rgb sampleFore() const { return m_sampleFore; }
    Rgb sampleBack() const { return m_sampleBack; }
    QString infoText() const { return m_infoText; }
    QString messageText() const { return m_messageText; }

private:
    struct FrameState
    {
        bool visible = false;
        QString caption;
    };

    QString m_text;
    qsizetype m_caret = 0;
    QMap<OptionField, QString> m_options;
    Rgb m_sampleFore = 0x000000, m_sampleBack = 0xFFFFFF;
    QString m_status[3];
    QMap<Frame, FrameState> m_frames;
    QString m_messageText, m_infoText;
};

} // namespace kovra
