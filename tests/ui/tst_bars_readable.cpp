// The bars stay readable: at the window's lowest height the status texts keep below the option
// bar, and the text-colour picture shows on the dark bar as on the light ones.

#include "ui/support/scripted_window.h"
#include "ui/variant_kovrapage1.h"
#include "ui/variant_kovrapage3.h"

using namespace kovra;
using namespace kovra::test;

// Each test builds its own folder, state and window locally, so nothing carries over between data
// rows.
class TestBarsReadable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Pictures::EnsureIconTheme(); }

    // Each row gives a program number. The test maps 1 and 3 to their variants, and any other
    // number to KovraPage_2.
    void lowestWindowKeepsStatusBelowBars_data()
    {
        QTest::addColumn<int>("program");
        QTest::newRow("KovraPage_1") << 1;
        QTest::newRow("KovraPage_2") << 2;
        QTest::newRow("KovraPage_3") << 3;
    }

    void lowestWindowKeepsStatusBelowBars()
    {
        QFETCH(int, program);
        ProgramFolder folder;
        SharedState state;
        std::unique_ptr<WindowVariant> variant;
        if (program == 1)
            variant = std::make_unique<KovraPage1Variant>();
        else if (program == 3)
            variant = std::make_unique<KovraPage3Variant>();
        else
            variant = std::make_unique<KovraPage2Variant>();
        auto window = StartWindow(state, std::move(variant));
        QVERIFY(window);
        // Asks for a height of 1 pixel. processEvents delivers the resize, and LayOutNow then
        // places the controls at that height before they are measured.
        window->resize(window->width(), 1);
        QCoreApplication::processEvents();
        window->LayOutNow();

        // Maps each widget's origin into window coordinates, so controls that sit inside different
        // bars can be compared on one axis.
        const auto place = [&](const QWidget* widget) {
            return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        };
        // barsBottom ends as the lowest pixel row of the three fields and of every option button.
        // Each status label must start strictly below it, which means no overlap.
        int barsBottom = 0;
        for (const QWidget* field : std::initializer_list<const QWidget*>{
                 window->ui.txtTitle, window->ui.cboAlignment, window->ui.txtBot})
            barsBottom = std::max(barsBottom, place(field).bottom());
        for (int j = 0; j < frmMain::OptionSlotCount; ++j)
            barsBottom = std::max(barsBottom, place(window->bars().OptionButton(j)).bottom());
        for (const QLabel* status : window->ui.StaLab)
            QVERIFY2(place(status).top() > barsBottom,
                     qPrintable(QStringLiteral("%1 at %2, bars end at %3")
                                    .arg(status->objectName())
                                    .arg(place(status).top())
                                    .arg(barsBottom)));
        // The editor must still keep some height after the bars and the status texts are placed.
        QVERIFY(place(window->ui.txtBody).height() > 0);
    }

    // The darkest bar is KovraPage_2's; a good part of the picture must stand out from it.
    void textColourPictureShowsOnDarkBar()
    {
        // ARGB32 makes pixelColor report each pixel's real alpha, which the loop below relies on.
        const QImage picture = Pictures::ImageList1(frmMain::ToolSlotCount + 1, 20)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        int seen = 0, standingOut = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Pixels under half opacity count as background and are skipped.
                if (pixel.alpha() < 128)
                    continue;
                ++seen;
                if (pixel.lightness() > 160)
                    ++standingOut;
            }
        // More than half the pixels must be opaque. For a 20×20 picture that means over 200 of its
        // 400 pixels.
        QVERIFY(seen > picture.width() * picture.height() / 2);
        // More than a third of the opaque pixels must have a lightness above 160. For example,
        // with 300 seen at least 101 must stand out. The failure message shows the count.
        QVERIFY2(standingOut * 3 > seen, qPrintable(QString::number(standingOut)));
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestBarsReadable)
#include "tst_bars_readable.moc"
