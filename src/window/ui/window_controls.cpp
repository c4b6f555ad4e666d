/*
 * Creates the main window's shared controls and gives them their texts. WindowControls::Build
 * installs a ClientArea as the central widget in the variant's colour and lets the variant create
 * its chrome. It then puts the strips, the body editor, the option fields, captions and
 * separators, the status labels, the in-window frames and two timers on the hosts the variant
 * names. Most of these start at placeholder positions that the bar and variant layouts replace
 * later. ApplyTexts and ApplyAccessibleTexts fill captions, button texts, tool tips, buddies and
 * accessible names from a MessageTable, and FrameWidget maps a Frame value to its widget.
 */
#include "ui/window_controls.h"
#include "core/message_entries.h"

#include "core/message_table.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/picture_controls.h"
#include "ui/pictures.h"
#include "ui/twips.h"
#include "ui/window_variant.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace kovra {

namespace {

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // Captions and status labels draw their text in the WindowText colour, so that role is set
    // here.
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

template <typename W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers moves with no button held, so hover clearing works.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    // Moves that a child (a label, a field) did not handle are passed on to the window; only
    // the bare background counts as the window's own.
    if (!childAt(event->position().toPoint()))
        Q_EMIT pointerMoved();
    // The move is accepted so it stops here instead of going on to the parent.
    event->accept();
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The signal is sent after the base handling, so listeners see the new size.
    Q_EMIT resized();
}

void SetFieldText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    // The cursor is reset only when the field lacks focus. An unfocused field then shows the start
    // of a long text, while a field being edited keeps the user's position.
    if (!field->hasFocus())
        field->setCursorPosition(0);
}

void WindowControls::Build(frmMain& window, WindowVariant& variant)
{
    clientArea = Named(new ClientArea(&window), QStringLiteral("clientArea"));
    QPalette palette = clientArea->palette();
    palette.setColor(QPalette::Window, variant.WindowColor());
    clientArea->setPalette(palette);
    window.setCentralWidget(clientArea);

    // The chrome comes first, so the hosts asked for below can be widgets it made.
    variant.CreateChrome(window);

    QWidget* strips = variant.StripParent(window);
    firBar = Named(new PictureBox(strips), QStringLiteral("firBar"));
    fraBar = Named(new PictureBox(strips), QStringLiteral("fraBar"));
    // These are placeholder geometries; the variants' layout code resizes and moves both strips.
    Twips::Place(firBar, 0, 0, 1815, 495);
    Twips::Place(fraBar, 0, 480, 15375, 495);

    txtBody = Named(new QPlainTextEdit(clientArea), QStringLiteral("txtBody"));
    txtBody->setFont(DesignFont(QStringLiteral("Tahoma"), 10));
    txtBody->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    QWidget* options = variant.OptionBarHost(window);
    const QColor chromeText = variant.ChromeTextColor();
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
    // titleDefault records what the title shows until the user edits it. ApplyTexts compares
    // against it.
    titleDefault = QStringLiteral("HTML Title"); // the design text, until a language speaks
    txtTitle = field("txtTitle", 1620, left, titleDefault, calibri);
    txtFG = field("txtFG", 1000, left, QString(), calibri);
    txtPageW = field("txtPageW", 400, right, QStringLiteral("80%"), tahoma);
    txtLines = field("txtLines", 400, right, QStringLiteral("40"), tahoma);
    txtFont = field("txtFont", 400, right, QStringLiteral("12"), tahoma);
    txtBot = field("txtBot", 1525, left, QString(), tahoma);
    txtFG->setAutoFillBackground(true);
    // The sample word may reach into the field's inner margin, so it shows whole in every
    // language.
    txtFG->setTextMargins(-1, 0, -1, 0);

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

    // One divider pixmap is made and shared by all five separators.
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
    // sep3 and sep8 start hidden.
    sep3->hide();
    sep8->hide();

    QWidget* status = variant.StatusHost(window);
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
        // A status separator is an empty label whose box frame is drawn in its WindowText colour.
        sep->setFrameShape(QFrame::Box);
        QPalette sepPalette = sep->palette();
        sepPalette.setColor(QPalette::WindowText, QColor(160, 180, 215));
        sep->setPalette(sepPalette);
        Twips::Place(sep, 0, 0, 60, 240);
        StaSep[static_cast<size_t>(i)] = sep;
    }

    frames.Build(clientArea, variant.Number() == 3 ? 1215 : 1300);

    // The timers are children of the window, so Qt deletes them with it.
    Timer1 = Named(new QTimer(&window), QStringLiteral("Timer1"));
    Timer3 = Named(new QTimer(&window), QStringLiteral("Timer3"));
}

