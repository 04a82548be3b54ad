/*
 * Converts between twips and pixels at a DPI the caller looks up once, rounding to the nearest
 * whole number.
 */
#include "gui/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace Twips {

qreal logicalDpi(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

// At 96 DPI 5535 twips give 5535 * 96 / 1440 = 369 pixels; at 120 DPI 100 twips give 8.33, rounded
// to 8.
int toPixels(int twips, qreal dpi) {
    return static_cast<int>(std::lround(twips * dpi / perInch));
}

int fromPixels(int pixels, qreal dpi) {
    return static_cast<int>(std::lround(pixels * perInch / dpi));
}

QRect toPixels(int left, int top, int width, int height, qreal dpi) {
    return {toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi), toPixels(height, dpi)};
}

} // namespace Twips
