/*
 * Builds and drives the tool bar and the option bar. GO_SetOptionBar stores the slot counts in the
 * shared state, creates 33 tool buttons and 6 option buttons, each with a HoverFrame behind it, on
 * the hosts the variant supplies, and places both rows in twips from BarGeometry. Until it has
 * run, the reset methods do nothing, because they loop up to those counts. A click forwards the
 * slot to CommandGate::Command or CommandGate::Option. Pointer moves light one frame,
 * GO_ResetBack1 and GO_ResetBack2 clear the lit frames again, and ApplyTexts sets tool tips and
 * accessible names from a MessageTable.
 */
#include "ui/window_bars.h"

#include "commands/command_gate.h"
#include "commands/command_registry.h"
#include "core/message_table.h"
#include "core/shared_state.h"
#include "ui/main_window.h"
#include "ui/picture_controls.h"
#include "ui/pictures.h"
#include "ui/twips.h"
#include "ui/window_controls.h"
#include "ui/window_keys.h"
#include "ui/window_variant.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace kovra {

namespace {

// Separator slots show a divider picture. They are announced as separators, their frames are never
// shown, and pointing at one clears both bars.
bool IsSeparatorSlot(int slot)
{
    return slot == CommandId::Separator6 || slot == CommandId::Separator13 ||
           slot == CommandId::Separator16 || slot == CommandId::Separator19;
}

// Hidden slots get no visible button and no frame.
bool IsHiddenSlot(int slot)
{
    return slot == CommandId::HiddenA || slot == CommandId::HiddenB || slot == CommandId::Hidden30;
}

// The tool-bar row from left to right: slot and the adjustment added to the step.
struct RowPosition
{
    int slot;
    double adjustment;
};
// Slots 3, 4 and 30 are not in this list, so their buttons are moved only if they are hidden
// slots. A negative adjustment shortens the gap before that entry.
constexpr RowPosition ToolRow[] = {
    {0, 0},  {1, 0},     {2, 0},     {27, 0}, {5, 0},     {6, -130},  {24, -180}, {12, 0},
    {7, 0},  {19, -120}, {8, -180},  {9, 0},  {10, 0},    {11, 0},    {25, 0},    {26, 0},
    {20, 0}, {21, 0},    {22, 0},    {23, 0}, {13, -120}, {14, -180}, {15, 0},    {17, 0},
    {32, 0}, {16, -120}, {28, -180}, {31, 0}, {29, 0},    {18, 0},
};

template <typename W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A negative toolTipEntry means the command has no text, which gives an empty string.
QString ToolTip(const MessageTable& messages, const CommandInfo& info)
{
    return info.toolTipEntry >= 0 ? messages.at(info.toolTipEntry) : QString();
}

} // namespace

WindowBars::WindowBars(SharedState& state, const BarGeometry& geometry)
    : m_state(state), m_geometry(geometry)
{
}

void WindowBars::GO_SetOptionBar(frmMain& window, WindowVariant& variant, WindowControls& controls,
                                 CommandGate& gate)
{
    // The counts are stored first, because the reset loops bound themselves by them.
    m_state.commandButtonCount = ToolSlotCount;
    m_state.optionButtonCount = OptionSlotCount;
    BuildToolBar(window, variant, gate);
    BuildOptionBar(window, variant, gate);
    PlaceOptionRow(controls);
}

