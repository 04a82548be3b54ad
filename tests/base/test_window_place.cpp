// Where a secondary window goes, on rectangles alone: beside its owner where
// it fits, else over it, always on the available area; and which saved places
// are still on a screen.

#include "base/WindowPlace.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

const QRect screen(0, 0, 1280, 1024);
// An owner's frame of 1 px at the sides and the bottom and a title bar of 20.
const QMargins frame(1, 20, 1, 5);

TEST(WindowPlace, BesideTheOwnerWhereItFitsElseOverIt) {
    const struct {
        const char* what;
        QRect owner;
        QSize size;
        QRect expected;
    } cases[] = {
        {"right of the owner, tops level", {64, 86, 635, 512}, {400, 300}, {700, 106, 400, 300}},
        {"left when the right is too narrow",
         {700, 86, 500, 512},
         {400, 300},
         {299, 106, 400, 300}},
        {"right up to the screen's edge", {64, 86, 635, 512}, {579, 300}, {700, 106, 579, 300}},
        {"over the owner, one pixel too wide", {64, 86, 635, 512}, {580, 300}, {92, 199, 580, 300}},
        {"over the owner, moved onto the screen",
         {64, 86, 635, 512},
         {806, 416},
         {1, 141, 806, 416}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = WindowPlace::besideOrCentred(c.owner, c.size, frame, screen);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(screen.contains(placed.marginsAdded(frame)));
    }
}

// Where there is no room beside the owner, the window goes against an edge
// of the screen where it covers the least of the owner.
TEST(WindowPlace, WithoutRoomBesideItHidesTheLeastOfTheOwner) {
    const QRect small(0, 0, 1024, 768);
    const QRect owner(64, 86, 637, 512);
    const struct {
        const char* what;
        QSize size;
        QRect expected;
    } cases[] = {
        {"beside where it fits", {300, 300}, {702, 106, 300, 300}},
        {"below, against the bottom", {806, 416}, {65, 347, 806, 416}},
        {"right, against the edge, for a tall one", {400, 700}, {623, 63, 400, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = WindowPlace::leastHidden(owner, c.size, frame, small);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(small.contains(placed.marginsAdded(frame)));
        const QRect over = WindowPlace::besideOrCentred(owner, c.size, frame, small);
        const QRect hidden = placed.marginsAdded(frame).intersected(owner);
        const QRect hiddenOver = over.marginsAdded(frame).intersected(owner);
        EXPECT_LE(qint64{hidden.width()} * hidden.height(),
                  qint64{hiddenOver.width()} * hiddenOver.height());
    }
}

TEST(WindowPlace, KeptOnTheAvailableAreaOfTheOwnersScreen) {
    // A second screen to the right, with a panel of 30 px at its top.
    const QRect second(1280, 30, 1920, 1050);
    const QRect owner(1300, 40, 635, 512);
    const QRect placed = WindowPlace::besideOrCentred(owner, {400, 300}, frame, second);
    EXPECT_EQ(placed, QRect(1936, 60, 400, 300));
    // An owner dragged half off the bottom: the window rises onto the area.
    const QRect low = WindowPlace::besideOrCentred({64, 900, 635, 512}, {400, 300}, frame, screen);
    EXPECT_EQ(low.marginsAdded(frame).bottom(), screen.bottom());
    // A window larger than the screen is made as large as it.
    const QRect huge =
        WindowPlace::besideOrCentred({64, 86, 635, 512}, {2000, 1500}, frame, screen);
    EXPECT_EQ(huge.marginsAdded(frame), screen);
    const QRect wide = WindowPlace::besideOrCentred({64, 86, 635, 512}, {1400, 300}, frame, screen);
    EXPECT_EQ(wide.marginsAdded(frame).width(), screen.width());
    EXPECT_EQ(wide.height(), 300);
}

TEST(WindowPlace, ASavedPlaceIsUsedOnlyWhereItsTopShowsOnAScreen) {
    const QList<QRect> screens = {screen, QRect(1280, 0, 1920, 1080)};
    const struct {
        const char* what;
        QRect saved;
        bool used;
    } cases[] = {
        {"on the first screen", {100, 100, 800, 400}, true},
        {"on the second screen", {2000, 500, 800, 400}, true},
        {"across both", {900, 100, 800, 400}, true},
        {"off to the right of both", {3300, 100, 800, 400}, false},
        {"off to the left", {-900, 100, 800, 400}, false},
        {"below the first screen, beside the second", {100, 1050, 800, 400}, false},
        {"its title bar above every screen", {100, -300, 800, 400}, false},
        {"48 px of its top on the screen", {-752, 10, 800, 400}, true},
        {"47 px of its top on the screen", {-753, 10, 800, 400}, false},
        {"nothing saved", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlace::onSomeScreen(c.saved, screens), c.used) << c.what;
}

} // namespace
