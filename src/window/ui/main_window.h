#pragma once

#include "commands/command_gate.h"
#include "core/settings_file.h"
#include "core/view.h"
#include "ui/qt_translations.h"
#include "ui/window_bars.h"
#include "ui/window_controls.h"
#include "ui/window_placement.h"
#include "ui/window_variant.h"
#include "ui/window_view.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QLabel;

namespace kovra {

struct SharedState;
class InWindowFrame;
class PictureBox;
class WindowKeys;

// The main window shared by the three programs. It is put together from parts with one job
// each: the controls (WindowControls), the two bars with their hover frames (WindowBars), the
// window's place and minimum width (WindowPlacement) and the View the commands work on
// (WindowView). Every command from its front-ends (bars, menus, frame buttons, the document
// named at start) goes through its one CommandGate. The window runs the load sequence, calling
// the variant's hooks at fixed points, and the exit sequence.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr double MinimumOuterWidth = WindowPlacement::MinimumOuterWidth; // twips
    static constexpr int ToolSlotCount = WindowBars::ToolSlotCount;
    static constexpr int OptionSlotCount = WindowBars::OptionSlotCount;

    // Makes the window's View over its controls (which are still empty then). Tests give one
    // whose dialogs and desktop hand-offs they answer.
    using ViewMaker = std::function<std::unique_ptr<WindowView>(frmMain&, const WindowControls&)>;

    frmMain(SharedState& state, std::unique_ptr<WindowVariant> variant, QWidget* parent = nullptr);
    frmMain(SharedState& state, std::unique_ptr<WindowVariant> variant, const ViewMaker& makeView,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // The window side of the load sequence; the logic side (settings file, start values,
    // language file, UPLOAD) has run in StartProgram. place is what the settings file held;
    // without it the window is centred at its default size. Ends with the window shown.
    void Load(const std::optional<WindowPlace>& place);

    SharedState& state() { return m_state; }
    WindowVariant& variant() { return *m_variant; }
    // The window as the commands see it.
    View& view() { return *m_view; }
    // The way in for every command of this window.
    CommandGate& commands() { return m_gate; }
    WindowBars& bars() { return m_bars; }

    // Puts the MessageTable texts into the controls, the bars' tool tips and the variant's
    // menus, and Qt's own dialogs into the same language (at load and after every language
    // reload).
    void ApplyLanguage();

    // The exit sequence: no command runs any more, the settings file is written, the scratch
    // file deleted, the other windows closed. Runs once, however the program ends. Changed work
    // the user was not asked about is kept as a recovery project; once the user has answered
    // for it, a recovery project this run wrote is removed.
    void RunShutdown();
    bool HasShutDown() const { return m_gate.IsClosed(); }
    // Writes the settings file with the window's current place (the desktop session is
    // ending). False when it could not be written.
    bool SaveSettingsNow();
    // The desktop session is ending and may not wait for an answer: changed work is kept as a
    // recovery project (the logout may still be cancelled and the program go on).
    void KeepWorkForSessionEnd();
    // A termination signal: no question can be asked, so changed work is kept as a recovery
    // project and the window closes.
    void EndWithoutAsking();
    // A menu's Exit, which runs as a command: asks about changed work, then closes the window
    // unless the user cancelled.
    void ExitAfterAsking(Dispatcher& dispatcher);
    // At start: offers the work an earlier run kept for recovery.
    void OfferRecoveredWork();

    // Opens a document at start through the Open command, without asking for the file.
    void OpenDocumentAtStart(const QString& path);

    WindowPlace OuterPlaceTwips() const { return m_placement.OuterPlace(); }
    void SetOuterPlaceTwips(const WindowPlace& place) { m_placement.SetOuterPlace(place); }
    // Inner size (client area) in twips.
    double InnerWidthTwips() const;
    double InnerHeightTwips() const;
    // Runs the resize rules for the current size.
    void LayOutNow();

    // The controls the variants create their chrome on and place, under their design names.
    QWidget* clientArea() const;
    QWidget* txtBody() const;
    PictureBox* firBar() const { return m_controls.firBar; }
    PictureBox* fraBar() const { return m_controls.fraBar; }
    std::span<QLabel* const> StaLab() const { return m_controls.StaLab; }
    std::span<QLabel* const> StaSep() const { return m_controls.StaSep; }
    InWindowFrame* FrameWidget(Frame frame) const { return m_controls.FrameWidget(frame); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConnectControls();
    void GO_Lang();
    void OnClientResized();
    void OnPageWidthChanged(const QString& text);

    SharedState& m_state;
    std::unique_ptr<WindowVariant> m_variant;
    WindowControls m_controls;
    WindowBars m_bars;
    WindowPlacement m_placement;
    std::unique_ptr<WindowView> m_view;
    CommandGate m_gate;
    WindowKeys* m_keys = nullptr; // the window's shortcuts and Tab order (a child object)
    QtTranslations m_qtTranslations;
    bool m_loaded = false;
    // Whether the user answered for changed work before the window closes, or cannot be asked.
    enum class CloseQuestion { NotAsked, Answered, CannotAsk };
    CloseQuestion m_closeQuestion = CloseQuestion::NotAsked;
};

} // namespace kovra
