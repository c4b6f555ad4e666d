#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kovra {

// Places and sizes of the window are given in twips (1/1440 inch). One conversion, from the
// screen's logical resolution: 15 twips per pixel at 96 logical DPI.
namespace Twips {

// Twips per logical pixel of the primary screen (15 when no screen is known).
double PerPixel();
// For tests and for screens other than the primary one.
void SetPerPixelOverride(double twipsPerPixel); // 0 removes the override

int ToPixels(double twips);
double FromPixels(int pixels);

QRect ToPixels(double left, double top, double width, double height);
QSize SizeToPixels(double width, double height);

// Sets a widget's place and size given in twips, in its parent's coordinates. Negative sizes
// become 0, so a very low window never produces an invalid geometry.
void Place(QWidget* widget, double left, double top, double width, double height);
void Move(QWidget* widget, double left, double top);

// A widget's place and size in twips.
double Left(const QWidget* widget);
double Top(const QWidget* widget);
double Width(const QWidget* widget);
double Height(const QWidget* widget);
inline double Right(const QWidget* widget)
{
    return Left(widget) + Width(widget);
}

} // namespace Twips

} // namespace kovra