void WindowBars::BuildToolBar(frmMain& window, WindowVariant& variant, CommandGate& gate)
{
    const BarGeometry& g = m_geometry;
    QWidget* host = variant.ToolBarHost(window);
    for (int s = 0; s < ToolSlotCount; ++s) {
        auto* frame = Named(new HoverFrame(host), QStringLiteral("frmImg_%1").arg(s));
        auto* button = Named(new ImageButton(host), QStringLiteral("cmdImg_%1").arg(s));
        // Picture indices are one-based: slot s uses picture s + 1.
        button->SetPicture(Pictures::ImageList1(s + 1, ToolPictureSize));
        if (IsSeparatorSlot(s))
            button->SetNotAButton(QAccessible::Separator);
        else if (IsHiddenSlot(s))
            button->SetNotAButton(QAccessible::Client);
        frame->SetRestColor(g.frameRestColor);
        m_frmImg[static_cast<size_t>(s)] = frame;
        m_cmdImg[static_cast<size_t>(s)] = button;
        // The gate is captured by reference and the window is the context, so the gate has to
        // outlive the window's buttons.
        QObject::connect(button, &ImageButton::clicked, &window, [&gate, s] { gate.Command(s); });
        // Pointing at a separator clears both bars; pointing at any other button lights that
        // button's own frame.
        QObject::connect(button, &ImageButton::pointerMoved, &window, [this, s] {
            if (IsSeparatorSlot(s)) {
                GO_ResetBack1();
                GO_ResetBack2();
            } else {
                GO_frmIMGMouse(s);
            }
        });
        QObject::connect(frame, &HoverFrame::pointerMoved, &window, [this, s] {
            GO_frmIMGMouse(s);
            // With litPictureSwap, a lit frame shows the ImageList2 picture. GO_ResetBack1 puts
            // the ImageList1 picture back.
            if (m_geometry.litPictureSwap)
                m_cmdImg[static_cast<size_t>(s)]->SetPicture(
                    Pictures::ImageList2(s + 1, ToolPictureSize));
        });
    }

    // If FromPixels turns 24 pixels into 360 twips, the frame is 450 square and the step is 510.
    const double buttonWidth = Twips::FromPixels(ToolPictureSize);
    const double buttonHeight = buttonWidth;
    const double frameWidth = buttonWidth + 90, frameHeight = buttonHeight + 90;
    const double step = std::round(frameWidth + 60);
    double left = g.toolLeft;
    bool first = true;
    // The first entry sits at toolLeft, and each next one at the previous left + step +
    // adjustment. With step 510, the fifth entry (slot 5) is at toolLeft + 2040, and slot 6 at
    // toolLeft + 2040 + 510 - 130 = toolLeft + 2420.
    for (const RowPosition& position : ToolRow) {
        if (!first)
            left += step + position.adjustment;
        first = false;
        Twips::Move(m_cmdImg[static_cast<size_t>(position.slot)], left, g.toolTop);
    }
    for (int s = 0; s < ToolSlotCount; ++s) {
        ImageButton* button = m_cmdImg[static_cast<size_t>(s)];
        HoverFrame* frame = m_frmImg[static_cast<size_t>(s)];
        if (IsHiddenSlot(s))
            Twips::Move(button, g.toolLeft, g.toolTop);
        // Each frame is 90 twips larger than its button and centred on it, 45 twips on every side.
        Twips::Place(frame, Twips::Left(button) - 45, g.toolTop - 45, frameWidth, frameHeight);
        // A hidden button has no frame, separators are never lit, and KovraPage_2 never lights
        // its first button.
        const bool frameShown =
            !IsHiddenSlot(s) && !IsSeparatorSlot(s) && !(s == 0 && g.firstToolFrameHidden);
        frame->setVisible(frameShown);
        button->setVisible(!IsHiddenSlot(s));
        if (IsHiddenSlot(s) || IsSeparatorSlot(s))
            button->setFocusPolicy(Qt::NoFocus);
        // The frame is raised first, so the button stays above it, and each pair is stacked above
        // the pairs built before it.
        frame->raise();
        button->raise();
    }
}

void WindowBars::BuildOptionBar(frmMain& window, WindowVariant& variant, CommandGate& gate)
{
    QWidget* host = variant.OptionBarHost(window);
    for (int j = 0; j < OptionSlotCount; ++j) {
        auto* frame = Named(new HoverFrame(host), QStringLiteral("frmImg2_%1").arg(j));
        auto* button = Named(new ImageButton(host), QStringLiteral("cmdImg2_%1").arg(j));
        // Option pictures follow the tool pictures in ImageList1: option j uses picture 34 + j.
        button->SetPicture(Pictures::ImageList1(ToolSlotCount + 1 + j, OptionPictureSize));
        frame->SetRestColor(m_geometry.frameRestColor);
        m_frmImg2[static_cast<size_t>(j)] = frame;
        m_cmdImg2[static_cast<size_t>(j)] = button;
        QObject::connect(button, &ImageButton::clicked, &window, [&gate, j] { gate.Option(j); });
        // Whether the option button itself lights its frame depends on the variant. Pointing at
        // the frame always lights it.
        QObject::connect(button, &ImageButton::pointerMoved, &window, [this, &variant, j] {
            if (variant.OptionButtonLightsFrame())
                GO_frmIMG2Mouse(j);
        });
        QObject::connect(frame, &HoverFrame::pointerMoved, &window,
                         [this, j] { GO_frmIMG2Mouse(j); });
    }
}

