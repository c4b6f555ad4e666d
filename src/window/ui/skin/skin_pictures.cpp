#include "ui/skin/skin_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kovra::frmPic {

namespace {

// The banner: a light sky gradient with a glossy upper half and a dark blue edge below, so
// that black menu captions stay readable on it at any stretch.
QPixmap Banner()
{
    QPixmap pixmap(500, 40);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    const QRectF r = pixmap.rect();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(250, 252, 255));
    sky.setColorAt(0.48, QColor(222, 234, 255));
    sky.setColorAt(0.52, QColor(200, 219, 255));
    sky.setColorAt(1.0, QColor(176, 203, 255));
    p.fillRect(r, sky);
    // A faint sheen running from the left, as on a polished strip.
    QLinearGradient sheen(r.topLeft(), r.topRight());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 90));
    sheen.setColorAt(0.35, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(136, 178, 255, 40));
    p.fillRect(r, sheen);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, 499, 0);
    p.setPen(QColor(136, 178, 255));
    p.drawLine(0, 38, 499, 38);
    p.setPen(QColor(72, 105, 180));
    p.drawLine(0, 39, 499, 39);
    return pixmap;
}

// The tile: a rounded blue gem, light at the top and deep at the bottom, with a gloss.
QPixmap Tile()
{
    QPixmap pixmap(182, 52);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, 9, 9);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0.0, QColor(150, 188, 255));
    body.setColorAt(0.5, QColor(118, 156, 236));
    body.setColorAt(1.0, QColor(84, 120, 200));
    p.fillPath(shape, body);
    QPainterPath gloss;
    gloss.addRoundedRect(r.adjusted(3, 2, -3, -r.height() / 2), 7, 7);
    p.fillPath(gloss, QColor(255, 255, 255, 60));
    p.setPen(QPen(QColor(72, 105, 180), 1));
    p.drawPath(shape);
    return pixmap;
}

} // namespace

QPixmap picResource(int index)
{
    switch (index) {
    case 1:
        return Banner();
    case 2:
        return Tile();
    default:
        return {};
    }
}

} // namespace kovra::frmPic
