/*
 * Builds the main window from its parts (controls, bars, placement, the View and the command
 * gate), wires their signals and runs the load and exit sequences. The constructor fills the
 * controls and connects them, and Load then calls the variant's hooks in a fixed order before
 * showing the window. Every command from a button, list or start path goes through m_gate.Run.
 * Closing goes through closeEvent, which uses m_closeQuestion to decide whether to ask about
 * changed work, and then through RunShutdown, which runs once because it closes the gate.
 */
#include "ui/main_window.h"
#include "core/message_entries.h"

#include "commands/lifecycle.h"
#include "commands/unsaved_work.h"
#include "core/shared_state.h"
#include "editing/markup.h"
#include "ui/picture_controls.h"
#include "ui/pictures.h"
#include "ui/twips.h"
#include "ui/window_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace kovra {

namespace {

// Timer1's interval in milliseconds, as QTimer::setInterval takes it; each tick goes to the
// variant's Timer1Tick.
constexpr int HoverTimerInterval = 1000;

// Below the bars the window keeps room for two lines of text and the status line, so that at
// its lowest the status texts never draw over the option bar.
constexpr double StatusBand = 600; // twips

// The lowest bottom edge among the title, alignment box, bottom field and option buttons, plus two
// body lines, plus StatusBand in pixels. For example, if the lowest edge is at y 120 and a line is
// 16 pixels, the result is 152 plus 600 twips in pixels.
int MinimumClientHeight(const WindowControls& c, const WindowBars& bars)
{
    int barsBottom = 0;
    QList<QWidget*> lowest{c.txtTitle, c.cboAlignment, c.txtBot};
    for (int j = 0; j < WindowBars::OptionSlotCount; ++j)
        lowest.append(bars.OptionButton(j));
    // Null widgets are skipped. mapTo gives each bottom edge in client-area coordinates, so a
    // control nested inside a bar is measured where it really sits.
    for (const QWidget* widget : lowest)
        if (widget)
            barsBottom =
                std::max(barsBottom, widget->mapTo(c.clientArea, QPoint(0, widget->height())).y());
    return barsBottom + 2 * c.txtBody->fontMetrics().lineSpacing() + Twips::ToPixels(StatusBand);
}

// The default ViewMaker, used when no test supplies one.
std::unique_ptr<WindowView> MakeWindowView(frmMain& window, const WindowControls& controls)
{
    return std::make_unique<WindowView>(window, controls);
}

} // namespace

frmMain::frmMain(SharedState& state, std::unique_ptr<WindowVariant> variant, QWidget* parent)
    : frmMain(state, std::move(variant), MakeWindowView, parent)
{
}

// Members are built in declaration order. m_variant comes before m_bars, which reads its Bars(),
// and m_view comes before m_gate, which holds it. The view is made over m_controls before Build
// fills them.
frmMain::frmMain(SharedState& state, std::unique_ptr<WindowVariant> variant,
                 const ViewMaker& makeView, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_variant(std::move(variant)),
      m_bars(state, m_variant->Bars()), m_placement(*this), m_view(makeView(*this, m_controls)),
      m_gate(state, *m_view)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(Pictures::ProgramIcon());
    // The controls must exist before ConnectControls connects to them.
    m_controls.Build(*this, *m_variant);
    ConnectControls();
}

frmMain::~frmMain() = default;

void frmMain::ConnectControls()
{
    const WindowControls& c = m_controls;
    connect(c.clientArea, &ClientArea::pointerMoved, this,
            [this] { m_variant->WindowBackgroundPointerMoved(*this); });
    connect(c.clientArea, &ClientArea::resized, this, &frmMain::OnClientResized);
    // A move over either bar strip clears the hover frames of both bars.
    for (PictureBox* strip : {c.firBar, c.fraBar})
        connect(strip, &PictureBox::pointerMoved, this, [this] {
            m_bars.GO_ResetBack1();
            m_bars.GO_ResetBack2();
        });
    // Whether a separator clears the option frames is the variant's choice.
    for (PictureBox* sep : {c.sep1, c.sep3, c.sep5, c.sep7, c.sep8})
        connect(sep, &PictureBox::pointerMoved, this, [this] {
            if (m_variant->SeparatorsClearOptionFrames())
                m_bars.GO_ResetBack2();
        });
    connect(c.txtPageW, &QLineEdit::textChanged, this, &frmMain::OnPageWidthChanged);
    connect(c.Timer1, &QTimer::timeout, this, [this] { m_variant->Timer1Tick(*this); });
    connect(c.Timer3, &QTimer::timeout, this, [this] { m_view->BlinkTick(); });

    // Buttons that only close their frame, and buttons that run a command.
    const InWindowFrames& f = c.frames;
    // Each call returns a separate slot bound to one frame.
    auto hide = [this](Frame frame) { return [this, frame] { m_view->HideFrame(frame); }; };
    connect(f.msgcmdok, &QPushButton::clicked, this, hide(Frame::Message));
    connect(f.cmdCancel, &QPushButton::clicked, this, hide(Frame::Input));
    connect(f.cmdCancel2, &QPushButton::clicked, this, hide(Frame::Input2));
    connect(f.infoCmdOK, &QPushButton::clicked, this, hide(Frame::Info));
    // Turns a Dispatcher member pointer into a slot that runs that handler through the gate.
    auto run = [this](void (Dispatcher::*handler)()) {
        return [this, handler] {
            m_gate.Run([handler](Dispatcher& dispatcher) { (dispatcher.*handler)(); });
        };
    };
    connect(f.inputCMDok, &QPushButton::clicked, this, run(&Dispatcher::AddressFrameOk));
    connect(f.input2CMDok, &QPushButton::clicked, this, run(&Dispatcher::LinkFrameOk));
    connect(f.tableCMDok, &QPushButton::clicked, this, run(&Dispatcher::TableFrameOk));
    connect(f.infoCMDConnect, &QPushButton::clicked, this, run(&Dispatcher::InfoConnect));
    connect(f.infoCMDView, &QPushButton::clicked, this, run(&Dispatcher::InfoView));
    connect(f.checkCMDPublish, &QPushButton::clicked, this, run(&Dispatcher::CheckPublishAnyway));
    connect(f.checkCMDFix, &QPushButton::clicked, this, run(&Dispatcher::CheckFix));
    connect(f.checkCMDCancel, &QPushButton::clicked, this, run(&Dispatcher::CheckCancel));
    connect(f.checkList, &QListWidget::itemClicked, this,
            [this, list = f.checkList](QListWidgetItem* item) {
                // The row is taken when the click happens and copied into the command.
                const int row = list->row(item);
                m_gate.Run([row](Dispatcher& dispatcher) { dispatcher.CheckGoTo(row); });
            });
}

