#include "ui/main_window.h"

#include "commands/command_registry.h"
#include "commands/document_commands.h"
#include "commands/lifecycle.h"
#include "core/shared_state.h"
#include "editing/markup.h"
#include "platform/program_folder.h"
#include "ui/about_box.h"
#include "ui/editor_text.h"
#include "ui/fonts.h"
#include "ui/picture_controls.h"
#include "ui/pictures.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace kovra {

namespace {

constexpr int BlinkInterval = 500;
constexpr int HoverTimerInterval = 1000;

bool IsSeparatorSlot(int slot)
{
    return slot == CommandId::Separator6 || slot == CommandId::Separator13 ||
           slot == CommandId::Separator16 || slot == CommandId::Separator19;
}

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
constexpr RowPosition ToolRow[] = {
    {0, 0},  {1, 0},     {2, 0},     {27, 0}, {5, 0},     {6, -130},  {24, -180}, {12, 0},
    {7, 0},  {19, -120}, {8, -180},  {9, 0},  {10, 0},    {11, 0},    {25, 0},    {26, 0},
    {20, 0}, {21, 0},    {22, 0},    {23, 0}, {13, -120}, {14, -180}, {15, 0},    {17, 0},
    {32, 0}, {16, -120}, {28, -180}, {31, 0}, {29, 0},    {18, 0},
};

QString Message(const SharedState& state, int entry)
{
    return state.messages.at(entry);
}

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

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A narrow field shows the start of a text that is set for the user, not its end.
void SetFieldText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    if (!field->hasFocus())
        field->setCursorPosition(0);
}

template <typename W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    // Moves that a child (a label, a field) did not handle are passed on to the window; only
    // the bare background counts as the window's own.
    if (!childAt(event->position().toPoint()))
        Q_EMIT pointerMoved();
    event->accept();
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}

