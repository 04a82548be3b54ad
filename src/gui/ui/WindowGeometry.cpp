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
// The owner's frame's top left when the window was closed.
const QString ownerKey = QStringLiteral("owner");

// "1024x768": a place is kept for each size of screen, as a laptop meets
// its own screen and a monitor's.
QString screenSizeName(const QWidget* widget) {
    const QSize size = widget->screen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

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
    // The place kept for this size of screen, else the one kept before places
    // were kept by size.
    const QString sized = key + u'/' + screenSizeName(owner ? owner : window);
    settings.beginGroup(settings.contains(sized + u'/' + geometryKey) ? sized : key);
    const QRect saved = settings.value(geometryKey).toRect();
    const QVariant ownerAt = settings.value(ownerKey);
    // Where it stood to its owner: the owner may start elsewhere than it
    // stood when the window was closed.
    const QRect relative =
        owner && ownerAt.isValid()
            ? saved.translated(owner->frameGeometry().topLeft() - ownerAt.toPoint())
            : saved;
    if (WindowPlace::onSomeScreen(relative, screenAreas())) {
        window->setGeometry(relative);
    } else if (owner) {
        // A place off every screen now: the saved size, placed anew.
        const QSize size = saved.isEmpty() ? window->size() : saved.size();
        window->setGeometry(WindowPlace::leastHidden(owner->frameGeometry(), size, frameOf(owner),
                                                     owner->screen()->availableGeometry()));
    }
    if (!columns)
        return;
    const QVariantList widths = settings.value(columnsKey).toList();
    if (widths.size() != columns->count())
        return;
    // The last column of a stretching header takes what is left.
    const int columnsSized =
        columns->stretchLastSection() ? columns->count() - 1 : columns->count();
    for (int i = 0; i < columnsSized; ++i) {
        const int width = widths[i].toInt();
        if (width >= columns->minimumSectionSize())
            columns->resizeSection(i, width);
    }
}

void save(const QWidget* window, const QString& key, const QHeaderView* columns) {
    UserSettings settings;
    const QWidget* owner = window->parentWidget();
    settings.beginGroup(key + u'/' + screenSizeName(owner ? owner : window));
    const bool normal = !(window->windowState() &
                          (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    settings.setValue(geometryKey, normal ? window->geometry() : window->normalGeometry());
    if (owner)
        settings.setValue(ownerKey, owner->frameGeometry().topLeft());
    if (!columns)
        return;
    QVariantList widths;
    for (int i = 0; i < columns->count(); ++i)
        widths << columns->sectionSize(i);
    settings.setValue(columnsKey, widths);
}

} // namespace WindowGeometry
