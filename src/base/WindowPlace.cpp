/*
 * Computes window positions from the owner's frame, the wanted inner size with its frame margins,
 * and the available area. besideOrCentred picks the place, and leastHidden takes that answer and
 * tries the area's edges only when it would overlap the owner. Both work in inner rectangles, add
 * the margins where the outer extent matters, and end in keptOn, so what they return has been
 * shifted onto the available area. onSomeScreen stands apart and judges a saved rectangle against
 * the screens.
 */
#include "base/WindowPlace.h"

namespace WindowPlace {

namespace {

// The inner area moved as little as needed to lie on the available area.
QRect keptOn(QRect inner, const QMargins& frame, const QRect& available) {
    const QRect outer = inner.marginsAdded(frame);
    int dx = 0;
    int dy = 0;
    // The left and top tests come last and overwrite the shift, so a window larger than the area
    // keeps its top left corner visible.
    if (outer.right() > available.right())
        dx = available.right() - outer.right();
    if (outer.left() < available.left())
        dx = available.left() - outer.left();
    if (outer.bottom() > available.bottom())
        dy = available.bottom() - outer.bottom();
    if (outer.top() < available.top())
        dy = available.top() - outer.top();
    return inner.translated(dx, dy);
}

} // namespace

QRect besideOrCentred(const QRect& ownerFrame, const QSize& wanted, const QMargins& frame,
                      const QRect& available) {
    const QSize size = wanted.boundedTo(available.marginsRemoved(frame).size());
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int top = ownerFrame.top() + frame.top();
    // QRect::right() is the last pixel inside, hence the 1: with an owner ending at 499 and a left
    // margin of 4, the outer frame starts at 500 and the inner area at 504.
    const int right = ownerFrame.right() + 1 + frame.left();
    if (ownerFrame.right() + outerWidth <= available.right())
        return keptOn(QRect(QPoint(right, top), size), frame, available);
    const int left = ownerFrame.left() - outerWidth + frame.left();
    if (ownerFrame.left() - outerWidth >= available.left())
        return keptOn(QRect(QPoint(left, top), size), frame, available);
    QRect centred(QPoint(), size);
    centred.moveCenter(ownerFrame.center());
    // moveCenter centred the inner area alone; with margins of 30 above and 4 below, moving it
    // down 13 centres the whole frame.
    centred.translate(0, (frame.top() - frame.bottom()) / 2);
    return keptOn(centred, frame, available);
}

QRect leastHidden(const QRect& ownerFrame, const QSize& wanted, const QMargins& frame,
                  const QRect& available) {
    const QRect beside = besideOrCentred(ownerFrame, wanted, frame, available);
    if (!beside.marginsAdded(frame).intersects(ownerFrame))
        return beside;
    const QSize size = beside.size();
    const int top = ownerFrame.top() + frame.top();
    const int left = ownerFrame.left() + frame.left();
    const QRect inner = available.marginsRemoved(frame);
    const QRect candidates[] = {
        QRect(QPoint(inner.right() - size.width() + 1, top), size),
        QRect(QPoint(inner.left(), top), size),
        QRect(QPoint(left, inner.bottom() - size.height() + 1), size),
        QRect(QPoint(left, inner.top()), size),
    };
    QRect best = beside;
    const auto hidden = [&](const QRect& r) {
        const QRect over = r.marginsAdded(frame).intersected(ownerFrame);
        // The area in pixels, multiplied in 64 bits; an empty overlap gives 0.
        return qint64{over.width()} * over.height();
    };
    for (const QRect& c : candidates) {
        const QRect placed = keptOn(c, frame, available);
        // Only a strictly smaller overlap wins, so on a tie the earlier place stays, the starting
        // one first.
        if (hidden(placed) < hidden(best))
            best = placed;
    }
    return best;
}

bool onSomeScreen(const QRect& saved, const QList<QRect>& screens, int grip) {
    if (saved.isEmpty())
        return false;
    // One row of pixels is tested, so a window whose top lies above every screen fails even if its
    // body shows.
    const QRect topEdge(saved.left(), saved.top(), saved.width(), 1);
    for (const QRect& screen : screens)
        if (screen.intersected(topEdge).width() >= qMin(grip, saved.width()))
            return true;
    return false;
}

} // namespace WindowPlace
