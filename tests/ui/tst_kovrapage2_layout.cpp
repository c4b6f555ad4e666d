// KovraPage_2's window layout: twips conversion, the resize rules for a table of sizes, the
// two bars (row order, hidden slots, separators, pictures) and the hover frames.

#include "commands/command_registry.h"
#include "ui/picture_controls.h"
#include "ui/support/scripted_window.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

using namespace kovra;
using namespace kovra::test;

namespace {

// Converts to ARGB32 first so that qAlpha reads a real alpha channel whatever format the picture
// came in. The scan stops at the first pixel that is not fully transparent, so a null or fully
// transparent pixmap gives false.
bool HasVisiblePixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Compares a widget's place with the twips a rule gives, within a pixel of rounding.
void CompareTwips(const QWidget* widget, double left, double top, double width, double height)
{
    // The expected rectangle goes through the same twips conversion as the code under test. Each
    // of the four values may then differ by at most one pixel, which absorbs rounding between
    // twips and whole pixels.
    const QRect expected = Twips::ToPixels(left, top, width, height);
    const QRect actual = widget->geometry();
    QVERIFY2(qAbs(actual.x() - expected.x()) <= 1 && qAbs(actual.y() - expected.y()) <= 1 &&
                 qAbs(actual.width() - expected.width()) <= 1 &&
                 qAbs(actual.height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("%1: %2,%3 %4x%5, expected %6,%7 %8x%9")
                            .arg(widget->objectName())
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(actual.width())
                            .arg(actual.height())
                            .arg(expected.x())
                            .arg(expected.y())
                            .arg(expected.width())
                            .arg(expected.height())));
}

// The pointer moving over a point of a widget: the event goes to whatever lies on top there,
// as the window system would deliver it.
void PointerMove(QWidget* widget, const QPoint& pos)
{
    QWidget* top = widget->window();
    const QPoint inWindow = widget->mapTo(top, pos);
    // childAt returns the topmost child under the point, so a frame lying behind a button never
    // gets the event there. A point on no child falls back to the window itself.
    QWidget* target = top->childAt(inWindow);
    if (!target)
        target = top;
    const QPoint local = target->mapFrom(top, inWindow);
    // Both buttons are Qt::NoButton, so this is a plain hover move with nothing pressed, as the
    // hover-frame code would see it.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

// Each test gets a fresh program folder, shared state and running window from init, and loses them
// in cleanup.
class TestKovraPage2Layout : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Handed by reference to StartKovraPage2, so it is created before the window and released
    // after it.
    std::unique_ptr<SharedState> m_state;
    std::unique_ptr<ScriptedWindow> m_window;

    // Looks a control up by object name in the running window. The result is used without a null
    // check.
    QWidget* W(const QString& name) const { return m_window->Find(name); }

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    void init()
    {
        // The program folder is made before the window starts. The start-up tests show the window
        // reading its settings and language files from this folder.
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<SharedState>();
        m_window = StartKovraPage2(*m_state);
        QVERIFY(m_window);
        // Geometry is only settled once the window is exposed. Without this wait, the layout
        // checks could read positions from before the first resize.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Released in the reverse order of init, so the window goes before the state it was
        // started with.
        m_window.reset();
        m_state.reset();
        m_folder.reset();
    }

    void twipsConversion()
    {
        // Every expected number below assumes 15 twips per pixel (1440 twips per inch over 96
        // pixels per inch). Any other DPI would fail them for no fault of the layout.
        if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 96)
            QSKIP("the screen is not at 96 logical DPI");
        QCOMPARE(Twips::PerPixel(), 15.0);
        QCOMPARE(Twips::ToPixels(1440), 96);
        QCOMPARE(Twips::FromPixels(96), 1440.0);
        // 1440 twips divided by 7.5 twips per pixel gives 192 pixels.
        Twips::SetPerPixelOverride(7.5); // 192 DPI
        QCOMPARE(Twips::ToPixels(1440), 192);
        // An override of 0 returns to the screen-derived scale. Place below then divides by 15
        // again.
        Twips::SetPerPixelOverride(0);
        QLabel label;
        // 150/15 = 10 and 300/15 = 20 for the position. The negative width comes out as 0 rather
        // than a negative size, and 45/15 = 3 for the height.
        Twips::Place(&label, 150, 300, -450, 45);
        QCOMPARE(label.geometry(), QRect(10, 20, 0, 3));
    }

