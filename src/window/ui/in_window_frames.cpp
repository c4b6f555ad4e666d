#include "ui/in_window_frames.h"

#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kovra {

namespace {

QColor Chrome()
{
    return QColor::fromRgb(Pictures::ChromeRgb);
}

QFont FrameFont()
{
    return DesignFont(QStringLiteral("Tahoma"), 8.25);
}

// The new widget is owned by parent through Qt's parent chain. The frame font set here is replaced
// in Button.
template <typename W>
W* Child(QWidget* parent, const char* name, double left, double top, double width, double height)
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setFont(FrameFont());
    Twips::Place(widget, left, top, width, height);
    return widget;
}

QPushButton* Button(QWidget* parent, const char* name, double left, double top, double width,
                    double height)
{
    auto* button = Child<QPushButton>(parent, name, left, top, width, height);
    button->setFont(DesignFont(QStringLiteral("Calibri"), 8.25));
    // Enter is not left to default-button logic; InWindowFrame::keyPressEvent chooses which button
    // it presses.
    button->setAutoDefault(false);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Chrome());
    button->setPalette(palette);
    return button;
}

// Right alignment by default, so a caption ends at the field to its right.
QLabel* Label(QWidget* parent, const char* name, double left, double top, double width,
              double height, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* label = Child<QLabel>(parent, name, left, top, width, height);
    label->setAlignment(alignment);
    return label;
}

QLineEdit* Field(QWidget* parent, const char* name, double left, double top, double width,
                 double height, Qt::Alignment alignment, const QString& text = {})
{
    auto* field = Child<QLineEdit>(parent, name, left, top, width, height);
    field->setAlignment(alignment);
    field->setText(text);
    return field;
}

// The frame is hidden until the window shows it.
InWindowFrame* NewFrame(QWidget* parent, const char* name, double width, double height)
{
    auto* frame = new InWindowFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFont(FrameFont());
    Twips::Place(frame, 0, 0, width, height);
    frame->hide();
    return frame;
}

} // namespace

InWindowFrame::InWindowFrame(QWidget* parent) : QGroupBox(parent)
{
    // The frame paints its own chrome background, so the editor beneath it does not show through.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Chrome());
    // Black text whatever the desktop theme's text colour.
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(palette);
}

void InWindowFrame::SetButtons(QPushButton* ok, QPushButton* cancel)
{
    m_ok = ok;
    m_cancel = cancel;
}

void InWindowFrame::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only a button inside this frame is pressed; a focused button elsewhere falls back to OK.
        // With neither (frameCheck has no OK), Enter is still accepted and nothing happens.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
            focused && isAncestorOf(focused)) {
            focused->click();
        } else if (m_ok) {
            m_ok->click();
        }
        event->accept();
        return;
    case Qt::Key_Escape:
        // frameMessage, frameTable and frameInfo have no Cancel, so Escape only hides them.
        if (m_cancel)
            m_cancel->click();
        else
            hide();
        event->accept();
        return;
    default:
        QGroupBox::keyPressEvent(event);
    }
}

