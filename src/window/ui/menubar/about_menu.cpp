/*
 * Adds a menu bar to the About box whose two items click the box's existing OK and help buttons.
 * It then moves everything already in the box down by the bar's height, narrows the box by
 * NarrowerBy twips and fixes its size. Finally it re-places the three buttons and the two
 * separator lines at twip positions, each offset by the bar's height.
 */
#include "ui/menubar/about_menu.h"

#include "ui/about_box.h"
#include "ui/twips.h"
#include "ui/window_keys.h"

#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace kovra {

namespace {

// This box is a little narrower than the other programs' boxes.
constexpr double NarrowerBy = 75;
constexpr double SeparatorTop = 2640;

} // namespace

void AddAboutMenu(frmAbout& about)
{
    // The bar is kept non-native so it is drawn inside the box.
    auto* bar = new QMenuBar(&about);
    bar->setObjectName(QStringLiteral("aboutMenuBar"));
    bar->setNativeMenuBar(false);
    // Alt with the menu's letter opens it, as in the main window's menu bar.
    QMenu* menu = bar->addMenu(
        WithMnemonics({QStringLiteral("About KovraPage and KovraSystems")}).constFirst());
    menu->setObjectName(QStringLiteral("mnuAboutTOP"));
    QAction* ok = menu->addAction(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("mnuOK"));
    QAction* help = menu->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // The items click the buttons, so a menu choice and a button press share one handler.
    QObject::connect(ok, &QAction::triggered, about.cmdOK, &QPushButton::click);
    QObject::connect(help, &QAction::triggered, about.cmdSysInfo, &QPushButton::click);

    // Everything already in the box moves below the menu bar.
    const int barHeight = bar->sizeHint().height();
    // The list is copied before moving. The new bar and any top-level children are left where they
    // are.
    const QObjectList children = about.children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != bar && !widget->isWindow())
            widget->move(widget->x(), widget->y() + barHeight);
    }
    // Both the width and the grown height are fixed together, so the box cannot be resized.
    const int width = about.width() - Twips::ToPixels(NarrowerBy);
    about.setFixedSize(width, about.height() + barHeight);
    bar->setGeometry(0, 0, width, barHeight);

    // Null widgets are skipped. The twip positions are measured from below the menu bar.
    auto place = [&](QWidget* widget, double left, double top) {
        if (widget)
            widget->move(Twips::ToPixels(left), Twips::ToPixels(top) + barHeight);
    };
    place(about.cmdOK, 4245, 2760);
    place(about.cmdSysInfo, 4260, 3120);
    place(about.cmdKeys, 240, 2760);
    auto* grey = about.findChild<QFrame*>(QStringLiteral("Line1_1"));
    auto* white = about.findChild<QFrame*>(QStringLiteral("Line1_0"));
    if (grey && white) {
        // The grey line's left offset is used as the margin on both sides. The white line sits one
        // pixel under it with the same width.
        const int margin = grey->x();
        grey->setGeometry(margin, Twips::ToPixels(SeparatorTop) + barHeight, width - 2 * margin,
                          grey->height());
        white->setGeometry(margin, grey->y() + 1, grey->width(), white->height());
    }
}

} // namespace kovra