    void resizeRules_data()
    {
        // The rows go from the default size through shapes narrower and lower than the window
        // allows, down to 10 x 10.
        QTest::addColumn<QSize>("requested"); // inner size in pixels
        QTest::newRow("default") << QSize(967, 600);
        QTest::newRow("wide and tall") << QSize(1400, 900);
        QTest::newRow("too narrow") << QSize(500, 600);
        QTest::newRow("very low") << QSize(1100, 40);
        QTest::newRow("tiny") << QSize(10, 10);
    }
    void resizeRules()
    {
        QFETCH(QSize, requested);
        m_window->resize(requested);
        // Lets the resize and the layout it triggers run before any geometry is read.
        QCoreApplication::processEvents();
        // The outer width never stays below 14300 twips; the height not below the room for the
        // bars, two lines of text and the status line.
        QVERIFY(m_window->OuterPlaceTwips().width >= frmMain::MinimumOuterWidth);
        // A requested height below the window's minimum is raised to that minimum. For the tiny
        // and very low rows, the height equals minimumSizeHint, not the request.
        QCOMPARE(m_window->height(),
                 std::max(requested.height(), m_window->minimumSizeHint().height()));
        QVERIFY(m_window->minimumSizeHint().height() > 100);

        // All expected places below are formulas in the inner width and height. They are checked
        // the same way for every row, including the clamped ones.
        const double w = m_window->InnerWidthTwips(), h = m_window->InnerHeightTwips();
        CompareTwips(W(QStringLiteral("Image2")), 540, 0, w - 540, 1110);
        // The height between the top at 1155 and the corner piece of 435 is clamped at 0. This
        // keeps it from going negative in a window lower than 1590 twips.
        CompareTwips(W(QStringLiteral("Image3")), 0, 1155, 405, std::max(0.0, h - 1155 - 435));
        CompareTwips(W(QStringLiteral("Image4")), 0, h - 435, 405, 435);
        CompareTwips(W(QStringLiteral("Image5")), 405, h - 330, w - 405, 330);
        CompareTwips(m_window->ui.txtBody, 355, 970, w - 355, std::max(0.0, h - 1285));
        CompareTwips(m_window->ui.fraBar, 0, 450, w, 500);
        // The first bar is 50 twips wider than the inner area, so it runs past the right edge.
        CompareTwips(m_window->ui.firBar, 0, 0, w + 50, 450);
        CompareTwips(m_window->ui.frames.frameInput, w - 4545, 890, 4535, 735);
        CompareTwips(m_window->ui.frames.frameInput2, w - 4545, 890, 4535, 735);
        CompareTwips(m_window->ui.frames.frameMessage, w / 2 - 4535 / 2.0, h / 2 - 835 / 2.0, 4535,
                     835);
        CompareTwips(m_window->ui.frames.frameInfo, w / 2 - 6570 / 2.0, h / 2 - 1920 / 2.0, 6570,
                     1920);
        // The table frame is centred as if it were 835 twips high, like the message frame, but is
        // 1080 twips high. Its top therefore matches the message frame's top.
        CompareTwips(m_window->ui.frames.frameTable, w / 2 - 4535 / 2.0, h / 2 - 835 / 2.0, 4535,
                     1080);
        // The status line is laid out right to left from the date. For example, with an inner
        // width of 14000 the date starts at 12970, the first separator at 12890 and the counter at
        // 8840.
        const double dateLeft = w - 1100 + 70;
        const double sep1Left = dateLeft - 60 - 20;
        const double counterLeft = sep1Left - 4000 - 50;
        CompareTwips(m_window->ui.StaLab[2], dateLeft, h - 220, 1100, 330);
        CompareTwips(m_window->ui.StaSep[1], sep1Left, h - 250, 60, 240);
        CompareTwips(m_window->ui.StaLab[1], counterLeft, h - 220, 4000, 330);
        CompareTwips(m_window->ui.StaSep[0], counterLeft - 60 - 50, h - 250, 60, 240);
        CompareTwips(m_window->ui.StaLab[0], 400, h - 220, w - 5220 - 500, 330);
        // Clamping is checked on every child widget: no size may go negative in any row.
        for (QWidget* widget : m_window->findChildren<QWidget*>())
            QVERIFY(widget->width() >= 0 && widget->height() >= 0);
    }

