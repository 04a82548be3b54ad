/*
 * Opens the real main window on database files prepared in a temporary directory and checks
 * layout, captions, tab order, start-up, trouble with the file and the ways to end the program. A
 * test that needs a Zanfirel.mdb puts it in place before open(), because start-up shows what the
 * file holds at that moment. Message boxes land in the fixture's boxes, which records them and
 * supplies the answer to a question, so a test can go on without a user. Controls are found by
 * object name through child(), so renaming one breaks the tests that look it up.
 */
#include "db/DBEngine.h"
#include "gui/app/ZanfirelMain.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/ListBox.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/MousePointer.h"
#include "gui/ui/Twips.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

// googletest builds a new fixture for each test, so directory and box record start fresh. The
// window is a local of the test body and is therefore destroyed before boxes and dir.
class MainWindow : public testing::Test {
protected:
    std::unique_ptr<ZanfirelMain> open() { return openMainWindow(); }
    QString label11(ZanfirelMain& w) { return child<QLabel>(w, "Label11")->text(); }

    WorkingTempDir dir;
    Boxes boxes;
};

// One expected rectangle in twips, 1440 to the inch, relative to the central widget. At 96 dpi 15
// twips make a pixel, so LAreas at 150, 900 stands at 10, 60 and is 117 pixels wide.
struct ControlPlace {
    const char* name;
    int left, top, width, height;
};

TEST_F(MainWindow, ControlsStandWhereTheirTwipsSayInTheInnerArea) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    auto w = open();
    // The expected pixels are computed with the window's own resolution, so the test does not
    // depend on a 96 dpi screen.
    const qreal dpi = Twips::logicalDpi(w.get());
    EXPECT_EQ(w->windowTitle(), "郵便番号検索 (Zanfirel Ver 1.023)");
    QWidget* inner = w->centralWidget();
    // At 96 dpi this is 633 by 469 pixels, for the area inside the menu bar and frame.
    EXPECT_EQ(inner->size(), QSize(Twips::toPixels(9495, dpi), Twips::toPixels(7035, dpi)));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
    // menu bar.
    EXPECT_EQ(inner->y(), w->menuBar()->geometry().bottom() + 1) << "below the menu bar";
    // geometry() leaves out the window frame; adding the central widget's offset gives the screen
    // position of the inner area, 65, 124 at 96 dpi.
    EXPECT_EQ(w->geometry().topLeft() + inner->pos(),
              QPoint(Twips::toPixels(975, dpi), Twips::toPixels(1860, dpi)));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(w->size(), w->minimumSize()) << "the window keeps its size";
    EXPECT_EQ(w->size(), w->maximumSize());

    const ControlPlace places[] = {
        {"LAreas", 150, 900, 1755, 1815},   {"LAdDiv", 1920, 900, 1755, 1815},
        {"LCities", 3750, 900, 5565, 1815}, {"LTown", 150, 3150, 9165, 3180},
        {"TName", 150, 270, 8115, 285},     {"Label1", 150, 630, 525, 225},
        {"Label2", 1920, 630, 1065, 225},   {"Label3", 3750, 630, 855, 225},
        {"C_END", 8550, 6510, 765, 345},    {"Label4", 150, 6510, 2445, 195},
        {"Label5", 150, 6720, 2355, 195},   {"Label6", 6720, 660, 615, 225},
        {"Label7", 180, 2880, 555, 225},    {"Label8", 1380, 2880, 975, 225},
        {"Label9", 4800, 2880, 855, 225},   {"Label10", 7920, 2880, 855, 225},
        {"Option1_0", 7560, 660, 735, 225}, {"Option1_1", 8430, 660, 915, 225},
        {"Label11", 6720, 30, 2715, 195},
    };
    for (const ControlPlace& p : places) {
        QWidget* c = child<QWidget>(*w, p.name);
        // Passing over a missing control avoids a null dereference and still lets the remaining
        // rows be checked.
        if (!c)
            continue; // child() has reported it
        EXPECT_EQ(c->parentWidget(), inner) << p.name;
        EXPECT_EQ(c->geometry(), Twips::toPixels(p.left, p.top, p.width, p.height, dpi)) << p.name;
    }
}

