/*
 * Lays out the KovraPage_2 window, where five decorative pictures frame a white client area: a
 * corner piece and a banner across the top, a strip down the left, and two pieces along the
 * bottom. CreateChrome makes the pieces and gives them rough positions. BeforeSettings anchors the
 * bottom pieces to the inner height and sends every piece to the back, and PlaceBarsAtLoad and
 * PlaceStatusFields set up the bars and status labels. Resize then recomputes all of it from the
 * inner width and height in twips. Pointer moves over the corner piece, the banner or the bare
 * background clear the lit frames of both bars.
 */
#include "ui/variant_kovrapage2.h"

#include "core/ids.h"
#include "ui/main_window.h"
#include "ui/picture_controls.h"
#include "ui/pictures.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>

namespace kovra {

namespace {

// Design sizes of the controls the layout moves, in twips.
constexpr double FrameInputWidth = 4535;
constexpr double FrameMessageWidth = 4535, FrameMessageHeight = 835;
constexpr double FrameInfoWidth = 6570, FrameInfoHeight = 1920;
constexpr double FrameTableWidth = 4535, FrameTableHeight = 1080;
constexpr double FrameInputHeight = 735;
constexpr double StatusHeight = 330;
constexpr double StatusSepWidth = 60, StatusSepHeight = 240;
constexpr double DateWidth = 1100, CounterWidth = 4000;
// FraBarTop equals FirBarHeight, so fraBar starts exactly where firBar ends.
constexpr double FirBarHeight = 450, FraBarTop = 450, FraBarHeight = 500;

} // namespace

void KovraPage2Variant::CreateChrome(frmMain& window)
{
    // piece counts from 1 because PaintDecorativePiece takes the piece number; the array slot is
    // piece - 1.
    for (int piece = 1; piece <= 5; ++piece) {
        auto* image = new PictureBox(window.clientArea());
        image->setObjectName(QStringLiteral("Image%1").arg(piece));
        // piece is captured by value, so each painter keeps drawing its own piece after the loop
        // has moved on.
        image->SetPainter([piece](QPainter& painter, const QRect& rect) {
            Pictures::PaintDecorativePiece(painter, piece, rect);
        });
        images[static_cast<size_t>(piece - 1)] = image;
    }
    Twips::Place(images[0], 0, 0, Image1Width, Image1Height);
    Twips::Place(images[1], Image1Width, 0, 10605, 1155);
    Twips::Place(images[2], 0, Image1Height, Image3Width, 6765);
    // The fourth piece starts at the origin. BeforeSettings and Resize later move it to the bottom
    // edge.
    Twips::Place(images[3], 0, 0, Image4Width, Image4Height);
    Twips::Place(images[4], Image4Width, 0, 13785, Image5Height);
    // Pointing at the corner piece or the banner clears every hover frame.
    for (int i = 0; i < 2; ++i)
        QObject::connect(images[static_cast<size_t>(i)], &PictureBox::pointerMoved,
                         images[static_cast<size_t>(i)], [&window] {
                             window.bars().GO_ResetBack1();
                             window.bars().GO_ResetBack2();
                         });
}

void KovraPage2Variant::BeforeSettings(frmMain& window)
{
    const double innerHeight = window.InnerHeightTwips();
    // Only the anchored edges change here: images[1] and images[4] keep their current widths and
    // images[2] keeps its height.
    Twips::Place(images[0], 0, 0, Image1Width, Image1Height);
    Twips::Place(images[1], Image1Width, 0, Twips::Width(images[1]), Image2Height);
    Twips::Place(images[2], 0, Image1Height, Image3Width, Twips::Height(images[2]));
    // The bottom pieces hang from the inner height. With innerHeight 8000, the fourth piece's top
    // is 8000 - 435 = 7565 and the fifth's is 8000 - 330 = 7670.
    Twips::Place(images[3], 0, innerHeight - Image4Height, Image4Width, Image4Height);
    Twips::Place(images[4], Image4Width, innerHeight - Image5Height, Twips::Width(images[4]),
                 Image5Height);
    // lower() puts each picture beneath all its siblings, so the bars and the body drawn over them
    // stay visible.
    for (PictureBox* image : images)
        image->lower();
    // The body starts 50 twips inside the left strip and 140 twips above the banner's bottom, at
    // (355, 970), so its edges overlap the frame pictures.
    Twips::Move(window.txtBody(), Image3Width - 50, Image2Height - 140);
}

void KovraPage2Variant::PlaceBarsAtLoad(frmMain& window)
{
    // Keeps each bar's current width and sets only its height. Resize supplies the widths later.
    Twips::Place(window.firBar(), 0, 0, Twips::Width(window.firBar()), FirBarHeight);
    Twips::Place(window.fraBar(), 0, FraBarTop, Twips::Width(window.fraBar()), FraBarHeight);
    window.firBar()->SetBorder(true);
    Twips::Move(window.StaLab()[0], 400, Twips::Top(window.StaLab()[0]));
    const double inputTop = 350 + FraBarHeight + 40;
    for (Frame input : {Frame::Input, Frame::Input2}) {
        QWidget* frame = window.FrameWidget(input);
        Twips::Move(frame, Twips::Left(frame), inputTop);
    }
}

void KovraPage2Variant::AfterSetOptionBar(frmMain& window)
{
    // Raises the first button of each bar above its siblings.
    window.bars().ToolButton(0)->raise();
    window.bars().OptionButton(0)->raise();
}

void KovraPage2Variant::PlaceStatusFields(frmMain& window)
{
    // Changes only the width; the label keeps its position and height.
    auto resize = [](QWidget* widget, double width) {
        Twips::Place(widget, Twips::Left(widget), Twips::Top(widget), width, Twips::Height(widget));
    };
    resize(window.StaLab()[2], DateWidth);
    resize(window.StaLab()[1], CounterWidth);
    for (QLabel* label : window.StaLab())
        label->setFrameShape(QFrame::NoFrame);
}

// The banner and the bottom-right piece stretch to the right edge, and the left strip fills the
// height between the corner and the bottom-left piece. With w = 12000 and h = 8000, the banner is
// 11460 wide and the strip is 8000 - 1155 - 435 = 6410 high.
void KovraPage2Variant::Resize(frmMain& window, double w, double h)
{
    Twips::Place(images[1], Image1Width, 0, w - Image1Width, Image2Height);
    Twips::Place(images[2], 0, Image1Height, Image3Width, h - Image1Height - Image4Height);
    Twips::Place(images[3], 0, h - Image4Height, Image4Width, Image4Height);
    Twips::Place(images[4], Image4Width, h - Image5Height, w - Image4Width, Image5Height);

    const double bodyLeft = Image3Width - 50, bodyTop = Image2Height - 140;
    // The body reaches the right edge, because its width is w - 405 + 50 from a left of 355. It
    // ends 200 twips below the space the top and bottom pictures leave.
    Twips::Place(window.txtBody(), bodyLeft, bodyTop, w - Image3Width + 50,
                 h - Image1Height - Image5Height + 200);

    Twips::Place(window.fraBar(), 0, FraBarTop, w, FraBarHeight);
    // firBar is 50 twips wider than the window, so its right border falls outside the visible
    // area.
    Twips::Place(window.firBar(), 0, 0, w + 50, FirBarHeight);

    // Both input frames share one spot, flush right with a 10-twip margin. They keep the top
    // PlaceBarsAtLoad gave them.
    const double inputLeft = w - FrameInputWidth - 10;
    for (Frame input : {Frame::Input, Frame::Input2}) {
        QWidget* frame = window.FrameWidget(input);
        Twips::Place(frame, inputLeft, Twips::Top(frame), FrameInputWidth, FrameInputHeight);
    }
    // The message and info frames are centred. The table frame takes the message frame's top-left
    // corner instead, so it is not centred: it is 245 twips taller.
    const double messageTop = h / 2 - FrameMessageHeight / 2;
    const double messageLeft = w / 2 - FrameMessageWidth / 2;
    Twips::Place(window.FrameWidget(Frame::Message), messageLeft, messageTop, FrameMessageWidth,
                 FrameMessageHeight);
    Twips::Place(window.FrameWidget(Frame::Info), w / 2 - FrameInfoWidth / 2,
                 h / 2 - FrameInfoHeight / 2, FrameInfoWidth, FrameInfoHeight);
    Twips::Place(window.FrameWidget(Frame::Table), messageLeft, messageTop, FrameTableWidth,
                 FrameTableHeight);

    // The status row is laid out from right to left. With w = 12000, the date is at 10970,
    // separator 1 at 10890, the counter at 6890 and separator 0 at 6780. The message label gets
    // 12000 - 5220 - 500 = 6280. statusTop is h - 220, so each label runs 110 twips past the inner
    // edge.
    const double statusTop = h - StatusHeight + 110;
    const double sepTop = h - StatusSepHeight - 10;
    const double dateLeft = w - DateWidth + 70;
    const double sep1Left = dateLeft - StatusSepWidth - 20;
    const double counterLeft = sep1Left - CounterWidth - 50;
    const double sep0Left = counterLeft - StatusSepWidth - 50;
    const double messageWidth =
        w - (CounterWidth + DateWidth + StatusSepWidth + StatusSepWidth) - 500;
    const auto status = window.StaLab();
    const auto separators = window.StaSep();
    // Below an inner width of 5720 the message width would be negative, so it is held at 0.
    Twips::Place(status[0], Twips::Left(status[0]), statusTop, std::max(0.0, messageWidth),
                 StatusHeight);
    Twips::Place(status[1], counterLeft, statusTop, CounterWidth, StatusHeight);
    Twips::Place(status[2], dateLeft, statusTop, DateWidth, StatusHeight);
    Twips::Place(separators[0], sep0Left, sepTop, StatusSepWidth, StatusSepHeight);
    Twips::Place(separators[1], sep1Left, sepTop, StatusSepWidth, StatusSepHeight);
}

// Moves over the bare background clear every lit frame of both bars.
void KovraPage2Variant::WindowBackgroundPointerMoved(frmMain& window)
{
    window.bars().GO_ResetBack1();
    window.bars().GO_ResetBack2();
}

} // namespace kovra
