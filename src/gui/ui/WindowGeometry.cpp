/*
 * Carries a window's geometry and its column widths between the widget and a settings group named
 * by the key. save() and restore() must agree on the two entry names and on the order of the
 * widths, which is the header's logical section index. A saved value that no longer fits is passed
 * over without an error.
 */
#include "gui/ui/WindowGeometry.h"

#include "base/UserSettings.h"
#include "base/WindowPlace.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QWidget>

namespace WindowGeometry {

namespace {

const QString geometryKey = QStringLiteral("geometry");
const QString columnsKey = QStringLiteral("columns");

// The window manager's frame of the owner, which the new window gets too.
QMargins frameOf(const QWidget* owner) {
    // Each margin is the distance between the client area and the outer frame on that side. An
    // owner without a frame, or not yet given one, yields zeros.
    const QRect inner = owner->geometry();
    const QRect outer = owner->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QList<QRect> screenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

void restore(QWidget* window, const QWidget* owner, const QString& key, QHeaderView* columns) {
    UserSettings settings;
    settings.beginGroup(key);
    // With nothing saved this is a null rectangle, whose isEmpty() below selects the window's
    // present size.
    const QRect saved = settings.value(geometryKey).toRect();
    if (WindowPlace::onSomeScreen(saved, screenAreas())) {
        window->setGeometry(saved);
    } else if (owner) {
        // A place off every screen now: the saved size, placed anew.
        const QSize size = saved.isEmpty() ? window->size() : saved.size();
        window->setGeometry(WindowPlace::besideOrCentred(
            owner->frameGeometry(), size, frameOf(owner), owner->screen()->availableGeometry()));
    }
    if (!columns)
        return;
    const QVariantList widths = settings.value(columnsKey).toList();
    // With another number of columns the saved widths could land on the wrong ones, so none is
    // applied.
    if (widths.size() != columns->count())
        return;
    // The last column of a stretching header takes what is left.
    const int sized = columns->stretchLastSection() ? columns->count() - 1 : columns->count();
    // With four columns and a stretching last one, sections 0 to 2 are set.
    for (int i = 0; i < sized; ++i) {
        const int width = widths[i].toInt();
        // A width below the header's minimum, such as the 0 saved for a hidden column, leaves the
        // column as it is.
        if (width >= columns->minimumSectionSize())
            columns->resizeSection(i, width);
    }
}

void save(const QWidget* window, const QString& key, const QHeaderView* columns) {
    UserSettings settings;
    settings.beginGroup(key);
    // A maximized, minimized or full-screen window saves the geometry it would return to, so the
    // next run does not open a normal window at full-screen size.
    const bool normal = !(window->windowState() &
                          (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    settings.setValue(geometryKey, normal ? window->geometry() : window->normalGeometry());
    if (!columns)
        return;
    QVariantList widths;
    for (int i = 0; i < columns->count(); ++i)
        widths << columns->sectionSize(i);
    settings.setValue(columnsKey, widths);
}

} // namespace WindowGeometry
