#pragma once

#include <QString>

class QHeaderView;
class QWidget;

// A secondary window's size and place, and the widths of its table's columns,
// kept in the user's settings from one run to the next under a key of its own,
// for each size of screen apart; the place as it stood to its owner.
namespace WindowGeometry {

// Before the window first shows: the size and place saved for this size of
// screen (else the one saved before places were kept by size), moved as the
// owner has moved since, while it is still on a screen; else the saved size,
// or the window's own, beside the owner or where it hides the least of it on
// the owner's screen. The saved widths of the
// columns when the table still has as many.
void restore(QWidget* window, const QWidget* owner, const QString& key,
             QHeaderView* columns = nullptr);
void save(const QWidget* window, const QString& key, const QHeaderView* columns = nullptr);

} // namespace WindowGeometry
