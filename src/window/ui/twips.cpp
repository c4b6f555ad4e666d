/*
 * Converts between twips and logical pixels through a single factor, PerPixel. Every other
 * conversion goes through it, so the override set for tests or other screens changes them all at
 * once.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kovra::Twips {

namespace {

// Zero means no override; any positive value set through SetPerPixelOverride takes precedence over
// the screen.
double g_override = 0;

} // namespace

double PerPixel()
{
    if (g_override > 0)
        return g_override;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // For example, 96 DPI gives 15 twips per pixel and 144 DPI gives 10; a missing screen or a DPI
    // that is not positive both give 15.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void SetPerPixelOverride(double twipsPerPixel)
{
    g_override = twipsPerPixel;
}

int ToPixels(double twips)
{
    // Rounds to the nearest pixel, with halves away from zero. At 15 twips per pixel, 100 twips is
    // 6.67 and becomes 7, and reading it back gives 105.
    return static_cast<int>(std::lround(twips / PerPixel()));
}

double FromPixels(int pixels)
{
    return pixels * PerPixel();
}

QRect ToPixels(double left, double top, double width, double height)
{
    // Only width and height are clamped at 0; a negative left or top is kept, so a widget may sit
    // partly outside its parent.
    return QRect(ToPixels(left), ToPixels(top), std::max(0, ToPixels(width)),
                 std::max(0, ToPixels(height)));
}

QSize SizeToPixels(double width, double height)
{
    return QSize(std::max(0, ToPixels(width)), std::max(0, ToPixels(height)));
}

void Place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(ToPixels(left, top, width, height));
}

void Move(QWidget* widget, double left, double top)
{
    widget->move(ToPixels(left), ToPixels(top));
}

double Left(const QWidget* widget)
{
    return FromPixels(widget->x());
}

double Top(const QWidget* widget)
{
    return FromPixels(widget->y());
}

double Width(const QWidget* widget)
{
    return FromPixels(widget->width());
}

double Height(const QWidget* widget)
{
    return FromPixels(widget->height());
}

} // namespace kovra::Twips