TEST_F(MainWindow, CaptionsFontsAndNames) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    auto w = open();
    // The comparison is exact, so half-width kana such as ｶﾅ名 must not be turned into full-width.
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"Label1", "地域"}, {"Label2", "都道府県名"}, {"Label3", "市町村名"},
                    {"Label6", "ｶﾅ名"}, {"Label7", "〒"},         {"Label8", "町域名"},
                    {"Label9", "ｶﾅ名"}, {"Label10", "旧（〒）"}};
    for (const auto& c : captions)
        EXPECT_EQ(child<QLabel>(*w, c.name)->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(child<QPushButton>(*w, "C_END")->text(), "閉じる");
    // A focused push button with either property set is pressed by Enter as well as by Space.
    EXPECT_FALSE(child<QPushButton>(*w, "C_END")->isDefault());
    EXPECT_FALSE(child<QPushButton>(*w, "C_END")->autoDefault());
    EXPECT_EQ(child<QRadioButton>(*w, "Option1_0")->text(), "標準");
    EXPECT_EQ(child<QRadioButton>(*w, "Option1_1")->text(), "カナ順");
    EXPECT_TRUE(child<QRadioButton>(*w, "Option1_0")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(*w, "Option1_1")->isChecked());

    // The lists and the address line use the terminal font, the labels and buttons below the
    // proportional one. Both are 9.75 points, which is 13 pixels at 96 dpi.
    for (const char* name : {"LAreas", "LAdDiv", "LCities", "LTown", "TName"}) {
        const QFont f = child<QWidget>(*w, name)->font();
        EXPECT_EQ(f.family(), Fonts::terminalFamily()) << name;
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.75) << name;
        EXPECT_FALSE(f.bold()) << name;
    }
    for (const char* name : {"Label1", "Label11", "C_END", "Option1_0", "Label10"}) {
        EXPECT_EQ(child<QWidget>(*w, name)->font().family(), Fonts::msPGothicFamily()) << name;
        EXPECT_DOUBLE_EQ(child<QWidget>(*w, name)->font().pointSizeF(), 9.75) << name;
    }
    // Lists and text boxes carry no caption of their own, so a screen reader depends on these
    // names. The four lists repeat the caption of the label above them.
    const struct {
        const char* name;
        const char* accessible;
    } names[] = {{"LAreas", "地域"},
                 {"LAdDiv", "都道府県名"},
                 {"LCities", "市町村名"},
                 {"LTown", "町域名"},
                 {"TName", "住所"}};
    for (const auto& n : names)
        EXPECT_EQ(child<QWidget>(*w, n.name)->accessibleName(), QString::fromUtf8(n.accessible));
    EXPECT_TRUE(w->windowIcon().availableSizes().contains(QSize(32, 32)));
}

TEST_F(MainWindow, MenusWithAccessKeysAndTheExitShortcut) {
    // No database is put in place: the menus must be there without one.
    auto w = open();
    QStringList titles;
    for (QAction* a : w->menuBar()->actions())
        titles << a->text();
    // The ampersand marks the access key, so Alt+F opens the first menu.
    EXPECT_EQ(titles, (QStringList{"ﾌｧｲﾙ(&F)", "ﾂｰﾙ(&T)", "その他(&H)"}));
    EXPECT_EQ(child<QAction>(*w, "Menu_End")->text(), "終了(&X)");
    EXPECT_EQ(child<QAction>(*w, "Menu_End")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(child<QAction>(*w, "Menu_DbSet")->text(), "Dbｾｯﾄ");
    EXPECT_EQ(child<QAction>(*w, "Menu_Explanation")->text(), "説明");
    EXPECT_TRUE(child<QMenu>(*w, "Menu_Ohter"));
}

TEST_F(MainWindow, TabMovesThroughTheListsTheBoxTheButtonAndTheOptions) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    auto w = open();
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below dereferences it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 7; ++i) {
        // The focus widget is asked for again on each turn, since the key has to go to the control
        // the last Tab reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // order holds eight names, the starting control and one per Tab press. Only seven are
    // compared, so where the focus goes after Option1_0 is left open.
    EXPECT_EQ(order.mid(0, 7),
              (QStringList{"LAreas", "LAdDiv", "LCities", "LTown", "TName", "C_END", "Option1_0"}));
    EXPECT_EQ(child<ListBox>(*w, "LAreas")->ListIndex(), -1) << "focus alone selects nothing";
}