    void minimiseAndMaximise()
    {
        const QRect body = m_window->ui.txtBody->geometry();
        // The body's geometry must come back unchanged after minimising and restoring. A relayout
        // on the minimised size must not leak into the restored window.
        m_window->showMinimized();
        QCoreApplication::processEvents();
        m_window->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(m_window->ui.txtBody->geometry(), body);

        m_window->showMaximized();
        // QTRY_VERIFY waits because the window system may maximise later than the call returns.
        QTRY_VERIFY(m_window->isMaximized());
        QCoreApplication::processEvents();
        const double w = m_window->InnerWidthTwips();
        CompareTwips(m_window->ui.txtBody, 355, 970, w - 355, m_window->InnerHeightTwips() - 1285);
        // The date's left edge is w - 1100 + 70, that is w - 1030, taken at the maximised width.
        QCOMPARE(m_window->ui.StaLab[2]->x(), Twips::ToPixels(w - 1030));
    }

    void toolBarRow()
    {
        // Left to right in this order, all at the same top.
        const int row[] = {0,  1,  2,  27, 5,  6,  24, 12, 7,  19, 8,  9,  10, 11, 25,
                           26, 20, 21, 22, 23, 13, 14, 15, 17, 32, 16, 28, 31, 29, 18};
        int previous = -1;
        for (int slot : row) {
            QWidget* button = W(QStringLiteral("cmdImg_%1").arg(slot));
            QVERIFY(button->isVisible());
            QVERIFY2(button->x() > previous, qPrintable(button->objectName()));
            QCOMPARE(button->y(), Twips::ToPixels(100));
            previous = button->x();
        }
        QCOMPARE(W(QStringLiteral("cmdImg_0"))->x(), Twips::ToPixels(80));
        // At 15 twips per pixel, 24 pixels are 360 twips. Adding 150 gives 510 twips, so one step
        // is 34 pixels.
        const int step = Twips::ToPixels(std::round(Twips::FromPixels(24) + 150));
        QCOMPARE(W(QStringLiteral("cmdImg_1"))->x() - W(QStringLiteral("cmdImg_0"))->x(), step);
        // The last button lies inside the narrowest window.
        QVERIFY(W(QStringLiteral("cmdImg_18"))->geometry().right() <
                Twips::ToPixels(frmMain::MinimumOuterWidth));

        for (int slot = 0; slot < frmMain::ToolSlotCount; ++slot) {
            auto* button = m_window->Find<ImageButton>(QStringLiteral("cmdImg_%1").arg(slot));
            auto* frame = m_window->Find<HoverFrame>(QStringLiteral("frmImg_%1").arg(slot));
            // Separators keep a visible button but get no frame, and slot 0 has no frame either.
            // Only the three hidden slots lose both.
            const bool hidden = slot == 3 || slot == 4 || slot == 30;
            const bool separator = slot == 6 || slot == 13 || slot == 16 || slot == 19;
            QCOMPARE(button->isVisible(), !hidden);
            QCOMPARE(frame->isVisible(), !hidden && !separator && slot != 0);
            // Even hidden buttons must have a picture loaded.
            QVERIFY2(HasVisiblePixels(button->Picture()), qPrintable(button->objectName()));
            // The frame reaches 45 twips beyond its button on every side and lies behind it.
            QCOMPARE(frame->geometry(), button->geometry().adjusted(-3, -3, 3, 3));
            if (!hidden)
                QCOMPARE(m_window->ui.clientArea->childAt(button->geometry().center()), button);
        }
    }

