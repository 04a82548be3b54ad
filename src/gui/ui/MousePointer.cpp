/*
 * Keeps the code in a dynamic property of the widget beside the cursor it sets, so get() returns
 * even a code that has no cursor of its own.
 */
#include "gui/ui/MousePointer.h"

#include <QWidget>

namespace MousePointer {

namespace {
const char* const property = "zanfirelMousePointer";
}

void set(QWidget* window, int code) {
    window->setProperty(property, code);
    switch (code) {
    case Hourglass:
        window->setCursor(Qt::WaitCursor);
        break;
    case ArrowHourglass:
        window->setCursor(Qt::BusyCursor);
        break;
    default:
        window->unsetCursor();
    }
}

int get(const QWidget* window) {
    // Without the property the invalid QVariant converts to 0, which is Default.
    return window->property(property).toInt();
}

} // namespace MousePointer