void frmMain::Load(const std::optional<WindowPlace>& place)
{
    m_variant->BeforeSettings(*this);
    m_placement.PlaceAtLoad(place);

    const MessageTable& messages = m_state.messages;
    // The variant's number, as text, becomes the skin number in the shared state.
    m_state.skinNumber = QString::number(m_variant->Number());
    // Entry 0 of the message table is set before the caption is read from the table.
    m_state.messages.set(0, QStringLiteral("K o v r a P a g e"));
    setWindowTitle(messages.at(Msg::WindowCaption));
    // The spaced caption is read letter by letter; assistive technology hears the plain name.
    setAccessibleName(QStringLiteral("KovraPage %1").arg(m_variant->Number()));
    m_view->SetSampleColors(m_state.foreColor, m_state.backColor);

    m_variant->PlaceBarsAtLoad(*this);
    m_variant->BuildMenus(*this);
    // The option bar is set up before WindowKeys is created, because WindowKeys takes the bars and
    // the gate.
    m_bars.GO_SetOptionBar(*this, *m_variant, m_controls, m_gate);
    m_keys = new WindowKeys(*this, m_gate, m_controls, m_bars);
    m_variant->AfterSetOptionBar(*this);
    // This runs after BuildMenus, so the variant's GO_LangMenu has its menus to caption.
    ApplyLanguage();
    m_variant->AfterTexts(*this);

    // The common tail of every program.
    const WindowControls& c = m_controls;
    c.frames.frameMessage->setTitle(QStringLiteral("  ") + messages.at(Msg::MessageCaption) +
                                    QStringLiteral("  "));
    m_view->SetStatusText(StatusField::Progress, messages.at(Msg::StatusReady));
    m_variant->PlaceStatusFields(*this);
    m_view->SetStatusText(StatusField::Date,
                          QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    c.cboAlignment->clear();
    // Index 0, "Original", is selected next as the starting alignment.
    c.cboAlignment->addItems({QStringLiteral("Original"), QStringLiteral("Left"),
                              QStringLiteral("Right"), QStringLiteral("Center"),
                              QStringLiteral("Justify")});
    c.cboAlignment->setCurrentIndex(0);
    c.frames.frameTable->setTitle(QStringLiteral("  ") + messages.at(Msg::Table) +
                                  QStringLiteral("  "));
    c.frames.cbTable->clear();
    c.frames.cbTable->addItems(
        {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    c.frames.cbTable->setCurrentIndex(0);
    SetFieldText(c.txtBot, DefaultBottomText());

    // Until this flag is set, LayOutNow returns at once, so resizes during building lay nothing
    // out.
    m_loaded = true;
    show();
    // The pending outer size is applied and the layout run before the minimum height is computed,
    // because MinimumClientHeight reads the laid-out control positions.
    m_placement.ApplyPendingOuterSize();
    LayOutNow();
    m_keys->OrderFocusChain();
    c.clientArea->setMinimumHeight(MinimumClientHeight(c, m_bars));
    c.txtBody->setFocus();
    // Timer1 starts only after the window is shown and laid out.
    c.Timer1->setInterval(HoverTimerInterval);
    c.Timer1->start();
    m_variant->AfterShow(*this);
    MarkWorkSaved(m_state, *m_view); // nothing of the user's is in the window yet
}

void frmMain::GO_Lang()
{
    // Puts the message-table texts into the controls and the bars. The variant's menus are handled
    // separately in ApplyLanguage.
    m_controls.ApplyTexts(m_state.messages);
    m_bars.ApplyTexts(m_state.messages);
}

void frmMain::ApplyLanguage()
{
    // Qt's own dialog texts are switched before the program's texts and menus are re-applied.
    m_qtTranslations.Switch(m_state.languageCode);
    GO_Lang();
    m_variant->GO_LangMenu(*this);
}

void frmMain::OpenDocumentAtStart(const QString& path)
{
    m_gate.Run([&path](Dispatcher& dispatcher) { dispatcher.OpenDocument(path); });
}

void frmMain::OnPageWidthChanged(const QString& text)
{
    // If the text already has its percent form, nothing changes. This check also ends the second
    // textChanged that setText below emits.
    const QString withPercent = PageWidthWithPercent(text);
    if (withPercent == text)
        return;
    // The caret stays where it was, in front of the new sign, so typing goes on naturally.
    QLineEdit* field = m_controls.txtPageW;
    const int caret = field->cursorPosition();
    field->setText(withPercent);
    field->setCursorPosition(caret);
}

QWidget* frmMain::clientArea() const
{
    return m_controls.clientArea;
}

QWidget* frmMain::txtBody() const
{
    return m_controls.txtBody;
}

// ---------------------------------------------------------------------------------------------
// Size and exit

double frmMain::InnerWidthTwips() const
{
    // Converts the client area's pixel size to twips for the variant's resize rules.
    return Twips::FromPixels(m_controls.clientArea->width());
}

double frmMain::InnerHeightTwips() const
{
    return Twips::FromPixels(m_controls.clientArea->height());
}

void frmMain::LayOutNow()
{
    // Does nothing before Load has finished or while the window is minimized.
    if (!m_loaded || isMinimized())
        return;
    m_variant->Resize(*this, InnerWidthTwips(), InnerHeightTwips());
}

void frmMain::OnClientResized()
{
    if (m_placement.NarrowerThanMinimum())
        return; // the window's resize handler widens it and the layout follows
    LayOutNow();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The base handler runs first, then the placement widens the window if it is narrower than the
    // minimum.
    m_placement.WidenToMinimum();
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_placement.Shown();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // While a command runs (a conversion being awaited) the window closes without a question:
    // the import already asked about the work it replaces.
    if (m_closeQuestion == CloseQuestion::NotAsked && m_gate.IsOpen()) {
        bool mayClose = true;
        // The lambda writes mayClose, which is read right after Run returns.
        m_gate.Run([&mayClose](Dispatcher& dispatcher) {
            mayClose = MayReplaceWork(dispatcher.state(), dispatcher.view());
        });
        if (!mayClose) {
            // The state stays NotAsked, so a later close asks again.
            event->ignore();
            return;
        }
        // Answered tells RunShutdown to remove the recovery project instead of keeping the work.
        m_closeQuestion = CloseQuestion::Answered;
    }
    RunShutdown();
    event->accept();
}

// Called from inside a running command, so it asks directly through the dispatcher and not through
// the gate.
void frmMain::ExitAfterAsking(Dispatcher& dispatcher)
{
    if (!MayReplaceWork(dispatcher.state(), dispatcher.view()))
        return;
    // Set before close() so that closeEvent does not ask a second time.
    m_closeQuestion = CloseQuestion::Answered;
    close();
}

void frmMain::EndWithoutAsking()
{
    // Not NotAsked, so closeEvent skips the question. Not Answered, so RunShutdown keeps the work
    // for recovery.
    m_closeQuestion = CloseQuestion::CannotAsk;
    close();
}

bool frmMain::SaveSettingsNow()
{
    return WriteSettings(m_state, OuterPlaceTwips());
}

void frmMain::KeepWorkForSessionEnd()
{
    // After shutdown has closed the gate, there is nothing left to keep.
    if (m_gate.IsClosed())
        return;
    const Status kept = KeepWorkForRecovery(m_state, *m_view);
    // A failure is only logged; the session end goes on.
    if (!kept.ok())
        qWarning("KovraPage: the changed work could not be kept: %s", qPrintable(kept.error()));
}

void frmMain::OfferRecoveredWork()
{
    m_gate.Run([](Dispatcher& dispatcher) {
        kovra::OfferRecoveredWork(dispatcher.state(), dispatcher.view());
    });
}

void frmMain::RunShutdown()
{
    // The closed gate marks a finished shutdown, so later calls from closeEvent or elsewhere
    // return here.
    if (m_gate.IsClosed())
        return;
    if (m_closeQuestion == CloseQuestion::Answered)
        RemoveRecoveryProject(m_state);
    else
        KeepWorkForSessionEnd();
    // The gate is closed before the timers stop and the settings are written, so no command starts
    // during the rest of the sequence.
    m_gate.Close();
    m_controls.Timer1->stop();
    m_controls.Timer3->stop();
    kovra::Shutdown(m_state, OuterPlaceTwips());
    hide();
    // Closes every other visible top-level window once this one is hidden.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

} // namespace kovra