void InWindowFrames::Build(QWidget* parent, double lbAlignWidth)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    // A twip is 1/1440 inch, so this 4535 by 835 frame is about 302 by 56 pixels at 96 dots per
    // inch.
    frameMessage = NewFrame(parent, "frameMessage", 4535, 835);
    messageIcon = Child<QLabel>(frameMessage, "messageIcon", 120, 240, 480, 480);
    // The picture is made at the label's pixel size; scaled contents keeps it filling the 480-twip
    // square.
    messageIcon->setPixmap(Pictures::MessagePicture(Twips::ToPixels(480)));
    messageIcon->setScaledContents(true);
    lbmsg = Label(frameMessage, "lbmsg", 720, 330, 2895, 255, left);
    QFont bold = FrameFont();
    bold.setBold(true);
    lbmsg->setFont(bold);
    msgcmdok = Button(frameMessage, "msgcmdok", 3720, 300, 735, 255);
    // With only OK, Enter presses OK and Escape hides the message.
    frameMessage->SetButtons(msgcmdok, nullptr);

    frameInput = NewFrame(parent, "frameInput", 4535, 735);
    Text = Field(frameInput, "Text", 120, 240, 3495, 285, left);
    inputCMDok = Button(frameInput, "inputCMDok", 3720, 120, 735, 255);
    cmdCancel = Button(frameInput, "cmdCancel", 3720, 415, 735, 255);
    frameInput->SetButtons(inputCMDok, cmdCancel);

    frameInput2 = NewFrame(parent, "frameInput2", 4535, 735);
    Text2 = Field(frameInput2, "Text2", 120, 240, 3495, 285, left);
    input2CMDok = Button(frameInput2, "input2CMDok", 3720, 120, 735, 255);
    cmdCancel2 = Button(frameInput2, "cmdCancel2", 3720, 415, 735, 255);
    frameInput2->SetButtons(input2CMDok, cmdCancel2);

    frameTable = NewFrame(parent, "frameTable", 4535, 1080);
    // Each caption has a place of its own beside its field: the drop-down is as wide as its
    // longest item needs, so the width caption fits between it and its field, and the row of
    // the borders, rows and columns is spaced so that no field runs into the next caption.
    lbAlign = Label(frameTable, "lbAlign", 0, 300, lbAlignWidth, 255);
    // The table fields start at 80 percent width, and one each for border, rows and columns.
    cbTable = Child<QComboBox>(frameTable, "cbTable", 1320, 240, 900, 315);
    lbTableW = Label(frameTable, "lbTableW", 2280, 280, 780, 255);
    txtTabW = Field(frameTable, "txtTabW", 3120, 240, 375, 285, right, QStringLiteral("80"));
    Label1 = Label(frameTable, "Label1", 3540, 270, 165, 225, left);
    Label1->setText(QStringLiteral("%"));
    lbBorder = Label(frameTable, "lbBorder", 0, 720, 735, 255);
    txtBorder = Field(frameTable, "txtBorder", 780, 675, 375, 285, right, QStringLiteral("1"));
    lbRow = Label(frameTable, "lbRow", 1200, 720, 735, 255);
    txtRows = Field(frameTable, "txtRows", 1980, 675, 375, 285, right, QStringLiteral("1"));
    lbCols = Label(frameTable, "lbCols", 2400, 720, 690, 255);
    txtCols = Field(frameTable, "txtCols", 3120, 675, 375, 285, right, QStringLiteral("1"));
    tableCMDok = Button(frameTable, "tableCMDok", 3720, 480, 735, 255);
    // Enter presses tableCMDok when the focus is in a field or on the drop-down.
    frameTable->SetButtons(tableCMDok, nullptr);
    // The labels lie in front of their fields so that a long caption never covers a field.
    for (QWidget* field : {static_cast<QWidget*>(cbTable), static_cast<QWidget*>(txtTabW),
                           static_cast<QWidget*>(txtBorder), static_cast<QWidget*>(txtRows),
                           static_cast<QWidget*>(txtCols)})
        field->raise();

    frameInfo = NewFrame(parent, "frameInfo", 6570, 1920);
    infoIcon = Child<QLabel>(frameInfo, "infoIcon", 120, 240, 480, 480);
    infoIcon->setPixmap(Pictures::InfoPicture(Twips::ToPixels(480)));
    infoIcon->setScaledContents(true);
    // Plain, wrapped and selectable, so the user can copy a shown path or message.
    lblInfo = Child<QLabel>(frameInfo, "lblInfo", 720, 240, 5655, 1215);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setWordWrap(true);
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    infoCmdOK = Button(frameInfo, "infoCmdOK", 840, 1560, 855, 255);
    infoCMDConnect = Button(frameInfo, "infoCMDConnect", 1800, 1560, 1335, 255);
    infoCMDView = Button(frameInfo, "infoCMDView", 3240, 1560, 2895, 255);
    // Escape hides this frame; Enter presses OK unless Connect or View has focus.
    frameInfo->SetButtons(infoCmdOK, nullptr);

    frameCheck = NewFrame(parent, "frameCheck", 7200, 2880);
    checkList = Child<QListWidget>(frameCheck, "checkList", 120, 240, 6960, 2040);
    checkList->setWordWrap(true);
    checkList->setSelectionMode(QAbstractItemView::SingleSelection);
    checkCMDPublish = Button(frameCheck, "checkCMDPublish", 120, 2460, 2200, 285);
    checkCMDFix = Button(frameCheck, "checkCMDFix", 2500, 2460, 2200, 285);
    checkCMDCancel = Button(frameCheck, "checkCMDCancel", 4880, 2460, 2200, 285);
    // With no OK, Enter acts only on a focused button; Escape presses checkCMDCancel.
    frameCheck->SetButtons(nullptr, checkCMDCancel);

    // Captions come from the language file; plain text keeps any '<' in them from being read as
    // markup.
    for (QLabel* label : {lbmsg, lbAlign, lbTableW, Label1, lbBorder, lbRow, lbCols})
        label->setTextFormat(Qt::PlainText);
}

} // namespace kovra
