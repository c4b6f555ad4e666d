#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

namespace kovra {

// A bar button: a picture that takes the size of its picture and reports clicks and the
// pointer moving over it. It takes the focus from the keyboard only (Tab), so a click leaves
// the focus in the text; with the focus it shows a ring around its picture, and Space or Enter
// presses it.
class ImageButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ImageButton(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return m_picture; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
};

// The hover frame behind a bar button. Lit: opaque pale yellow with a single border. At rest:
// nothing (transparent) or, until it is first cleared, an opaque rest colour.
class HoverFrame : public QWidget
{
    Q_OBJECT

public:
    explicit HoverFrame(QWidget* parent = nullptr);

    void SetLit(bool lit);
    bool IsLit() const { return m_lit; }
    void SetRestColor(std::optional<QColor> color);

    static QColor LitColor() { return QColor(255, 250, 170); }

Q_SIGNALS:
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_lit = false;
    std::optional<QColor> m_restColor;
};

// A picture without a command: a decorative piece drawn to its size, a bar strip without a
// picture, a separator. Reports the pointer moving over it.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter&, const QRect&)>;

    explicit PictureBox(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture); // drawn unstretched at the top left
    void SetPainter(Painter painter);        // drawn to the widget's size
    void SetBorder(bool border);

Q_SIGNALS:
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    Painter m_painter;
    bool m_border = false;
};

} // namespace kovra
