/*
 * Works out where a window goes: to the right of its owner, else to the left, else centred on it.
 * The wanted size is first cut to what fits inside the frame, and keptOn then shifts the chosen
 * place onto the available area.
 */
#include "base/WindowPlace.h"

namespace WindowPlace {

namespace {

// The inner area moved as little as needed to lie on the available area.
QRect keptOn(QRect inner, const QMargins& frame, const QRect& available) {
    const QRect outer = inner.marginsAdded(frame);
    int dx = 0;
    int dy = 0;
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
    // right() is the last column inside: an owner from 0 to 99 puts the frame at 100.
    const int right = ownerFrame.right() + 1 + frame.left();
    if (ownerFrame.right() + outerWidth <= available.right())
        return keptOn(QRect(QPoint(right, top), size), frame, available);
    const int left = ownerFrame.left() - outerWidth + frame.left();
    if (ownerFrame.left() - outerWidth >= available.left())
        return keptOn(QRect(QPoint(left, top), size), frame, available);
    QRect centred(QPoint(), size);
    centred.moveCenter(ownerFrame.center());
    // Centres the whole frame, not the inner area: margins of 30 above and 8 below move it down by
    // 11.
    centred.translate(0, (frame.top() - frame.bottom()) / 2);
    return keptOn(centred, frame, available);
}

bool onSomeScreen(const QRect& saved, const QList<QRect>& screens, int grip) {
    if (saved.isEmpty())
        return false;
    // Only the top edge counts, and each screen is measured on its own.
    const QRect topEdge(saved.left(), saved.top(), saved.width(), 1);
    for (const QRect& screen : screens)
        if (screen.intersected(topEdge).width() >= qMin(grip, saved.width()))
            return true;
    return false;
}

} // namespace WindowPlace
