#pragma once

#include <QRect>

class QWidget;

// Positions and sizes are kept in twips (1440 an inch) and turned into pixels
// with the logical DPI of the screen the widget is on.
namespace Twips {

inline constexpr int perInch = 1440;

qreal logicalDpi(const QWidget* widget);
int toPixels(int twips, qreal dpi);
int fromPixels(int pixels, qreal dpi);
QRect toPixels(int left, int top, int width, int height, qreal dpi);

} // namespace Twips