TEST_F(MainWindow, StartUpShowsTheDateAndEveryAreaGroupInCodeOrder) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), "2026/05/29");
    auto w = open();
    EXPECT_EQ(label11(*w), "最終更新日  2026/05/29");
    EXPECT_EQ(items(*w, "LAreas"),
              (QStringList{"北海道", "東北", "関東", "中部", "近畿", "中国", "四国", "九州"}))
        << "every group, though no prefecture is in AdDiv";
    EXPECT_EQ(child<ListBox>(*w, "LAreas")->ListIndex(), -1);
    EXPECT_EQ(child<QLineEdit>(*w, "TName")->text(), "");
    EXPECT_TRUE(boxes.shown.empty());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_TRUE(QApplication::focusWidget()) << "a control has the focus";
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "LAreas");
}

TEST_F(MainWindow, StartUpWithoutADatabaseLeavesTheWindowEmptyAndSaysNothing) {
    auto w = open();
    // This caption stands while no database has been read; a file that opens but has no date gives
    // 最終更新日 with nothing after it.
    EXPECT_EQ(label11(*w), "更新日付");
    EXPECT_TRUE(items(*w, "LAreas").isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
    // SQLite by default creates a missing file on opening, so an ordinary open would leave an
    // empty database behind.
    EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.mdb"))) << "no database is created";
}

TEST_F(MainWindow, StartUpWithANullDateAndNoAreas) {
    // The empty list gives no areas and the invalid QVariant stands for a Null date.
    TestDatabase::createWithAreas(dir.file("Zanfirel.mdb"), {}, QVariant());
    auto w = open();
    EXPECT_EQ(label11(*w), "最終更新日  ");
    EXPECT_TRUE(items(*w, "LAreas").isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindow, StartUpOnAFileWithoutItsDateRowShowsNoDateAndStillTheAreas) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    // This is the Access form of a delete, which SQLite does not parse itself, hence execute() and
    // not rawExecute(). The brackets are there because Update is also a keyword.
    TestDatabase::execute(dir.file("Zanfirel.mdb"), "Delete Update.* FROM [Update]");
    auto w = open();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(label11(*w), "最終更新日  ");
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
    EXPECT_TRUE(w->isVisible());
}

// A Zanfirel.mdb that is there but cannot be used says why, once the window
// shows, and leaves the lists empty; a missing one stays silent (above).
TEST_F(MainWindow, StartUpOnAFileThatCannotBeUsedSaysWhyWithEmptyLists) {
    // make builds the unusable file at the given path, and saying is a fragment the message must
    // contain to name the cause.
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* saying;
    } cases[] = {
        {"random bytes", [](const QString& p) { TestFiles::write(p, QByteArray(4096, '\x5a')); },
         "Zanfirel.mdb"},
        {"no bytes", [](const QString& p) { TestFiles::write(p, QByteArray()); }, "Zanfirel.mdb"},
        {"no Town table",
         [](const QString& p) {
             // Starting from a complete database leaves the dropped table as the one thing wrong
             // with it.
             TestDatabase::createDelivered(p);
             TestDatabase::rawExecute(p, "DROP TABLE Town");
         },
         "Town"},
        {"a trigger",
         [](const QString& p) {
             TestDatabase::createDelivered(p);
             // The trigger does not fire in this test; its presence alone must make the window
             // refuse the file.
             TestDatabase::rawExecute(p, "CREATE TRIGGER Wipe AFTER DELETE ON Town BEGIN "
                                         "DELETE FROM Areas; END");
         },
         "トリガー"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one directory and file name, so the previous file has to go before the
        // next is made.
        QFile::remove(dir.file("Zanfirel.mdb"));
        c.make(dir.file("Zanfirel.mdb"));
        boxes.shown.clear();
        auto w = open();
        // Lets queued events run, so that a message put off until the window shows is recorded
        // before the check.
        QCoreApplication::processEvents();
        // An ASSERT, because shown[0] is read next; a failure here ends the remaining cases too.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_FALSE(boxes.shown[0].question);
        EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8(c.saying)))
            << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains("郵便番号データを表示できません。"));
        EXPECT_EQ(label11(*w), "更新日付");
        EXPECT_TRUE(items(*w, "LAreas").isEmpty());
    }
}

