/*
 * Lays out the container-style window: picBar holding the two bars, the editor below it and the
 * Stabar status strip at the bottom. CreateContainers has to run first, since it records the
 * design rectangles in m_design and creates picBar and Stabar, and every other method uses these.
 * BeforeSettings puts the bars and the status labels at their design places. PlaceContainersAtLoad
 * stacks picBar, the strips, the editor and the input frames from a given picBar height. Resize
 * stretches everything to the new inner size and lays out the status fields from the right edge.
 */
#include "ui/variant_containers.h"

#include "ui/main_window.h"
#include "ui/picture_controls.h"
#include "ui/pictures.h"
#include "ui/twips.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

namespace kovra {

namespace {

// Calls back when the watched widget is clicked.
class ClickWatcher : public QObject
{
public:
    ClickWatcher(QObject* parent, std::function<void()> onClick)
        : QObject(parent), m_onClick(std::move(onClick))
    {
    }

protected:
    // Any mouse button press counts. The callback runs before the widget sees the press, and the
    // base filter's result is returned, so the press is not consumed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_onClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

// Labels are 4095 wide and placed 4200 apart. This leaves a gap for each separator: label 0 spans
// 0–4095, separator 0 spans 4110–4170 and label 1 starts at 4200.
constexpr double StatusLabelWidth = 4095, StatusLabelHeight = 210, StatusLabelTop = 30;
constexpr double StatusSepHeight = 235, StatusSepTop = 20;

void SetWidth(QWidget* widget, double width)
{
    // Only the width changes. Reading the left, top and height back through FromPixels gives exact
    // multiples of the factor, so they come back as the same pixels.
    Twips::Place(widget, Twips::Left(widget), Twips::Top(widget), width, Twips::Height(widget));
}

} // namespace

QColor ContainerVariant::WindowColor() const
{
    return QColor::fromRgb(Pictures::ChromeRgb);
}

QWidget* ContainerVariant::StripParent(frmMain&)
{
    return picBar;
}

QWidget* ContainerVariant::ToolBarHost(frmMain& window)
{
    return window.firBar();
}

QWidget* ContainerVariant::OptionBarHost(frmMain& window)
{
    return window.fraBar();
}

QWidget* ContainerVariant::StatusHost(frmMain&)
{
    return Stabar;
}

void ContainerVariant::CreateContainers(frmMain& window, const Design& design)
{
    m_design = design;
    // Each design rectangle is in twips, stored as (x, y, width, height).
    picBar = new PictureBox(window.clientArea());
    picBar->setObjectName(QStringLiteral("picBar"));
    Twips::Place(picBar, design.picBar.x(), design.picBar.y(), design.picBar.width(),
                 design.picBar.height());
    // The watcher is parented to picBar and goes away with it. A press delivered to picBar clears
    // both hover backgrounds through the window's bars.
    picBar->installEventFilter(new ClickWatcher(picBar, [&window] {
        window.bars().GO_ResetBack1();
        window.bars().GO_ResetBack2();
    }));

    Stabar = new PictureBox(window.clientArea());
    Stabar->setObjectName(QStringLiteral("Stabar"));
    // A provisional place; Resize later moves Stabar to the bottom and gives it the full width.
    Twips::Place(Stabar, 0, 6360, 12495, StabarHeight);
}

void ContainerVariant::BeforeSettings(frmMain& window)
{
    const Design& d = m_design;
    Twips::Place(window.firBar(), d.firBar.x(), d.firBar.y(), d.firBar.width(), d.firBar.height());
    Twips::Place(window.fraBar(), d.fraBar.x(), d.fraBar.y(), d.fraBar.width(), d.fraBar.height());
    const auto status = window.StaLab();
    for (size_t i = 0; i < status.size(); ++i) {
        QLabel* label = status[i];
        label->setFrameShape(QFrame::NoFrame);
        // Label i starts at 4200 × i: 0, 4200 and 8400 for the three labels.
        Twips::Place(label, 4200.0 * static_cast<double>(i), StatusLabelTop, StatusLabelWidth,
                     StatusLabelHeight);
    }
    Twips::Place(window.StaSep()[0], 4110, StatusSepTop, StatusSepWidth, StatusSepHeight);
    Twips::Place(window.StaSep()[1], 8310, StatusSepTop, StatusSepWidth, StatusSepHeight);
}

void ContainerVariant::PlaceContainersAtLoad(frmMain& window, double picBarHeight, double firBarTop,
                                             double gap)
{
    // The design place recorded at creation is overridden here: picBar starts at the origin and
    // spans the whole inner width.
    Twips::Place(picBar, 0, 0, window.InnerWidthTwips(), picBarHeight);
    PictureBox* const firBar = window.firBar();
    PictureBox* const fraBar = window.fraBar();
    QWidget* const body = window.txtBody();
    Twips::Place(firBar, Twips::Left(firBar), firBarTop, Twips::Width(firBar), StripHeight);
    // fraBar's top is worked out from firBar's design height, not its current height. For example,
    // firBarTop 300 and gap 50 give 300 + 410 + 50 = 760.
    Twips::Place(fraBar, 0, firBarTop + FirBarDesignHeight + gap, Twips::Width(fraBar),
                 StripHeight);
    // The editor's top moves to just under picBar, and its height is left for Resize to set.
    Twips::Place(body, 0, picBarHeight, Twips::Width(body), Twips::Height(body));
    Twips::Move(Stabar, 0, Twips::Top(Stabar));
    // The input frames sit 40 twips below picBar, keeping their current left.
    const double inputTop = picBarHeight + 40;
    for (Frame input : {Frame::Input, Frame::Input2}) {
        QWidget* frame = window.FrameWidget(input);
        Twips::Move(frame, Twips::Left(frame), inputTop);
    }
}

void ContainerVariant::PlaceStatusFields(frmMain& window)
{
    // Only the widths of the date and counter fields are set here; Resize places them.
    SetWidth(window.StaLab()[2], DateWidth);
    SetWidth(window.StaLab()[1], CounterWidth);
}

void ContainerVariant::Resize(frmMain& window, double w, double h)
{
    // picBar keeps its height; the editor gets the rest. For example, h 6000 with picBar 1335
    // leaves 6000 − 1335 − 275 = 4390 for the editor.
    const double picBarHeight = Twips::Height(picBar);
    Twips::Place(picBar, Twips::Left(picBar), Twips::Top(picBar), w, picBarHeight);
    SetWidth(window.fraBar(), w);
    SetWidth(window.firBar(), w);
    QWidget* const body = window.txtBody();
    Twips::Place(body, Twips::Left(body), Twips::Top(body), w, h - picBarHeight - StabarHeight);

    QWidget* const frameInput = window.FrameWidget(Frame::Input);
    QWidget* const frameMessage = window.FrameWidget(Frame::Message);
    QWidget* const frameInfo = window.FrameWidget(Frame::Info);
    // Both input frames line up using Frame::Input's width, 10 twips from the right edge.
    for (QWidget* input : {frameInput, static_cast<QWidget*>(window.FrameWidget(Frame::Input2))})
        Twips::Move(input, w - Twips::Width(frameInput) - 10, Twips::Top(input));
    const double messageLeft = w / 2 - Twips::Width(frameMessage) / 2;
    const double messageTop = h / 2 - Twips::Height(frameMessage) / 2;
    Twips::Move(frameMessage, messageLeft, messageTop);
    Twips::Move(frameInfo, w / 2 - Twips::Width(frameInfo) / 2,
                h / 2 - Twips::Height(frameInfo) / 2);
    // The table frame is put at the message frame's centred place, which is worked out from the
    // message frame's size, not its own.
    Twips::Move(window.FrameWidget(Frame::Table), messageLeft, messageTop);

    // Stabar sits 10 twips above the bottom edge, across the full width.
    Twips::Place(Stabar, Twips::Left(Stabar), h - StabarHeight - 10, w, StabarHeight);
    QLabel* const message = window.StaLab()[0];
    QLabel* const counter = window.StaLab()[1];
    QLabel* const date = window.StaLab()[2];
    QLabel* const sep0 = window.StaSep()[0];
    QLabel* const sep1 = window.StaSep()[1];
    // Fields are laid out right to left. With w 12000, date 1000, separators 60 and counter 4000,
    // the lefts are date 10900, sep1 10840, counter 6840 and sep0 6840 − 60 − 50 = 6730.
    const double dateLeft = w - Twips::Width(date) - 100;
    const double sep1Left = dateLeft - Twips::Width(sep1);
    const double counterLeft = sep1Left - Twips::Width(counter);
    const double sep0Left = counterLeft - Twips::Width(sep0) - 50;
    Twips::Move(date, dateLeft, Twips::Top(date));
    Twips::Move(sep1, sep1Left, Twips::Top(sep1));
    Twips::Move(counter, counterLeft, Twips::Top(counter));
    Twips::Move(sep0, sep0Left, Twips::Top(sep0));
    // The message field takes the width the other fields leave. With the same widths, 12000 − 5120
    // = 6880; a narrower window is clamped to 0.
    SetWidth(message, std::max(0.0, w - (Twips::Width(counter) + Twips::Width(date) +
                                         Twips::Width(sep0) + Twips::Width(sep1))));
}

} // namespace kovra
