#include "ui/picture_controls.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kovra {

namespace {

// A slot without a command as assistive technology sees it: its role, no description (a
// separator's tool tip names no command of its own).
class NotAButtonAccessible : public QAccessibleWidget
{
public:
    NotAButtonAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Description ? QString() : QAccessibleWidget::text(t);
    }
};

// Every ImageButton keeps Qt's button interface except a slot without a command.
QAccessibleInterface* NotAButtonFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(ImageButton::staticMetaObject.className()))
        return nullptr;
    auto* button = qobject_cast<ImageButton*>(object);
    if (!button || !button->NotAButtonRole())
        return nullptr;
    return new NotAButtonAccessible(button, *button->NotAButtonRole());
}

} // namespace

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(NotAButtonFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::SetNotAButton(QAccessible::Role role)
{
    m_notAButton = role;
    setFocusPolicy(Qt::NoFocus);
}

void ImageButton::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    resize(sizeHint());
    update();
}

QSize ImageButton::sizeHint() const
{
    return m_picture.isNull() ? QSize(16, 16) : m_picture.deviceIndependentSize().toSize();
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A pressed button sinks by one pixel, as a picture button does.
    const int shift = isDown() ? 1 : 0;
    painter.drawPixmap(shift, shift, m_picture);
    if (hasFocus()) {
        // A black ring inside a white one: seen on the dark bars and on the light ones alike.
        const QRect ring = rect().adjusted(0, 0, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(ring);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(ring.adjusted(1, 1, -1, -1));
    }
}

void ImageButton::keyPressEvent(QKeyEvent* event)
{
    // Space is the button's own key; Enter presses it too, as on the desktop's tool bars.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ImageButton::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved();
    QAbstractButton::mouseMoveEvent(event);
    // Handled here: the move must not reach the bar or the window behind, which would clear
    // the frame just lit.
    event->accept();
}

HoverFrame::HoverFrame(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void HoverFrame::SetLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

void HoverFrame::SetRestColor(std::optional<QColor> color)
{
    m_restColor = color;
    update();
}

void HoverFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_lit) {
        painter.fillRect(rect(), LitColor());
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (m_restColor) {
        painter.fillRect(rect(), *m_restColor);
    }
}

void HoverFrame::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved();
    event->accept();
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PictureBox::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::SetPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

void PictureBox::SetBorder(bool border)
{
    m_border = border;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_painter)
        m_painter(painter, rect());
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (m_border) {
        painter.setPen(QColor(0, 0, 0, 110));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    // Only the pointer over the picture itself counts, not a move passed on by a child.
    if (!childAt(event->position().toPoint()))
        Q_EMIT pointerMoved();
    event->accept();
}

} // namespace kovra
