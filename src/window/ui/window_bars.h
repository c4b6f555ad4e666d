#pragma once

#include "ui/bar_geometry.h"

#include <array>

class QWidget;

namespace kovra {

class CommandGate;
class frmMain;
class HoverFrame;
class ImageButton;
class MessageTable;
class WindowVariant;
struct SharedState;
struct WindowControls;

// The tool bar and the option bar: their picture buttons (cmdImg_0 .. cmdImg_32, cmdImg2_0 ..
// cmdImg2_5) with the hover frames behind them (frmImg_n, frmImg2_n), laid out by the program's
// BarGeometry. A click runs the button's command through the window's command gate; the pointer
// over a button or its frame lights the frame, and GO_ResetBack1/2 clear the lit ones.
class WindowBars
{
public:
    static constexpr int ToolSlotCount = 33;
    static constexpr int OptionSlotCount = 6;
    // Picture sizes of the buttons, in pixels.
    static constexpr int ToolPictureSize = 24;
    static constexpr int OptionPictureSize = 20;

    WindowBars(SharedState& state, const BarGeometry& geometry);

    const BarGeometry& Geometry() const { return m_geometry; }

    // Builds both bars on the variant's hosts and lays out the option row around the option
    // fields (once, at load).
    void GO_SetOptionBar(frmMain& window, WindowVariant& variant, WindowControls& controls,
                         CommandGate& gate);
    // The buttons' tool tips and accessible names from the MessageTable.
    void ApplyTexts(const MessageTable& messages);

    // Hover frames: lights the frame of one button, clears every lit frame of a bar.
    void GO_frmIMGMouse(int slot);
    void GO_frmIMG2Mouse(int slot);
    void GO_ResetBack1();
    void GO_ResetBack2();

    // The buttons, for the variants that change their stacking; nullptr before the bars exist.
    QWidget* ToolButton(int slot) const;
    QWidget* OptionButton(int slot) const;

private:
    void BuildToolBar(frmMain& window, WindowVariant& variant, CommandGate& gate);
    void BuildOptionBar(frmMain& window, WindowVariant& variant, CommandGate& gate);
    void PlaceOptionRow(WindowControls& controls);

    SharedState& m_state;
    BarGeometry m_geometry;
    std::array<ImageButton*, ToolSlotCount> m_cmdImg{};
    std::array<HoverFrame*, ToolSlotCount> m_frmImg{};
    std::array<ImageButton*, OptionSlotCount> m_cmdImg2{};
    std::array<HoverFrame*, OptionSlotCount> m_frmImg2{};
};

} // namespace kovra
