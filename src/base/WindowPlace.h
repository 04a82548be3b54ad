#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

// Where a secondary window goes on the desktop, worked out on rectangles alone.
namespace WindowPlace {

// The inner area of a window of the given inner size and frame beside the
// owner's frame (right of it, else left of it) where it fits on the available
// area, else centred over the owner; kept on the available area, and made
// smaller where it is larger than that.
QRect besideOrCentred(const QRect& ownerFrame, const QSize& wanted, const QMargins& frame,
                      const QRect& available);

// As besideOrCentred where the window fits beside the owner; else where it
// hides the least of the owner's frame: against an edge of the available
// area to the right, the left, below or above the owner, level with it.
QRect leastHidden(const QRect& ownerFrame, const QSize& wanted, const QMargins& frame,
                  const QRect& available);

// Whether a window whose inner area was saved at the given place can be seen
// and moved there now: its top edge, below the title bar, shows at least
// `grip` pixels wide on one of the screens.
bool onSomeScreen(const QRect& saved, const QList<QRect>& screens, int grip = 48);

} // namespace WindowPlace
