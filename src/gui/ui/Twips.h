#pragma once

#include <QRect>

class QWidget;

// Positions and sizes are kept in twips (1440 an inch), the unit of a form laid
// out on Windows at 96 DPI (15 twips a pixel), where the windows' measures come
// from; they are turned into pixels with the logical DPI of the screen the
// widget is on.
namespace Twips {

inline constexpr int perInch = 1440;

qreal logicalDpi(const QWidget* widget);
int toPixels(int twips, qreal dpi);
int fromPixels(int pixels, qreal dpi);
QRect toPixels(int left, int top, int width, int height, qreal dpi);

} // namespace Twips