void WindowControls::ApplyTexts(const MessageTable& m)
{
    // The title is replaced only while it still shows the previous language's default. An
    // untouched "HTML Title" becomes the new language's title, but a title the user typed stays.
    // The default is then updated so the next switch compares correctly.
    if (txtTitle->text() == titleDefault)
        SetFieldText(txtTitle, m.at(Msg::HtmlTitle));
    titleDefault = m.at(Msg::HtmlTitle);
    // The sample text is always replaced, whatever the field holds.
    SetFieldText(txtFG, m.at(Msg::Sample));

    lbAli->setText(m.at(Msg::Align));
    lbLines->setText(m.at(Msg::LinesPerPage));
    lbSize->setText(m.at(Msg::FontSize));
    lbBot->setText(m.at(Msg::BottomText));
    lbPageW->setText(m.at(Msg::PageWidth));

    lbAli->setToolTip(m.at(Msg::TipAlignment));
    lbLines->setToolTip(m.at(Msg::TipLinesPerPage));
    lbSize->setToolTip(m.at(Msg::TipFontSize));
    lbBot->setToolTip(m.at(Msg::TipBottomText));
    lbPageW->setToolTip(m.at(Msg::TipPageWidth));

    // The same OK and Cancel entries serve every frame's buttons.
    frames.infoCmdOK->setText(m.at(Msg::Ok));
    frames.checkCMDPublish->setText(m.at(CheckUiEntry::PublishAnyway));
    frames.checkCMDFix->setText(m.at(CheckUiEntry::FixWhatCanBe));
    frames.checkCMDCancel->setText(m.at(CheckUiEntry::Cancel));
    frames.infoCMDConnect->setText(m.at(Msg::FtpUpload));
    frames.infoCMDView->setText(m.at(Msg::OpenUploadFolder));
    frames.tableCMDok->setText(m.at(Msg::Ok));
    frames.msgcmdok->setText(m.at(Msg::Ok));
    frames.input2CMDok->setText(m.at(Msg::Ok));
    frames.inputCMDok->setText(m.at(Msg::Ok));
    frames.cmdCancel->setText(m.at(Msg::Cancel));
    frames.cmdCancel2->setText(m.at(Msg::Cancel));

    frames.lbCols->setText(m.at(Msg::Columns));
    frames.lbRow->setText(m.at(Msg::Rows));
    frames.lbAlign->setText(m.at(Msg::Align));
    frames.lbBorder->setText(m.at(Msg::Border));
    frames.lbTableW->setText(m.at(Msg::Width));

    // Accessible names come last and reuse the entries just set.
    ApplyAccessibleTexts(m);
}

void WindowControls::ApplyAccessibleTexts(const MessageTable& m)
{
    // Each field is named by the caption beside it (or, without one, by what it holds) and
    // described by its caption's tool tip, so a screen reader announces what the eye reads.
    struct Naming
    {
        QWidget* control;
        int nameEntry;
        int descriptionEntry; // -1: none
    };
    // Each row gives a control its name entry and, where present, a description entry.
    const Naming namings[] = {
        {txtBody, AccessibleEntry::Document, -1},
        {txtTitle, Msg::HtmlTitle, -1},
        {txtFG, Msg::Sample, -1},
        {cboAlignment, Msg::Align, Msg::TipAlignment},
        {txtPageW, Msg::PageWidth, Msg::TipPageWidth},
        {txtLines, Msg::LinesPerPage, Msg::TipLinesPerPage},
        {txtFont, Msg::FontSize, Msg::TipFontSize},
        {txtBot, Msg::BottomText, Msg::TipBottomText},
        {frames.cbTable, Msg::Align, -1},
        {frames.txtTabW, Msg::Width, -1},
        {frames.txtBorder, Msg::Border, -1},
        {frames.txtRows, Msg::Rows, -1},
        {frames.txtCols, Msg::Columns, -1},
        {frames.checkList, CheckUiEntry::Caption, -1},
        {frames.Text, Msg::MailAddress, -1},
        {frames.Text2, Msg::WebAddress, -1},
    };
    // The captions are the fields' labels too: a combo box on Linux is announced by the label
    // it is labelled by, its name being its current item.
    const std::pair<QLabel*, QWidget*> captions[] = {
        {lbAli, cboAlignment},
        {lbPageW, txtPageW},
        {lbLines, txtLines},
        {lbSize, txtFont},
        {lbBot, txtBot},
        {frames.lbAlign, frames.cbTable},
        {frames.lbTableW, frames.txtTabW},
        {frames.lbBorder, frames.txtBorder},
        {frames.lbRow, frames.txtRows},
        {frames.lbCols, frames.txtCols},
    };
    // setBuddy also makes the caption's mnemonic move focus to its field.
    for (const auto& [caption, field] : captions)
        caption->setBuddy(field);
    for (const Naming& naming : namings) {
        naming.control->setAccessibleName(m.at(naming.nameEntry));
        // A -1 entry sets an empty description, clearing any earlier one.
        naming.control->setAccessibleDescription(
            naming.descriptionEntry >= 0 ? m.at(naming.descriptionEntry) : QString());
    }
}

InWindowFrame* WindowControls::FrameWidget(Frame frame) const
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
    case Frame::Check:
        return frames.frameCheck;
    }
    // Reached only for a value outside the listed Frame cases.
    return nullptr;
}

} // namespace kovra
