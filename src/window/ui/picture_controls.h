#pragma once

#include <QAbstractButton>
#include <QAccessible>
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

    // A bar slot that runs no command (a separator, a hidden slot): drawn and placed like a
    // button, but assistive technology sees the given role (QAccessible::Separator, ::Client),
    // without a description, never a button it could press; it takes no focus. Set right after
    // construction, before anything asks for the button's accessible interface.
    void SetNotAButton(QAccessible::Role role);
    std::optional<QAccessible::Role> NotAButtonRole() const { return m_notAButton; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
    std::optional<QAccessible::Role> m_notAButton;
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
