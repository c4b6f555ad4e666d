#pragma once

#include "commands/dispatcher.h"
#include "core/settings_file.h"
#include "core/view.h"
#include "ui/in_window_frames.h"
#include "ui/window_variant.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace kovra {

struct SharedState;
class HoverFrame;
class ImageButton;
class PictureBox;

// The window's client area: the background the controls lie on. It reports the pointer moving
// over the bare background and every change of its size.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget* parent = nullptr);

Q_SIGNALS:
    void pointerMoved();
    void resized();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The main window shared by the three programs. It implements View with its widgets: every
// command reaches the editor, the option fields, the status fields, the frames and the
// dialogs through it. Dialog and desktop functions are virtual so that tests can answer them.
class frmMain : public QMainWindow, public View
{
    Q_OBJECT

public:
    static constexpr double MinimumOuterWidth = 14300; // twips
    static constexpr int ToolSlotCount = 33;
    static constexpr int OptionSlotCount = 6;

    frmMain(SharedState& state, std::unique_ptr<WindowVariant> variant, QWidget* parent = nullptr);
    ~frmMain() override;

    // The window side of the load sequence; the logic side (settings file, start values,
    // language file, UPLOAD) has run in StartProgram. place is what the settings file held;
    // without it the window is centred at its default size. Ends with the window shown.
    void Load(const std::optional<WindowPlace>& place);

    SharedState& state() { return m_state; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    WindowVariant& variant() { return *m_variant; }
    const BarGeometry& bars() const { return m_bars; }

    // Builds both bars and lays out the option fields (once, at load).
    void GO_SetOptionBar();
    // Puts the MessageTable texts into the controls (at load and after every language reload).
    void GO_Lang();
    void GO_frmIMGMouse(int index);
    void GO_frmIMG2Mouse(int index);
    void GO_ResetBack1();
    void GO_ResetBack2();

    // The exit sequence: settings file written, scratch file deleted, the other windows closed.
    // Runs once, however the program ends.
    void RunShutdown();
    bool HasShutDown() const { return m_shutDown; }
    // Writes the settings file with the window's current place (the desktop session is
    // ending). False when it could not be written.
    bool SaveSettingsNow();

    // Opens a document at start through the Open command, without asking for the file.
    void OpenDocumentAtStart(const QString& path);

    WindowPlace OuterPlaceTwips() const;
    void SetOuterPlaceTwips(const WindowPlace& place);
    // Inner size (client area) in twips.
    double InnerWidthTwips() const;
    double InnerHeightTwips() const;
    // Runs the resize rules for the current size.
    void LayOutNow();

    // View: editor.
    QString EditorText() const override;
    void SetEditorText(const QString& text) override;
    QString SelectedText() const override;
    void ReplaceSelection(const QString& text) override;
    // View: option bar and status.
    QString OptionText(OptionField field) const override;
    void SetOptionText(OptionField field, const QString& text) override;
    void SetSampleColors(Rgb fore, Rgb back) override;
    QString StatusText(int field) const override;
    void SetStatusText(int field, const QString& text) override;
    void StartBusyBlink() override;
    void StopBusyBlink() override;
    void ProcessEvents() override;
    // View: frames.
    void ShowFrame(Frame frame, const QString& caption) override;
    void HideFrame(Frame frame) override;
    bool FrameVisible(Frame frame) const override;
    QString FrameCaption(Frame frame) const override;
    QString FrameInputText(Frame frame) const override;
    void SetMessageText(const QString& text) override;
    void SetInfoText(const QString& text) override;
    TableFields TableFieldValues() const override;
    // View: dialogs and desktop (virtual for tests).
    QString AskOpenFile(const FileDialogRequest& request) override;
    QString AskSaveFile(const FileDialogRequest& request) override;
    std::optional<Rgb> AskColor(Rgb start) override;
    std::optional<QString> AskText(const QString& prompt, const QString& title) override;
    void ShowMessage(MessageIcon icon, const QString& title, const QString& text) override;
    void Beep() override;
    bool OpenWithDesktop(const QString& fileFolderOrAddress) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    void ApplyLanguage() override;
    void ShowAbout() override;
    void WindowPlaceTwips(double& left, double& top, double& width, double& height) const override;

    InWindowFrame* FrameWidget(Frame frame) const;

    // Controls, under their design names (also their object names; array elements are named
    // like cmdImg_5).
    ClientArea* clientArea = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtFG = nullptr;
    QComboBox* cboAlignment = nullptr;
    QLineEdit* txtPageW = nullptr;
    QLineEdit* txtLines = nullptr;
    QLineEdit* txtFont = nullptr;
    QLineEdit* txtBot = nullptr;
    QLabel* lbAli = nullptr;
    QLabel* lbPageW = nullptr;
    QLabel* lbLines = nullptr;
    QLabel* lbSize = nullptr;
    QLabel* lbBot = nullptr;
    PictureBox* sep1 = nullptr;
    PictureBox* sep3 = nullptr;
    PictureBox* sep5 = nullptr;
    PictureBox* sep7 = nullptr;
    PictureBox* sep8 = nullptr;
    PictureBox* firBar = nullptr;
    PictureBox* fraBar = nullptr;
    std::array<ImageButton*, ToolSlotCount> cmdImg{};
    std::array<HoverFrame*, ToolSlotCount> frmImg{};
    std::array<ImageButton*, OptionSlotCount> cmdImg2{};
    std::array<HoverFrame*, OptionSlotCount> frmImg2{};
    std::array<QLabel*, 3> StaLab{};
    std::array<QLabel*, 2> StaSep{};
    InWindowFrames frames;
    QTimer* Timer1 = nullptr;
    QTimer* Timer3 = nullptr;

    // Picture sizes of the bar buttons, in pixels.
    static constexpr int ToolPictureSize = 24;
    static constexpr int OptionPictureSize = 20;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    void PlaceOptionRow();
    void OnClientResized();
    void OnTimer3();
    void RunCommand(int commandId);
    void RunOption(int optionId);
    void RunFrameButton(void (Dispatcher::*handler)());
    void HideFrameAndRefocus(QWidget* frame);
    void OnPageWidthChanged(const QString& text);
    void ApplyPendingOuterSize();
    void UpdateMinimumWidth();

    SharedState& m_state;
    std::unique_ptr<WindowVariant> m_variant;
    BarGeometry m_bars;
    Dispatcher m_dispatcher;
    bool m_shutDown = false;
    bool m_loaded = false;
    int m_commandDepth = 0;
    std::optional<WindowPlace> m_pendingOuterPlace;
};

} // namespace kovra