    void optionBarRow()
    {
        const QStringList row = {"txtTitle",  "sep1",      "cmdImg2_0", "txtFG",    "cmdImg2_1",
                                 "cmdImg2_2", "cmdImg2_5", "sep5",      "lbAli",    "cboAlignment",
                                 "lbPageW",   "txtPageW",  "lbLines",   "txtLines", "lbSize",
                                 "txtFont",   "sep7",      "lbBot",     "txtBot",   "cmdImg2_3",
                                 "cmdImg2_4"};
        int previous = -1;
        for (const QString& name : row) {
            QWidget* control = W(name);
            QVERIFY2(control && control->isVisible(), qPrintable(name));
            QVERIFY2(control->x() > previous, qPrintable(name));
            previous = control->x();
        }
        QVERIFY(W(QStringLiteral("cmdImg2_4"))->geometry().right() <
                Twips::ToPixels(frmMain::MinimumOuterWidth));
        // sep3 and sep8 exist but are hidden. They are left out of the row above, which lists only
        // visible controls.
        QVERIFY(!W(QStringLiteral("sep3"))->isVisible());
        QVERIFY(!W(QStringLiteral("sep8"))->isVisible());
        CompareTwips(m_window->ui.txtTitle, 50, 530, 1400, 285);
        // The option buttons do not share one top (570 and 550 twips), while every frame starts at
        // 505. The frames line up across the bar even where their buttons do not.
        QCOMPARE(W(QStringLiteral("cmdImg2_0"))->y(), Twips::ToPixels(570));
        QCOMPARE(W(QStringLiteral("cmdImg2_2"))->y(), Twips::ToPixels(550));
        QCOMPARE(m_window->ui.lbAli->y(), Twips::ToPixels(570));
        QCOMPARE(m_window->ui.lbBot->y(), Twips::ToPixels(570));
        QCOMPARE(m_window->ui.cboAlignment->y(), Twips::ToPixels(530));
        for (int j = 0; j < frmMain::OptionSlotCount; ++j) {
            auto* button = m_window->Find<ImageButton>(QStringLiteral("cmdImg2_%1").arg(j));
            auto* frame = m_window->Find<HoverFrame>(QStringLiteral("frmImg2_%1").arg(j));
            QVERIFY(HasVisiblePixels(button->Picture()));
            QCOMPARE(frame->x(), button->x() - 3);
            QCOMPARE(frame->y(), Twips::ToPixels(505));
            QCOMPARE(m_window->ui.clientArea->childAt(button->geometry().center()), button);
        }
    }

    void picturesAndFlags()
    {
        // Both image lists are numbered from 1 up to and including their counts.
        for (int image = 1; image <= Pictures::ImageList1Count; ++image)
            QVERIFY2(HasVisiblePixels(Pictures::ImageList1(image, 24)),
                     qPrintable(QString::number(image)));
        for (int image = 1; image <= Pictures::ImageList2Count; ++image)
            QVERIFY(HasVisiblePixels(Pictures::ImageList2(image, 24)));
        // Image 44's key "pea" is also the answer for an unknown flag code. FlagImage of an
        // unknown code below gives 44, the same image.
        QCOMPARE(Pictures::ImageList1Key(44), QStringLiteral("pea"));
        QCOMPARE(Pictures::ImageList1Key(57), QStringLiteral("am"));
        QCOMPARE(Pictures::FlagKey(QStringLiteral("it")), QStringLiteral("it"));
        // A mixed-case name gives "ge", while "de" and an empty code both fall back to "pea".
        QCOMPARE(Pictures::FlagKey(QStringLiteral("GErman")), QStringLiteral("ge"));
        QCOMPARE(Pictures::FlagKey(QStringLiteral("de")), QStringLiteral("pea"));
        QCOMPARE(Pictures::FlagKey(QString()), QStringLiteral("pea"));
        QCOMPARE(Pictures::FlagImage(QStringLiteral("en")), 46);
        QCOMPARE(Pictures::FlagImage(QStringLiteral("xx")), 44);
        // Different languages, different flags.
        QVERIFY(Pictures::FlagPicture(QStringLiteral("fr"), 24, 16).toImage() !=
                Pictures::FlagPicture(QStringLiteral("it"), 24, 16).toImage());
    }