frmMain::frmMain(SharedState& state, std::unique_ptr<WindowVariant> variant, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_variant(std::move(variant)), m_bars(m_variant->Bars()),
      m_dispatcher(state, *this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(Pictures::ProgramIcon());
    CreateControls();
    ConnectControls();
}

frmMain::~frmMain() = default;

void frmMain::CreateControls()
{
    clientArea = Named(new ClientArea(this), QStringLiteral("clientArea"));
    QPalette palette = clientArea->palette();
    palette.setColor(QPalette::Window, m_variant->WindowColor());
    clientArea->setPalette(palette);
    setCentralWidget(clientArea);

    m_variant->CreateChrome(*this);

    QWidget* strips = m_variant->StripParent(*this);
    firBar = Named(new PictureBox(strips), QStringLiteral("firBar"));
    fraBar = Named(new PictureBox(strips), QStringLiteral("fraBar"));
    Twips::Place(firBar, 0, 0, 1815, 495);
    Twips::Place(fraBar, 0, 480, 15375, 495);

    txtBody = Named(new QPlainTextEdit(clientArea), QStringLiteral("txtBody"));
    txtBody->setFont(DesignFont(QStringLiteral("Tahoma"), 10));
    txtBody->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    QWidget* options = m_variant->OptionBarHost(*this);
    const QColor chromeText = m_variant->ChromeTextColor();
    auto field = [&](const char* name, double width, Qt::Alignment alignment, const QString& text,
                     const QString& family) {
        auto* edit = Named(new QLineEdit(options), QLatin1String(name));
        edit->setFont(DesignFont(family, 8.25));
        edit->setAlignment(alignment);
        edit->setText(text);
        Twips::Place(edit, 0, 0, width, 285);
        return edit;
    };
    const QString calibri = QStringLiteral("Calibri"), tahoma = QStringLiteral("Tahoma");
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    txtTitle = field("txtTitle", 1620, left, QStringLiteral("HTML Title"), calibri);
    txtFG = field("txtFG", 1000, left, QString(), calibri);
    txtPageW = field("txtPageW", 400, right, QStringLiteral("80%"), tahoma);
    txtLines = field("txtLines", 400, right, QStringLiteral("40"), tahoma);
    txtFont = field("txtFont", 400, right, QStringLiteral("12"), tahoma);
    txtBot = field("txtBot", 1525, left, QString(), tahoma);
    txtFG->setAutoFillBackground(true);

    cboAlignment = Named(new QComboBox(options), QStringLiteral("cboAlignment"));
    cboAlignment->setFont(DesignFont(tahoma, 8.25));
    Twips::Place(cboAlignment, 0, 0, 1000, 315);

    auto caption = [&](const char* name) {
        auto* label = Named(new QLabel(options), QLatin1String(name));
        label->setFont(DesignFont(tahoma, 8.25));
        label->setAlignment(right);
        label->setTextFormat(Qt::PlainText);
        SetTextColor(label, chromeText);
        Twips::Place(label, 0, 45, 1000, 255);
        return label;
    };
    lbAli = caption("lbAli");
    lbPageW = caption("lbPageW");
    lbLines = caption("lbLines");
    lbSize = caption("lbSize");
    lbBot = caption("lbBot");

    const QPixmap divider = Pictures::OptionSeparator(Twips::ToPixels(240));
    auto separator = [&](const char* name) {
        auto* sep = Named(new PictureBox(options), QLatin1String(name));
        sep->SetPicture(divider);
        Twips::Place(sep, 0, 0, 240, 240);
        return sep;
    };
    sep1 = separator("sep1");
    sep3 = separator("sep3");
    sep5 = separator("sep5");
    sep7 = separator("sep7");
    sep8 = separator("sep8");
    sep3->hide();
    sep8->hide();

    QWidget* status = m_variant->StatusHost(*this);
    for (int i = 0; i < 3; ++i) {
        auto* label = Named(new QLabel(status), QStringLiteral("StaLab_%1").arg(i));
        label->setFont(DesignFont(calibri, 8.25));
        label->setTextFormat(Qt::PlainText);
        // The text stands at the top: the field may reach below the window's inner edge.
        label->setAlignment((i == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        SetTextColor(label, chromeText);
        Twips::Place(label, 0, 0, 4455, 330);
        StaLab[static_cast<size_t>(i)] = label;
    }
    for (int i = 0; i < 2; ++i) {
        auto* sep = Named(new QLabel(status), QStringLiteral("StaSep_%1").arg(i));
        sep->setFrameShape(QFrame::Box);
        QPalette sepPalette = sep->palette();
        sepPalette.setColor(QPalette::WindowText, QColor(160, 180, 215));
        sep->setPalette(sepPalette);
        Twips::Place(sep, 0, 0, 60, 240);
        StaSep[static_cast<size_t>(i)] = sep;
    }

    frames.Build(clientArea, m_variant->Number() == 3 ? 1215 : 1300);

    Timer1 = Named(new QTimer(this), QStringLiteral("Timer1"));
    Timer3 = Named(new QTimer(this), QStringLiteral("Timer3"));
}

void frmMain::ConnectControls()
{
    connect(clientArea, &ClientArea::pointerMoved, this,
            [this] { m_variant->WindowBackgroundPointerMoved(*this); });
    connect(clientArea, &ClientArea::resized, this, &frmMain::OnClientResized);
    for (PictureBox* strip : {firBar, fraBar})
        connect(strip, &PictureBox::pointerMoved, this, [this] {
            GO_ResetBack1();
            GO_ResetBack2();
        });
    for (PictureBox* sep : {sep1, sep3, sep5, sep7, sep8})
        connect(sep, &PictureBox::pointerMoved, this, [this] {
            if (m_variant->SeparatorsClearOptionFrames())
                GO_ResetBack2();
        });
    connect(txtPageW, &QLineEdit::textChanged, this, &frmMain::OnPageWidthChanged);
    connect(Timer1, &QTimer::timeout, this, [this] { m_variant->Timer1Tick(*this); });
    connect(Timer3, &QTimer::timeout, this, &frmMain::OnTimer3);

    auto hide = [this](QWidget* frame) { return [this, frame] { HideFrameAndRefocus(frame); }; };
    connect(frames.msgcmdok, &QPushButton::clicked, this, hide(frames.frameMessage));
    connect(frames.cmdCancel, &QPushButton::clicked, this, hide(frames.frameInput));
    connect(frames.cmdCancel2, &QPushButton::clicked, this, hide(frames.frameInput2));
    connect(frames.infoCmdOK, &QPushButton::clicked, this, hide(frames.frameInfo));
    connect(frames.inputCMDok, &QPushButton::clicked, this,
            [this] { RunFrameButton(&Dispatcher::AddressFrameOk); });
    connect(frames.input2CMDok, &QPushButton::clicked, this,
            [this] { RunFrameButton(&Dispatcher::LinkFrameOk); });
    connect(frames.tableCMDok, &QPushButton::clicked, this,
            [this] { RunFrameButton(&Dispatcher::TableFrameOk); });
    connect(frames.infoCMDConnect, &QPushButton::clicked, this,
            [this] { RunFrameButton(&Dispatcher::InfoConnect); });
    connect(frames.infoCMDView, &QPushButton::clicked, this,
            [this] { RunFrameButton(&Dispatcher::InfoView); });
}

void frmMain::Load(const std::optional<WindowPlace>& place)
{
    m_variant->BeforeSettings(*this);

    if (place) {
        SetOuterPlaceTwips(*place);
    } else {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(1024, 768);
        SetOuterPlaceTwips(
            DefaultWindowPlace(Twips::FromPixels(size.width()), Twips::FromPixels(size.height())));
    }

    m_state.skinNumber = QString::number(m_variant->Number());
    m_state.messages.set(0, QStringLiteral("K o v r a P a g e"));
    setWindowTitle(Message(m_state, 0));
    SetSampleColors(m_state.foreColor, m_state.backColor);

    m_variant->PlaceBarsAtLoad(*this);
    m_variant->BuildMenus(*this);
    GO_SetOptionBar();
    m_variant->AfterSetOptionBar(*this);
    GO_Lang();
    m_variant->GO_LangMenu(*this);
    m_variant->AfterTexts(*this);

    // The common tail of every program.
    frames.frameMessage->setTitle(QStringLiteral("  ") + Message(m_state, 78) +
                                  QStringLiteral("  "));
    SetStatusText(0, Message(m_state, 36));
    m_variant->PlaceStatusFields(*this);
    SetStatusText(2, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    cboAlignment->clear();
    cboAlignment->addItems({QStringLiteral("Original"), QStringLiteral("Left"),
                            QStringLiteral("Right"), QStringLiteral("Center"),
                            QStringLiteral("Justify")});
    cboAlignment->setCurrentIndex(0);
    frames.frameTable->setTitle(QStringLiteral("  ") + Message(m_state, 101) +
                                QStringLiteral("  "));
    frames.cbTable->clear();
    frames.cbTable->addItems(
        {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    frames.cbTable->setCurrentIndex(0);
    SetFieldText(txtBot, DefaultBottomText());

    m_loaded = true;
    show();
    ApplyPendingOuterSize();
    LayOutNow();
    txtBody->setFocus();
    Timer1->setInterval(HoverTimerInterval);
    Timer1->start();
    m_variant->AfterShow(*this);
}

// ---------------------------------------------------------------------------------------------
// Bars

void frmMain::GO_SetOptionBar()
{
    m_state.commandButtonCount = ToolSlotCount;
    m_state.optionButtonCount = OptionSlotCount;
    const BarGeometry& g = m_bars;

    QWidget* toolHost = m_variant->ToolBarHost(*this);
    for (int s = 0; s < ToolSlotCount; ++s) {
        auto* frame = Named(new HoverFrame(toolHost), QStringLiteral("frmImg_%1").arg(s));
        auto* button = Named(new ImageButton(toolHost), QStringLiteral("cmdImg_%1").arg(s));
        button->SetPicture(Pictures::ImageList1(s + 1, ToolPictureSize));
        frame->SetRestColor(g.frameRestColor);
        frmImg[static_cast<size_t>(s)] = frame;
        cmdImg[static_cast<size_t>(s)] = button;
        connect(button, &ImageButton::clicked, this, [this, s] { RunCommand(s); });
        connect(button, &ImageButton::pointerMoved, this, [this, s] {
            if (IsSeparatorSlot(s)) {
                GO_ResetBack1();
                GO_ResetBack2();
            } else {
                GO_frmIMGMouse(s);
            }
        });
        connect(frame, &HoverFrame::pointerMoved, this, [this, s] {
            GO_frmIMGMouse(s);
            if (m_bars.litPictureSwap)
                cmdImg[static_cast<size_t>(s)]->SetPicture(
                    Pictures::ImageList2(s + 1, ToolPictureSize));
        });
    }

    const double buttonWidth = Twips::FromPixels(ToolPictureSize);
    const double buttonHeight = buttonWidth;
    const double frameWidth = buttonWidth + 90, frameHeight = buttonHeight + 90;
    const double step = std::round(frameWidth + 60);
    double left = g.toolLeft;
    bool first = true;
    for (const RowPosition& position : ToolRow) {
        if (!first)
            left += step + position.adjustment;
        first = false;
        Twips::Move(cmdImg[static_cast<size_t>(position.slot)], left, g.toolTop);
    }
    for (int s = 0; s < ToolSlotCount; ++s) {
        ImageButton* button = cmdImg[static_cast<size_t>(s)];
        HoverFrame* frame = frmImg[static_cast<size_t>(s)];
        if (IsHiddenSlot(s))
            Twips::Move(button, g.toolLeft, g.toolTop);
        Twips::Place(frame, Twips::Left(button) - 45, g.toolTop - 45, frameWidth, frameHeight);
        // A hidden button has no frame, separators are never lit, and KovraPage_2 never lights
        // its first button.
        const bool frameShown =
            !IsHiddenSlot(s) && !IsSeparatorSlot(s) && !(s == 0 && g.firstToolFrameHidden);
        frame->setVisible(frameShown);
        button->setVisible(!IsHiddenSlot(s));
        frame->raise();
        button->raise();
    }

    QWidget* optionHost = m_variant->OptionBarHost(*this);
    for (int j = 0; j < OptionSlotCount; ++j) {
        auto* frame = Named(new HoverFrame(optionHost), QStringLiteral("frmImg2_%1").arg(j));
        auto* button = Named(new ImageButton(optionHost), QStringLiteral("cmdImg2_%1").arg(j));
        button->SetPicture(Pictures::ImageList1(ToolSlotCount + 1 + j, OptionPictureSize));
        frame->SetRestColor(g.frameRestColor);
        frmImg2[static_cast<size_t>(j)] = frame;
        cmdImg2[static_cast<size_t>(j)] = button;
        connect(button, &ImageButton::clicked, this, [this, j] { RunOption(j); });
        connect(button, &ImageButton::pointerMoved, this, [this, j] {
            if (m_variant->OptionButtonLightsFrame())
                GO_frmIMG2Mouse(j);
        });
        connect(frame, &HoverFrame::pointerMoved, this, [this, j] { GO_frmIMG2Mouse(j); });
    }
    PlaceOptionRow();
}

void frmMain::PlaceOptionRow()
{
    const BarGeometry& g = m_bars;
    const double bw = Twips::FromPixels(OptionPictureSize);
    const double sepWidth = 240;
    auto button = [this](int j) { return cmdImg2[static_cast<size_t>(j)]; };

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

    Twips::Place(txtTitle, titleLeft, g.fieldTop, g.titleWidth, 285);
    Twips::Place(sep1, sep1Left, g.separatorTop, sepWidth, 240);
    Twips::Move(button(0), b0, g.optionTopA);
    Twips::Place(txtFG, fgLeft, g.fieldTop, g.txtFGWidth, 285);
    Twips::Move(button(1), b1, g.optionTopA);
    Twips::Move(button(2), b2, g.optionTopB);
    Twips::Move(button(5), b5, g.optionTopB);
    Twips::Place(sep5, sep5Left, g.separatorTop, sepWidth, 240);
    Twips::Place(lbAli, aliLeft, g.labelTop, g.lbAliWidth, 255);
    Twips::Place(cboAlignment, cboLeft, g.comboTop, 1000, 315);
    Twips::Place(lbPageW, pageWLabelLeft, g.labelTop, g.lbPageWWidth, 255);
    Twips::Place(txtPageW, pageWLeft, g.fieldTop, g.txtPageWWidth, 285);
    Twips::Place(lbLines, linesLabelLeft, g.labelTop, g.lbLinesWidth, 255);
    Twips::Place(txtLines, linesLeft, g.fieldTop, g.txtLinesWidth, 285);
    Twips::Place(lbSize, sizeLabelLeft, g.labelTop, g.lbSizeWidth, 255);
    Twips::Place(txtFont, fontLeft, g.fieldTop, g.txtFontWidth, 285);
    Twips::Place(sep7, sep7Left, g.separatorTop, sepWidth, 240);
    Twips::Place(lbBot, botLabelLeft, g.lbBotTop.value_or(45), g.lbBotWidth, 255);
    Twips::Place(txtBot, botLeft, g.fieldTop, g.txtBotWidth, 285);
    Twips::Move(button(3), b3, g.optionTopA);
    Twips::Move(button(4), b4, g.optionTopA);
    for (PictureBox* sep : {sep3, sep8})
        Twips::Move(sep, sep1Left, g.separatorTop);

    // A caption never covers the field to its right.
    for (QWidget* control : std::initializer_list<QWidget*>{txtTitle, txtFG, cboAlignment, txtPageW,
                                                            txtLines, txtFont, txtBot})
        control->raise();
    for (int j = 0; j < OptionSlotCount; ++j) {
        ImageButton* b = button(j);
        HoverFrame* frame = frmImg2[static_cast<size_t>(j)];
        Twips::Place(frame, Twips::Left(b) - 45, g.optionFrameTop, bw + 90, bw + 90);
        frame->show();
        b->show();
        frame->raise();
        b->raise();
    }
}

void frmMain::GO_frmIMGMouse(int index)
{
    if (index >= 0 && index < ToolSlotCount)
        frmImg[static_cast<size_t>(index)]->SetLit(true);
}

void frmMain::GO_frmIMG2Mouse(int index)
{
    if (index >= 0 && index < OptionSlotCount)
        frmImg2[static_cast<size_t>(index)]->SetLit(true);
}

void frmMain::GO_ResetBack1()
{
    for (int s = 0; s < m_state.commandButtonCount && s < ToolSlotCount; ++s) {
        HoverFrame* frame = frmImg[static_cast<size_t>(s)];
        if (!frame || !frame->IsLit())
            continue;
        frame->SetLit(false);
        frame->SetRestColor(std::nullopt);
        if (m_bars.litPictureSwap)
            cmdImg[static_cast<size_t>(s)]->SetPicture(
                Pictures::ImageList1(s + 1, ToolPictureSize));
    }
}

void frmMain::GO_ResetBack2()
{
    for (int j = 0; j < m_state.optionButtonCount && j < OptionSlotCount; ++j) {
        HoverFrame* frame = frmImg2[static_cast<size_t>(j)];
        if (!frame || !frame->IsLit())
            continue;
        frame->SetLit(false);
        frame->SetRestColor(std::nullopt);
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

void frmMain::GO_Lang()
{
    const MessageTable& m = m_state.messages;
    SetFieldText(txtTitle, m.at(1));
    SetFieldText(txtFG, m.at(25));

    lbAli->setText(m.at(4));
    lbLines->setText(m.at(5));
    lbSize->setText(m.at(6));
    lbBot->setText(m.at(7));
    lbPageW->setText(m.at(35));

    for (int j = 0; j < OptionSlotCount; ++j)
        if (const CommandInfo* info = FindOption(j); info && cmdImg2[static_cast<size_t>(j)])
            cmdImg2[static_cast<size_t>(j)]->setToolTip(
                info->toolTipEntry >= 0 ? m.at(info->toolTipEntry) : QString());

    lbAli->setToolTip(m.at(30));
    lbLines->setToolTip(m.at(31));
    lbSize->setToolTip(m.at(32));
    lbBot->setToolTip(m.at(33));
    lbPageW->setToolTip(m.at(141));

    for (int s = 0; s < ToolSlotCount; ++s) {
        const CommandInfo* info = FindCommand(s);
        ImageButton* button = cmdImg[static_cast<size_t>(s)];
        if (!button || !info)
            continue;
        button->setToolTip(info->toolTipEntry >= 0 ? m.at(info->toolTipEntry) : QString());
        button->setAccessibleName(QString::fromLatin1(info->description));
    }

    frames.infoCmdOK->setText(m.at(71));
    frames.infoCMDConnect->setText(m.at(108));
    frames.infoCMDView->setText(m.at(109));
    frames.tableCMDok->setText(m.at(71));
    frames.msgcmdok->setText(m.at(71));
    frames.input2CMDok->setText(m.at(71));
    frames.inputCMDok->setText(m.at(71));
    frames.cmdCancel->setText(m.at(50));
    frames.cmdCancel2->setText(m.at(50));

    frames.lbCols->setText(m.at(132));
    frames.lbRow->setText(m.at(133));
    frames.lbAlign->setText(m.at(4));
    frames.lbBorder->setText(m.at(134));
    frames.lbTableW->setText(m.at(136));
}

// ---------------------------------------------------------------------------------------------
// Commands

void frmMain::RunCommand(int commandId)
{
    // A command that lets events through while it works (a conversion that is awaited) is not
    // interrupted by another one.
    if (m_commandDepth > 0 || m_shutDown)
        return;
    ++m_commandDepth;
    m_dispatcher.DispatchCommand(commandId);
    --m_commandDepth;
}

void frmMain::RunOption(int optionId)
{
    if (m_commandDepth > 0 || m_shutDown)
        return;
    ++m_commandDepth;
    m_dispatcher.DispatchOption(optionId);
    --m_commandDepth;
}

void frmMain::RunFrameButton(void (Dispatcher::*handler)())
{
    if (m_commandDepth > 0 || m_shutDown)
        return;
    ++m_commandDepth;
    (m_dispatcher.*handler)();
    --m_commandDepth;
}

void frmMain::HideFrameAndRefocus(QWidget* frame)
{
    const bool hadFocus = frame->isAncestorOf(QApplication::focusWidget());
    frame->hide();
    if (hadFocus)
        txtBody->setFocus();
}

void frmMain::OnPageWidthChanged(const QString& text)
{
    const QString withPercent = PageWidthWithPercent(text);
    if (withPercent == text)
        return;
    // The caret stays where it was, in front of the new sign, so typing goes on naturally.
    const int caret = txtPageW->cursorPosition();
    txtPageW->setText(withPercent);
    txtPageW->setCursorPosition(caret);
}

void frmMain::OnTimer3()
{
    QLabel* field = StaLab[0];
    field->setText(field->text().isEmpty() ? Message(m_state, 147) : QString());
}

void frmMain::OpenDocumentAtStart(const QString& path)
{
    // The Open command's work for a file named on the command line: nothing is asked.
    if (m_commandDepth > 0 || m_shutDown)
        return;
    ++m_commandDepth;
    SetStatusText(0, QString());
    StartBusyBlink();
    QFile::remove(ScratchFilePath(m_state.programFolder));
    SetEditorText(QString());
    QString error;
    if (!ConvertToScratchFile(m_state, *this, path, &error))
        ShowMessage(MessageIcon::Error, QStringLiteral("KovraPage"), error);
    LoadScratchFile(m_state, *this);
    StopBusyBlink();
    SetStatusText(0, Message(m_state, txtBody->document()->isEmpty() ? 36 : 37));
    --m_commandDepth;
}

// ---------------------------------------------------------------------------------------------
// Window place, resize and exit

WindowPlace frmMain::OuterPlaceTwips() const
{
    const QRect outer = frameGeometry();
    WindowPlace place;
    place.left = Twips::FromPixels(outer.x());
    place.top = Twips::FromPixels(outer.y());
    place.width = Twips::FromPixels(outer.width());
    place.height = Twips::FromPixels(outer.height());
    return place;
}

void frmMain::SetOuterPlaceTwips(const WindowPlace& place)
{
    const QRect outer = frameGeometry();
    const int extraWidth = outer.width() - width();
    const int extraHeight = outer.height() - height();
    move(Twips::ToPixels(place.left), Twips::ToPixels(place.top));
    resize(std::max(1, Twips::ToPixels(place.width) - extraWidth),
           std::max(1, Twips::ToPixels(place.height) - extraHeight));
    if (!isVisible())
        m_pendingOuterPlace = place;
}

void frmMain::ApplyPendingOuterSize()
{
    // The window frame is known only once the window is shown (with some window managers a
    // little later); the outer size from the settings file then gets the frame taken off.
    if (!m_pendingOuterPlace || frameGeometry().size() == size())
        return;
    const WindowPlace place = *m_pendingOuterPlace;
    m_pendingOuterPlace.reset();
    UpdateMinimumWidth();
    SetOuterPlaceTwips(place);
}

double frmMain::InnerWidthTwips() const
{
    return Twips::FromPixels(clientArea->width());
}

double frmMain::InnerHeightTwips() const
{
    return Twips::FromPixels(clientArea->height());
}

void frmMain::LayOutNow()
{
    if (!m_loaded || isMinimized())
        return;
    m_variant->Resize(*this, InnerWidthTwips(), InnerHeightTwips());
}

void frmMain::OnClientResized()
{
    const int minimumOuter = static_cast<int>(std::ceil(MinimumOuterWidth / Twips::PerPixel()));
    if (frameGeometry().width() < minimumOuter)
        return; // the window's resize handler widens it and the layout follows
    LayOutNow();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    const int minimumOuter = static_cast<int>(std::ceil(MinimumOuterWidth / Twips::PerPixel()));
    const int outerWidth = frameGeometry().width();
    if (outerWidth < minimumOuter) {
        resize(minimumOuter - (outerWidth - width()), height());
        return;
    }
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    UpdateMinimumWidth();
    if (m_pendingOuterPlace) {
        QTimer::singleShot(0, this, &frmMain::ApplyPendingOuterSize);
        QTimer::singleShot(250, this, &frmMain::ApplyPendingOuterSize);
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    RunShutdown();
    event->accept();
}

bool frmMain::SaveSettingsNow()
{
    return WriteSettings(m_state, OuterPlaceTwips());
}

void frmMain::UpdateMinimumWidth()
{
    // The window manager keeps the outer width at the minimum while the user drags the border;
    // the resize handler below snaps back whatever else makes the window narrower.
    const int minimumOuter = static_cast<int>(std::ceil(MinimumOuterWidth / Twips::PerPixel()));
    setMinimumWidth(std::max(1, minimumOuter - (frameGeometry().width() - width())));
}

void frmMain::RunShutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    Timer1->stop();
    Timer3->stop();
    kovra::Shutdown(m_state, OuterPlaceTwips());
    hide();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

// ---------------------------------------------------------------------------------------------
// View: editor

QString frmMain::EditorText() const
{
    return FromEditorText(txtBody->document()->toRawText());
}

void frmMain::SetEditorText(const QString& text)
{
    const QString editorText = ToEditorText(text);
    constexpr qsizetype Piece = 512 * 1024;
    if (editorText.size() <= 2 * Piece || !isVisible()) {
        txtBody->setPlainText(editorText);
        return;
    }
    // A large document goes in piece by piece, whole lines at a time, and the window keeps
    // painting in between. The pieces are not undo steps: the text replaces the document.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTextDocument* document = txtBody->document();
    document->setUndoRedoEnabled(false);
    qsizetype end = editorText.indexOf(QLatin1Char('\n'), Piece);
    end = end < 0 ? editorText.size() : end + 1;
    txtBody->setPlainText(editorText.left(end));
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
    txtBody->moveCursor(QTextCursor::Start);
    QApplication::restoreOverrideCursor();
}

QString frmMain::SelectedText() const
{
    return FromEditorText(txtBody->textCursor().selectedText());
}

void frmMain::ReplaceSelection(const QString& text)
{
    QTextCursor cursor = txtBody->textCursor();
    cursor.insertText(ToEditorText(text));
    txtBody->setTextCursor(cursor);
}

// ---------------------------------------------------------------------------------------------
// View: option bar and status fields

QString frmMain::OptionText(OptionField field) const
{
    switch (field) {
    case OptionField::Title:
        return txtTitle->text();
    case OptionField::Lines:
        return txtLines->text();
    case OptionField::Font:
        return txtFont->text();
    case OptionField::PageWidth:
        return txtPageW->text();
    case OptionField::BottomText:
        return txtBot->text();
    case OptionField::Alignment:
        return cboAlignment->currentText();
    }
    return {};
}

void frmMain::SetOptionText(OptionField field, const QString& text)
{
    switch (field) {
    case OptionField::Title:
        SetFieldText(txtTitle, text);
        break;
    case OptionField::Lines:
        SetFieldText(txtLines, text);
        break;
    case OptionField::Font:
        SetFieldText(txtFont, text);
        break;
    case OptionField::PageWidth:
        txtPageW->setText(text);
        break;
    case OptionField::BottomText:
        SetFieldText(txtBot, text);
        break;
    case OptionField::Alignment: {
        // The list offers fixed items; a text that names none leaves the choice as it is.
        const int index = cboAlignment->findText(text.trimmed(), Qt::MatchFixedString);
        if (index >= 0)
            cboAlignment->setCurrentIndex(index);
        break;
    }
    }
}

void frmMain::SetSampleColors(Rgb fore, Rgb back)
{
    QPalette palette = txtFG->palette();
    palette.setColor(QPalette::Text, FromRgb(fore));
    palette.setColor(QPalette::Base, FromRgb(back));
    txtFG->setPalette(palette);
}

QString frmMain::StatusText(int field) const
{
    return field >= 0 && field < 3 ? StaLab[static_cast<size_t>(field)]->text() : QString();
}

void frmMain::SetStatusText(int field, const QString& text)
{
    if (field >= 0 && field < 3)
        StaLab[static_cast<size_t>(field)]->setText(text);
}

void frmMain::StartBusyBlink()
{
    Timer3->setInterval(BlinkInterval);
    Timer3->start();
}

void frmMain::StopBusyBlink()
{
    Timer3->stop();
}

void frmMain::ProcessEvents()
{
    // Painting, timers and the signal pipe go on; clicks and keys wait until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---------------------------------------------------------------------------------------------
// View: frames

InWindowFrame* frmMain::FrameWidget(Frame frame) const
{
    switch (frame) {
    case Frame::Message:
        return frames.frameMessage;
    case Frame::Input:
        return frames.frameInput;
    case Frame::Input2:
        return frames.frameInput2;
    case Frame::Table:
        return frames.frameTable;
    case Frame::Info:
        return frames.frameInfo;
    }
    return nullptr;
}

void frmMain::ShowFrame(Frame frame, const QString& caption)
{
    InWindowFrame* widget = FrameWidget(frame);
    if (frame != Frame::Info)
        widget->setTitle(caption);
    widget->show();
    widget->raise();
    switch (frame) {
    case Frame::Input:
        frames.Text->clear();
        frames.Text->setFocus();
        break;
    case Frame::Input2:
        frames.Text2->clear();
        frames.Text2->setFocus();
        break;
    case Frame::Message:
        frames.msgcmdok->setFocus();
        break;
    case Frame::Info:
        frames.infoCmdOK->setFocus();
        break;
    case Frame::Table:
        frames.cbTable->setFocus();
        break;
    }
}

void frmMain::HideFrame(Frame frame)
{
    HideFrameAndRefocus(FrameWidget(frame));
}

bool frmMain::FrameVisible(Frame frame) const
{
    return FrameWidget(frame)->isVisible();
}

QString frmMain::FrameCaption(Frame frame) const
{
    return FrameWidget(frame)->title();
}

QString frmMain::FrameInputText(Frame frame) const
{
    if (frame == Frame::Input)
        return frames.Text->text();
    if (frame == Frame::Input2)
        return frames.Text2->text();
    return {};
}

void frmMain::SetMessageText(const QString& text)
{
    frames.lbmsg->setText(text);
}

void frmMain::SetInfoText(const QString& text)
{
    frames.lblInfo->setText(ToEditorText(text));
}

TableFields frmMain::TableFieldValues() const
{
    return {frames.txtTabW->text(), frames.txtBorder->text(), frames.txtRows->text(),
            frames.txtCols->text(), frames.cbTable->currentText()};
}

// ---------------------------------------------------------------------------------------------
// View: dialogs and desktop

QString frmMain::AskOpenFile(const FileDialogRequest& request)
{
    QFileDialog dialog(this, request.title, request.initialFolder, NameFilter(request));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.existingOnly ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.presetName.isEmpty())
        dialog.selectFile(request.presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString frmMain::AskSaveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(this, request.title, request.initialFolder, NameFilter(request));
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

std::optional<Rgb> frmMain::AskColor(Rgb start)
{
    const QColor color = QColorDialog::getColor(FromRgb(start), this);
    if (!color.isValid())
        return std::nullopt;
    return static_cast<Rgb>(color.rgb() & 0xFFFFFF);
}

std::optional<QString> frmMain::AskText(const QString& prompt, const QString& title)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, title, prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void frmMain::ShowMessage(MessageIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    title, text, QMessageBox::Ok, isVisible() ? this : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void frmMain::Beep()
{
    QApplication::beep();
}

bool frmMain::OpenWithDesktop(const QString& fileFolderOrAddress)
{
    if (fileFolderOrAddress.isEmpty())
        return false;
    return QDesktopServices::openUrl(DesktopUrl(fileFolderOrAddress));
}

bool frmMain::StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void frmMain::ApplyLanguage()
{
    GO_Lang();
    m_variant->GO_LangMenu(*this);
}

void frmMain::ShowAbout()
{
    frmAbout about(m_state, *this, this);
    m_variant->DecorateAbout(about);
    m_variant->PlaceAbout(*this, about);
    about.exec();
}

void frmMain::WindowPlaceTwips(double& left, double& top, double& width, double& height) const
{
    const WindowPlace place = OuterPlaceTwips();
    left = place.left;
    top = place.top;
    width = place.width;
    height = place.height;
}

} // namespace kovra