// Each left edge is derived from the right edge of the control before it. With titleLeft 100 and
// titleWidth 1620, sep1 is at 1720 and button 0 at 1720 + 240 - 60 = 1900.
void WindowBars::PlaceOptionRow(WindowControls& c)
{
    const BarGeometry& g = m_geometry;
    const double bw = Twips::FromPixels(OptionPictureSize);
    const double sepWidth = 240;
    auto button = [this](int j) { return m_cmdImg2[static_cast<size_t>(j)]; };

    // Left edges, each from the right edge of the control before it.
    const double titleLeft = g.titleLeft;
    const double sep1Left = titleLeft + g.titleWidth;
    const double b0 = sep1Left + sepWidth - 60;
    const double fgLeft = b0 + bw + 80;
    const double b1 = fgLeft + g.txtFGWidth + 80;
    const double b2 = b1 + bw + 140;
    const double b5 = b2 + bw + 140;
    const double sep5Left = b5 + bw + 20;
    const double aliLeft = sep5Left + sepWidth - 80;
    const double cboLeft = aliLeft + g.lbAliWidth + 40;
    // The alignment combo has a fixed width of 1000, with 120 twips after it.
    const double pageWLabelLeft = cboLeft + 1000 + 120;
    const double pageWLeft = pageWLabelLeft + g.lbPageWWidth + 40;
    const double linesLabelLeft = pageWLeft + g.txtPageWWidth - 20;
    const double linesLeft = linesLabelLeft + g.lbLinesWidth + 40;
    const double sizeLabelLeft = linesLeft + g.txtLinesWidth + 20;
    const double fontLeft = sizeLabelLeft + g.lbSizeWidth + 40;
    const double sep7Left = fontLeft + g.txtFontWidth - 20;
    const double botLabelLeft = sep7Left + sepWidth;
    const double botLeft = botLabelLeft + g.lbBotWidth + 40;
    const double b3 = botLeft + g.txtBotWidth + 120;
    const double b4 = b3 + bw + 120;

    Twips::Place(c.txtTitle, titleLeft, g.fieldTop, g.titleWidth, 285);
    Twips::Place(c.sep1, sep1Left, g.separatorTop, sepWidth, 240);
    Twips::Move(button(0), b0, g.optionTopA);
    Twips::Place(c.txtFG, fgLeft, g.fieldTop, g.txtFGWidth, 285);
    Twips::Move(button(1), b1, g.optionTopA);
    Twips::Move(button(2), b2, g.optionTopB);
    Twips::Move(button(5), b5, g.optionTopB);
    Twips::Place(c.sep5, sep5Left, g.separatorTop, sepWidth, 240);
    Twips::Place(c.lbAli, aliLeft, g.labelTop, g.lbAliWidth, 255);
    Twips::Place(c.cboAlignment, cboLeft, g.comboTop, 1000, 315);
    Twips::Place(c.lbPageW, pageWLabelLeft, g.labelTop, g.lbPageWWidth, 255);
    Twips::Place(c.txtPageW, pageWLeft, g.fieldTop, g.txtPageWWidth, 285);
    Twips::Place(c.lbLines, linesLabelLeft, g.labelTop, g.lbLinesWidth, 255);
    Twips::Place(c.txtLines, linesLeft, g.fieldTop, g.txtLinesWidth, 285);
    Twips::Place(c.lbSize, sizeLabelLeft, g.labelTop, g.lbSizeWidth, 255);
    Twips::Place(c.txtFont, fontLeft, g.fieldTop, g.txtFontWidth, 285);
    Twips::Place(c.sep7, sep7Left, g.separatorTop, sepWidth, 240);
    // Without a geometry value, lbBot keeps the captions' usual top of 45.
    Twips::Place(c.lbBot, botLabelLeft, g.lbBotTop.value_or(45), g.lbBotWidth, 255);
    Twips::Place(c.txtBot, botLeft, g.fieldTop, g.txtBotWidth, 285);
    Twips::Move(button(3), b3, g.optionTopA);
    Twips::Move(button(4), b4, g.optionTopA);
    // sep3 and sep8 are hidden, but they are moved to sep1's spot anyway.
    for (PictureBox* sep : {c.sep3, c.sep8})
        Twips::Move(sep, sep1Left, g.separatorTop);

    // A caption never covers the field to its right.
    for (QWidget* control : std::initializer_list<QWidget*>{
             c.txtTitle, c.txtFG, c.cboAlignment, c.txtPageW, c.txtLines, c.txtFont, c.txtBot})
        control->raise();
    for (int j = 0; j < OptionSlotCount; ++j) {
        ImageButton* b = button(j);
        HoverFrame* frame = m_frmImg2[static_cast<size_t>(j)];
        // Option frames share optionFrameTop, whether their button uses optionTopA or optionTopB.
        Twips::Place(frame, Twips::Left(b) - 45, g.optionFrameTop, bw + 90, bw + 90);
        frame->show();
        b->show();
        frame->raise();
        b->raise();
    }
}

