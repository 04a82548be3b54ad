/*
 * Drives a ListBox with real mouse and key events and watches two things together: the selection,
 * read through ListIndex and Text, and the Click signal, counted by a spy. The rule under test is
 * that Click follows a change of selection made by the user, and that code, focus or choosing the
 * same item again leaves the count alone. Tests outside the fixture cover the data attached to
 * items and the width of long lines.
 */
#include "gui/ui/ListBox.h"

#include "support/QtPrinters.h"
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The spy is declared after the list, so it connects to a finished list and goes before it. It is
// already listening when SetUp fills the list, so a Click from AddItem would be counted too.
class ListBoxClick : public testing::Test {
protected:
    void SetUp() override {
        list.resize(200, 200);
        for (const char* t : {"北海道", "東北", "関東"})
            list.AddItem(QString::fromUtf8(t));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // The rectangle is in viewport coordinates, so the clicks that use this point are sent to
    // list.viewport() and not to the list.
    QPoint centerOf(int row) { return list.visualItemRect(list.item(row)).center(); }

    ListBox list;
    QSignalSpy clicks{&list, &ListBox::Click};
};

TEST_F(ListBoxClick, FillingAndTheFocusArrivingSelectNothing) {
    list.setFocus();
    // Lets pending events, the focus change among them, arrive before the selection is looked at.
    QApplication::processEvents();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ListBoxClick, TheMouseAndTheKeysSelectAndClick) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centerOf(1));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.Text(), "東北");
    // Moves from row 1 to row 2. Home then goes to row 0, so each key adds one click to the count.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list.ListIndex(), 2);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(list.Text(), "北海道");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centerOf(0));
    EXPECT_EQ(clicks.count(), 3) << "choosing the chosen item again changes nothing";
}

TEST_F(ListBoxClick, AChosenItemCannotBeUnchosen) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centerOf(1));
    // In Qt's single selection, Control with a click on the selected item deselects it. The list
    // has to refuse that from the mouse and from the keyboard alike, without another Click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centerOf(1));
    QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ListBoxClick, ClearingAndRefillingFromCodeClickNothing) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centerOf(2));
    ASSERT_EQ(clicks.count(), 1);
    list.Clear();
    list.AddItem("九州");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ListBox, KeepsItemsInTheOrderAddedWithTheirData) {
    ListBox list;
    for (int i : {3, 1, 2}) {
        list.AddItem(QString::number(i));
        // NewIndex must name the row just added for the data to land beside its text: the rows
        // read 3, 1, 2 and their data 30, 10, 20.
        list.SetItemData(list.NewIndex(), i * 10);
    }
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.List(0), "3");
    EXPECT_EQ(list.ItemData(0), 30);
    EXPECT_EQ(list.ItemData(2), 20);
}

} // namespace

// A line longer than the first one, or than the list, is shown whole: its
// item is as wide as its text, and the list scrolls to reach its end.
TEST(ListBoxLines, EveryLineIsAsWideAsItsText) {
    ListBox list;
    list.resize(120, 120);
    const QString shortLine = QStringLiteral("514-0000 ");
    const QString longLine = QStringLiteral("514-2302 安濃町安濃 ｱﾉｳﾁｮｳｱﾉｳ 51423");
    list.AddItem(shortLine);
    list.AddItem(longLine);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const int textWidth = list.fontMetrics().horizontalAdvance(longLine);
    EXPECT_GE(list.visualItemRect(list.item(1)).width(), textWidth);
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list.textElideMode(), Qt::ElideNone);
}