// A file another program holds locked at the start is opened when the user
// comes back to the window once the lock is gone, without starting the
// program again.
TEST_F(MainWindow, AFileLockedAtTheStartIsOpenedAtTheNextClick) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("Zanfirel.mdb").toUtf8().constData(), &other), SQLITE_OK);
    // The exclusive transaction is held open by a second connection, which shuts the window out as
    // another program would.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto w = open();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(items(*w, "LAreas").isEmpty());
    // Sent straight to the window, so no real change of focus is needed. sendEvent() does not take
    // ownership, which is why the same object can be sent twice.
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w.get(), &activated);
    EXPECT_TRUE(items(*w, "LAreas").isEmpty()) << "still locked";
    EXPECT_EQ(boxes.shown.size(), 1u) << "tried again quietly";
    // Nothing was written; the commit only ends the transaction and with it the lock.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCoreApplication::sendEvent(w.get(), &activated);
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
    EXPECT_EQ(label11(*w), "最終更新日  2026/05/29");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(MainWindow, ExitQuestionNoChangesNothing) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    // Must be set before the question is asked, because the handler gets its answer from here.
    boxes.answer = MessageBox::No;
    auto w = open();
    QSignalSpy ended(w.get(), &ZanfirelMain::programEnded);
    w->Menu_End_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].question);
    EXPECT_EQ(boxes.shown[0].text, "終了しますか？");
    EXPECT_EQ(boxes.shown[0].title, "Zanfirel");
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
}

TEST_F(MainWindow, CtrlXAsksAndYesEndsTheProgramEvenFromTheTextBox) {
    auto w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QSignalSpy ended(w.get(), &ZanfirelMain::programEnded);
    auto* name = child<QLineEdit>(*w, "TName");
    name->setFocus();
    // With the text selected and focused, Ctrl+X would normally cut it. Unchanged text afterwards
    // shows that the menu shortcut took the key first.
    name->setText("123-4567  京都府");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "終了しますか？");
    // No answer is set in this test, so it relies on Boxes answering Yes by default.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(name->text(), "123-4567  京都府") << "Ctrl+X did not cut";
}

TEST_F(MainWindow, CloseButtonEndsTheProgramWithoutAQuestion) {
    auto w = open();
    QSignalSpy ended(w.get(), &ZanfirelMain::programEnded);
    QTest::mouseClick(child<QPushButton>(*w, "C_END"), Qt::LeftButton);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindow, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    auto w = open();
    // Dropped after start-up has filled the areas, so the error first appears inside the click
    // handler.
    TestDatabase::rawExecute(dir.file("Zanfirel.mdb"), "DROP TABLE AdDiv");
    // The index counts from zero, so 4 is 近畿 and 2 below is 関東.
    choose(*w, "LAreas", 4);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(boxes.shown[0].question);
    EXPECT_TRUE(boxes.shown[0].text.contains("AdDiv")) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(w->isVisible());
    // A different area is chosen, and a second box shows that the handler ran again and was not
    // left blocked by the first error.
    choose(*w, "LAreas", 2);
    EXPECT_EQ(boxes.shown.size(), 2u) << "the next click is handled again";
}

} // namespace