void WindowBars::ApplyTexts(const MessageTable& m)
{
    // A button is named by its command's text in the current language, the one its tool tip
    // shows; a slot without a command is no button to assistive technology and has no name.
    for (int j = 0; j < OptionSlotCount; ++j)
        if (const CommandInfo* info = FindOption(j); info && m_cmdImg2[static_cast<size_t>(j)]) {
            // The tool tip adds the shortcut; the accessible name is the bare command text.
            m_cmdImg2[static_cast<size_t>(j)]->setToolTip(WithShortcut(ToolTip(m, *info), *info));
            m_cmdImg2[static_cast<size_t>(j)]->setAccessibleName(ToolTip(m, *info));
        }

    for (int s = 0; s < ToolSlotCount; ++s) {
        const CommandInfo* info = FindCommand(s);
        ImageButton* button = m_cmdImg[static_cast<size_t>(s)];
        if (!button || !info)
            continue;
        button->setToolTip(WithShortcut(ToolTip(m, *info), *info));
        // Buttons marked as not a button get an empty accessible name, though they keep a tool
        // tip.
        button->setAccessibleName(button->NotAButtonRole() ? QString() : ToolTip(m, *info));
    }
}

void WindowBars::GO_frmIMGMouse(int slot)
{
    // An out-of-range slot, or a call before the bars exist, does nothing.
    if (slot >= 0 && slot < ToolSlotCount && m_frmImg[static_cast<size_t>(slot)])
        m_frmImg[static_cast<size_t>(slot)]->SetLit(true);
}

void WindowBars::GO_frmIMG2Mouse(int slot)
{
    if (slot >= 0 && slot < OptionSlotCount && m_frmImg2[static_cast<size_t>(slot)])
        m_frmImg2[static_cast<size_t>(slot)]->SetLit(true);
}

void WindowBars::GO_ResetBack1()
{
    // The loop is bounded by both the stored count and the array size, and only lit frames are
    // touched. Before GO_SetOptionBar the count is 0, so the call is a no-op.
    for (int s = 0; s < m_state.commandButtonCount && s < ToolSlotCount; ++s) {
        HoverFrame* frame = m_frmImg[static_cast<size_t>(s)];
        if (!frame || !frame->IsLit())
            continue;
        frame->SetLit(false);
        // Clearing also drops the rest colour the frame was given at build time.
        frame->SetRestColor(std::nullopt);
        if (m_geometry.litPictureSwap)
            m_cmdImg[static_cast<size_t>(s)]->SetPicture(
                Pictures::ImageList1(s + 1, ToolPictureSize));
    }
}

void WindowBars::GO_ResetBack2()
{
    for (int j = 0; j < m_state.optionButtonCount && j < OptionSlotCount; ++j) {
        HoverFrame* frame = m_frmImg2[static_cast<size_t>(j)];
        if (!frame || !frame->IsLit())
            continue;
        frame->SetLit(false);
        frame->SetRestColor(std::nullopt);
    }
}

QWidget* WindowBars::ToolButton(int slot) const
{
    // An out-of-range slot returns nullptr.
    return slot >= 0 && slot < ToolSlotCount ? m_cmdImg[static_cast<size_t>(slot)] : nullptr;
}

QWidget* WindowBars::OptionButton(int slot) const
{
    return slot >= 0 && slot < OptionSlotCount ? m_cmdImg2[static_cast<size_t>(slot)] : nullptr;
}

} // namespace kovra