    void hoverFrames()
    {
        auto frame = [this](const QString& name) { return m_window->Find<HoverFrame>(name); };
        auto button = [this](const QString& name) { return m_window->Find<ImageButton>(name); };
        // The unlit picture is saved so the test can show the lit picture differs and that
        // clearing brings back this exact image.
        const QImage normal5 = button(QStringLiteral("cmdImg_5"))->Picture().toImage();

        // The rim of a frame lights it and swaps in the lit picture.
        PointerMove(frame(QStringLiteral("frmImg_5")), QPoint(1, 1));
        QVERIFY(frame(QStringLiteral("frmImg_5"))->IsLit());
        QVERIFY(button(QStringLiteral("cmdImg_5"))->Picture().toImage() != normal5);
        // The picture itself lights its frame; the other frame stays lit.
        PointerMove(button(QStringLiteral("cmdImg_8")), QPoint(5, 5));
        QVERIFY(frame(QStringLiteral("frmImg_8"))->IsLit());
        // Lighting a second frame does not clear the first. Only a clearing surface such as the
        // bar background turns frames off.
        QVERIFY(frame(QStringLiteral("frmImg_5"))->IsLit());
        // The bar background clears every frame and gives back the normal picture.
        PointerMove(m_window->ui.firBar, QPoint(m_window->ui.firBar->width() - 5, 2));
        QVERIFY(!frame(QStringLiteral("frmImg_5"))->IsLit());
        QVERIFY(!frame(QStringLiteral("frmImg_8"))->IsLit());
        QCOMPARE(button(QStringLiteral("cmdImg_5"))->Picture().toImage(), normal5);

        // A separator clears, and the first button never shows a lit frame.
        PointerMove(button(QStringLiteral("cmdImg_9")), QPoint(5, 5));
        // The point (12, 12) lies on the separator button. A frame lit just before must go out
        // when the pointer reaches it.
        PointerMove(button(QStringLiteral("cmdImg_6")), QPoint(12, 12));
        QVERIFY(!frame(QStringLiteral("frmImg_9"))->IsLit());
        PointerMove(button(QStringLiteral("cmdImg_0")), QPoint(5, 5));
        // The pointer over button 0 is not enough to show its frame, which stays hidden.
        QVERIFY(!frame(QStringLiteral("frmImg_0"))->isVisible());

        // Option bar: the rim lights, the picture alone does not, the strip clears.
        PointerMove(frame(QStringLiteral("frmImg2_2")), QPoint(1, 1));
        QVERIFY(frame(QStringLiteral("frmImg2_2"))->IsLit());
        PointerMove(button(QStringLiteral("cmdImg2_4")), QPoint(5, 5));
        // Unlike the tool bar, an option button's picture alone does not light its frame.
        QVERIFY(!frame(QStringLiteral("frmImg2_4"))->IsLit());
        // The tick runs by hand rather than by waiting for the one-second timer. The lit option
        // frame must survive it.
        m_window->variant().Timer1Tick(*m_window); // KovraPage_2 clears nothing on the timer
        QVERIFY(frame(QStringLiteral("frmImg2_2"))->IsLit());
        PointerMove(m_window->ui.fraBar, QPoint(m_window->ui.fraBar->width() - 5, 2));
        QVERIFY(!frame(QStringLiteral("frmImg2_2"))->IsLit());

        // The window background and the corner piece clear both bars. (Pictures, bars and
        // editor cover the whole background, so its event is raised directly.)
        for (const QString& clearer : {QStringLiteral("clientArea"), QStringLiteral("Image1")}) {
            PointerMove(frame(QStringLiteral("frmImg_12")), QPoint(1, 1));
            PointerMove(frame(QStringLiteral("frmImg2_1")), QPoint(1, 1));
            QVERIFY(frame(QStringLiteral("frmImg_12"))->IsLit());
            if (clearer == QLatin1String("clientArea")) {
                // No point of the client area is left uncovered, so a pointer move cannot reach
                // it. Its signal is emitted directly instead.
                Q_EMIT m_window->ui.clientArea->pointerMoved();
            } else {
                QWidget* corner = W(clearer);
                // The point sits near the corner piece's lower left. The childAt check first
                // confirms nothing else covers it, so the move really lands on Image1.
                const QPoint spot(3, corner->height() - 4);
                QCOMPARE(
                    m_window->ui.clientArea->childAt(corner->mapTo(m_window->ui.clientArea, spot)),
                    corner);
                PointerMove(corner, spot);
            }
            QVERIFY2(!frame(QStringLiteral("frmImg_12"))->IsLit(), qPrintable(clearer));
            QVERIFY2(!frame(QStringLiteral("frmImg2_1"))->IsLit(), qPrintable(clearer));
        }
    }
};

QTEST_MAIN(TestKovraPage2Layout)
#include "tst_kovrapage2_layout.moc"
