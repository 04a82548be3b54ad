// Where the lookup window opens beside the real main window, and its size,
// place and column widths kept from one run to the next in the user's
// settings (a directory of the test program's own).

#include "base/UserSettings.h"
#include "gui/lookupwindow/LookupWindow.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <gtest/gtest.h>

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

class LookupPlace : public testing::Test {
protected:
    void SetUp() override {
        UserSettings().remove(QStringLiteral("LookupWindow"));
        TestDatabase::createDelivered(dir.file(QStringLiteral("Zanfirel.mdb")));
        w = openMainWindow();
    }
    void TearDown() override { UserSettings().remove(QStringLiteral("LookupWindow")); }

    LookupWindow* openLookup() {
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        auto* lookup = w->findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
        EXPECT_TRUE(lookup && lookup->isVisible());
        return lookup;
    }
    // The next start of the program: a new main window.
    LookupWindow* openLookupAfterARestart() {
        w.reset();
        w = openMainWindow();
        return openLookup();
    }
    QHeaderView* columns(LookupWindow* l) {
        return child<QTableView>(*l, "results")->horizontalHeader();
    }
    QList<int> widths(LookupWindow* l) {
        QList<int> out;
        for (int i = 0; i < columns(l)->count(); ++i)
            out << columns(l)->sectionSize(i);
        return out;
    }
    // Beside the main window with the tops level, or where there is no room
    // beside it, hiding less of it than a window over it would; on the main
    // window's screen either way.
    void expectBesideOrHidingLeast(LookupWindow* l) {
        const QRect main = w->frameGeometry();
        const QRect placed = l->frameGeometry();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(placed)) << "on the screen";
        EXPECT_EQ(l->screen(), w->screen());
        const bool beside = !placed.intersects(main) && placed.top() == main.top();
        const QRect over = placed.intersected(main);
        const qint64 hidden = qint64{over.width()} * over.height();
        const qint64 whollyOver = qint64{std::min(placed.width(), main.width())} *
                                  std::min(placed.height(), main.height());
        EXPECT_TRUE(beside || hidden < whollyOver)
            << "main window at " << testing::PrintToString(main) << ", lookup window at "
            << testing::PrintToString(placed);
    }

    WorkingTempDir dir;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
};

TEST_F(LookupPlace, TheFirstShowIsBesideTheMainWindowOrHidesTheLeastOfItNotAtTheTopLeft) {
    LookupWindow* l = openLookup();
    expectBesideOrHidingLeast(l);
    EXPECT_NE(l->frameGeometry().topLeft(), w->screen()->availableGeometry().topLeft());
    const QRect first = l->geometry();
    QTest::keyClick(l, Qt::Key_Escape);
    ASSERT_FALSE(l->isVisible());
    EXPECT_EQ(openLookup()->geometry(), first) << "shown again in this run where it was";
}

TEST_F(LookupPlace, SizePlaceAndColumnWidthsComeBackAtTheNextStart) {
    LookupWindow* l = openLookup();
    const QRect chosen(40, 30, 520, 340);
    l->setGeometry(chosen);
    columns(l)->resizeSection(0, 90);
    columns(l)->resizeSection(1, 150);
    const QList<int> set = widths(l);
    QTest::keyClick(l, Qt::Key_Escape);
    l = openLookupAfterARestart();
    EXPECT_EQ(l->geometry(), chosen);
    EXPECT_EQ(widths(l).mid(0, 2), (QList<int>{90, 150}));
    EXPECT_EQ(widths(l).size(), set.size());

    // The program ends with the window open: kept all the same.
    const QRect moved(60, 50, 480, 300);
    l->setGeometry(moved);
    l = openLookupAfterARestart();
    EXPECT_EQ(l->geometry(), moved);
}

// The place is kept as it stood to the main window, and for each size of
// screen apart: a main window that starts elsewhere takes the lookup window
// along, and a place kept on a screen of another size is not used here.
TEST_F(LookupPlace, ThePlaceFollowsTheMainWindowAndIsKeptForEachScreenSize) {
    LookupWindow* l = openLookup();
    const QRect chosen(40, 30, 520, 340);
    l->setGeometry(chosen);
    QTest::keyClick(l, Qt::Key_Escape);
    const QSize screen = w->screen()->size();
    const QString here =
        QStringLiteral("LookupWindow/%1x%2/geometry").arg(screen.width()).arg(screen.height());
    EXPECT_EQ(UserSettings().value(here).toRect(), chosen);

    w.reset();
    w = openMainWindow();
    w->move(w->pos() + QPoint(30, 20));
    l = openLookup();
    EXPECT_EQ(l->geometry(), chosen.translated(30, 20));
    QTest::keyClick(l, Qt::Key_Escape);

    {
        UserSettings settings;
        settings.remove(QStringLiteral("LookupWindow"));
        settings.setValue(QStringLiteral("LookupWindow/1x1/geometry"), chosen);
    }
    l = openLookupAfterARestart();
    EXPECT_NE(l->geometry(), chosen) << "a place kept for another size of screen";
    expectBesideOrHidingLeast(l);
}

TEST_F(LookupPlace, ASavedPlaceOffEveryScreenIsNotUsed) {
    const QRect screen = w->screen()->availableGeometry();
    for (const QRect saved :
         {QRect(screen.right() + 200, 100, 500, 300), QRect(100, screen.top() - 1000, 500, 300)}) {
        SCOPED_TRACE(testing::PrintToString(saved));
        {
            UserSettings settings;
            settings.setValue(QStringLiteral("LookupWindow/geometry"), saved);
            // Widths of a table with other columns than this one.
            settings.setValue(QStringLiteral("LookupWindow/columns"), QVariantList{5, 400});
        }
        LookupWindow* l = openLookupAfterARestart();
        EXPECT_EQ(l->size(), saved.size()) << "the size still is the user's";
        expectBesideOrHidingLeast(l);
        EXPECT_GT(widths(l).value(0), 5) << "widths of other columns are not used";
        QTest::keyClick(l, Qt::Key_Escape);
    }
}

} // namespace
