// The lookup window on real widgets beside the real main window and database.

#include "gui/lookupwindow/LookupWindow.h"
#include "support/ChooserDriver.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Drives the lookup window with keys, input method commits and mouse clicks, then reads back its
// rows and count, the main window's lists and address line, or the clipboard. Most tests share a
// fixture that fills a database in a temporary directory with the records read here, opens the
// main window and reaches the lookup with Ctrl+F. Several of them refresh, replace, edit or lock
// that file under the open windows, to check when it is read again. The separate suite near the
// end sets up its own directory, because it needs a database without rows or none at all.
QString realRecords() {
    return QString::fromUtf8(TestFiles::read(QStringLiteral(TOWN_RECORDS)));
}

// Everything the drill-down shows: each list with its selection, the order
// option and the address line.
QStringList mainWindowState(ZanfirelMain& w) {
    QStringList state;
    for (const char* name : {"LAreas", "LAdDiv", "LCities", "LTown"}) {
        auto* list = child<ListBox>(w, name);
        // The selected index is kept beside the items, so two lists with equal contents but
        // different selections do not compare equal.
        state << QString::fromLatin1(name) + u':' + QString::number(list->ListIndex()) + u':' +
                     items(w, name).join(u'|');
    }
    state << QString::number(child<QRadioButton>(w, "Option1_1")->isChecked());
    state << child<QLineEdit>(w, "TName")->text();
    return state;
}

// Members are destroyed in reverse order of declaration: the main window goes first, then the
// boxes, and last the directory with the database.
class LookupWindowTest : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), realRecords());
        w = openMainWindow();
    }

    // Finds the lookup by its object name among the main window's children. A failed EXPECT does
    // not stop the test, and ASSERT cannot be used in a function that returns a value, so the
    // result may be null. After a close, another call is expected to give the same object again.
    LookupWindow* openLookup() {
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        auto* lookup = w->findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
        EXPECT_TRUE(lookup && lookup->isVisible());
        return lookup;
    }
    QLineEdit* box(LookupWindow* l) { return child<QLineEdit>(*l, "search"); }
    QTableView* table(LookupWindow* l) { return child<QTableView>(*l, "results"); }
    QString count(LookupWindow* l) { return child<QLabel>(*l, "count")->text(); }
    QStringList column(LookupWindow* l, int column) {
        QStringList out;
        const QAbstractItemModel* m = table(l)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, column).data().toString();
        return out;
    }
    // Text as an input method commits it.
    void commit(QWidget* target, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(target, &event);
    }
    // Clears the box first, because a commit inserts at the cursor and would otherwise add to the
    // old text. Clearing also makes typing the same text twice a real change, which the tests that
    // expect a second read of the file depend on.
    void type(LookupWindow* l, const QString& text) {
        box(l)->clear();
        commit(box(l), text);
    }
    void chooseRow(LookupWindow* l, int row) {
        table(l)->setCurrentIndex(table(l)->model()->index(row, 0));
    }

    WorkingTempDir dir;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
};

TEST_F(LookupWindowTest, TheMenuItemStandsRightAfterDbSetWithCtrlF) {
    auto* tool = w->findChild<QMenu*>(QStringLiteral("Menu_Tool"));
    ASSERT_TRUE(tool);
    QStringList captions;
    for (QAction* a : tool->actions())
        captions << a->text();
    // Only the first two captions are compared, so items further down the menu may change freely.
    EXPECT_EQ(captions.mid(0, 2), (QStringList{"Dbｾｯﾄ", "検索(&S)..."}));
    EXPECT_EQ(tool->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
}

TEST_F(LookupWindowTest, TypingShowsTheResultsAndTheirCount) {
    LookupWindow* l = openLookup();
    QTest::keyClicks(box(l), "618");
    EXPECT_EQ(count(l), "2 件");
    EXPECT_EQ(column(l, 0), (QStringList{"618-0000", "618-0000"}));
    EXPECT_EQ(column(l, 1), (QStringList{"京都府乙訓郡大山崎町", "大阪府三島郡島本町"}));
    EXPECT_EQ(column(l, 2), (QStringList{"ｷｮｳﾄﾌ ｵﾄｸﾆｸﾞﾝｵｵﾔﾏｻﾞｷﾁｮｳ", "ｵｵｻｶﾌ ﾐｼﾏｸﾞﾝｼﾏﾓﾄﾁｮｳ"}));
    // These records stand for a whole city: the town name 以下に掲載がない場合 appears in the notes, and the
    // address in column 1 ends with the city.
    EXPECT_EQ(column(l, 3), (QStringList{"以下に掲載がない場合", "以下に掲載がない場合"}));
    // Two backspaces turn 618 into 6, which finds the three towns under 604 as well: 2 + 3 = 5
    // rows, the lowest code first.
    QTest::keyClick(box(l), Qt::Key_Backspace);
    QTest::keyClick(box(l), Qt::Key_Backspace);
    EXPECT_EQ(count(l), "5 件");
    EXPECT_EQ(column(l, 0).first(), "604-0000");
}

TEST_F(LookupWindowTest, TextStillBeingComposedDoesNotSearch) {
    LookupWindow* l = openLookup();
    // The first argument is preedit text, which the box displays but does not count as its text.
    // The count must stay empty and not become "0 件", which would mean that a search had run.
    QInputMethodEvent composing(QStringLiteral("にじょう"), {});
    QCoreApplication::sendEvent(box(l), &composing);
    EXPECT_EQ(table(l)->model()->rowCount(), 0);
    EXPECT_EQ(count(l), "");
    commit(box(l), QStringLiteral("二条"));
    EXPECT_EQ(column(l, 1), QStringList{"京都府京都市中京区二条油小路町"});
    EXPECT_EQ(count(l), "1 件");
}

// The line below says which data is searched as soon as the window opens,
// before anything was typed; the data read then serves the first search.
TEST_F(LookupWindowTest, TheLineBelowSaysWhichDataFromTheStart) {
    LookupWindow* l = openLookup();
    QLabel* status = child<QLabel>(*l, "status");
    // The line may be filled after the window is shown, so it is polled for up to five seconds;
    // its ending tells that it is complete.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().endsWith(u" 事業所"); }, 5000))
        << status->text().toStdString();
    EXPECT_TRUE(status->text().contains(u"日本郵便のデータ、")) << status->text().toStdString();
    // Reading the data for the line must not look like a search: no count and no rows until text
    // is entered.
    EXPECT_EQ(count(l), "");
    EXPECT_EQ(table(l)->model()->rowCount(), 0);
    type(l, QStringLiteral("京都"));
    EXPECT_EQ(count(l), "7 件");
}

TEST_F(LookupWindowTest, AQueryThatMatchesNothingShowsNoRows) {
    LookupWindow* l = openLookup();
    type(l, QStringLiteral("札幌"));
    EXPECT_EQ(table(l)->model()->rowCount(), 0);
    EXPECT_EQ(count(l), "0 件");
    EXPECT_FALSE(child<QPushButton>(*l, "show")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*l, "copy")->isEnabled());
    // Enter with no row to show must do nothing, not even raise a message box.
    QTest::keyClick(box(l), Qt::Key_Return);
    EXPECT_TRUE(boxes.shown.empty());
}

// 表示 leaves the main window exactly as clicks on the same items do, with the
// order option as the user set it.
TEST_F(LookupWindowTest, ShowLeavesTheMainWindowAsTheClicksWould) {
    // One case: a failed step ends the case, not the cases after it.
    const auto compare = [&](bool kanaOrder, const char* query) {
        // Two further main windows on the same database: one is led to the town by clicks on its
        // lists, the other by the lookup, and their states are compared at the end.
        auto clicked = openMainWindow();
        auto shown = openMainWindow();
        // The order option is set in both windows before anything is chosen, as it belongs to the
        // compared state.
        if (kanaOrder) {
            child<QRadioButton>(*clicked, "Option1_1")->click();
            child<QRadioButton>(*shown, "Option1_1")->click();
        }
        // The query decides the path to click: 島本 leads through 大阪府 and 三島郡島本町 to 618-0000, and
        // 6040983 through 京都府 and 京都市中京区 to 604-0983.
        const bool osaka = QString::fromUtf8(query) == u"島本";
        choose(*clicked, "LAreas", "近畿");
        choose(*clicked, "LAdDiv", osaka ? "大阪府" : "京都府");
        const QStringList cities = items(*clicked, "LCities");
        // Cities and towns are found by how their text begins, so the test holds for either order.
        // The ASSERT after each search keeps a past-the-end iterator from being turned into a row
        // number.
        const auto city = std::find_if(cities.begin(), cities.end(), [&](const QString& c) {
            return c.startsWith(osaka ? "三島郡島本町" : "京都市中京区");
        });
        ASSERT_NE(city, cities.end());
        choose(*clicked, "LCities", static_cast<int>(city - cities.begin()));
        const QStringList towns = items(*clicked, "LTown");
        const auto first = std::find_if(towns.begin(), towns.end(), [&](const QString& t) {
            return t.startsWith(osaka ? "618-0000" : "604-0983");
        });
        ASSERT_NE(first, towns.end());
        choose(*clicked, "LTown", static_cast<int>(first - towns.begin()));

        QTest::keyClick(shown.get(), Qt::Key_F, Qt::ControlModifier);
        auto* l = shown->findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
        ASSERT_TRUE(l);
        type(l, QString::fromUtf8(query));
        ASSERT_EQ(table(l)->model()->rowCount(), 1);
        // No row is chosen beforehand: 表示 has to take the single result by itself.
        QTest::mouseClick(child<QPushButton>(*l, "show"), Qt::LeftButton);
        EXPECT_EQ(mainWindowState(*shown), mainWindowState(*clicked));
        EXPECT_TRUE(boxes.shown.empty());
    };
    for (bool kanaOrder : {false, true}) {
        for (const char* query : {"6040983", "島本"}) {
            SCOPED_TRACE(std::string(query) + (kanaOrder ? ", kana order" : ", code order"));
            compare(kanaOrder, query);
        }
    }
}

TEST_F(LookupWindowTest, EnterAndDoubleClickShowTheChosenRow) {
    LookupWindow* l = openLookup();
    type(l, QStringLiteral("618"));
    // The first Down only moves the focus from the box into the table; the second goes on to row
    // 1, the town in 大阪府, which Return then shows.
    QTest::keyClick(box(l), Qt::Key_Down);
    EXPECT_EQ(l->focusWidget(), table(l));
    QTest::keyClick(table(l), Qt::Key_Down);
    QTest::keyClick(table(l), Qt::Key_Return);
    EXPECT_EQ(child<ListBox>(*w, "LAdDiv")->Text(), "大阪府");
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // table. The main window stands on 大阪府 by now, so 京都府 can only come from the mouse on row 0.
    const QRect first = table(l)->visualRect(table(l)->model()->index(0, 1));
    QTest::mouseClick(table(l)->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(table(l)->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(child<ListBox>(*w, "LAdDiv")->Text(), "京都府");
    EXPECT_EQ(child<QLineEdit>(*w, "TName")->text(), "618-0000  京都府乙訓郡大山崎町");
}

TEST_F(LookupWindowTest, CopyPutsTheAddressLineOnTheClipboard) {
    LookupWindow* l = openLookup();
    // The postal mark and the hyphen in the query must not keep it from finding 604-0983.
    type(l, QStringLiteral("〒604-0983"));
    QTest::mouseClick(child<QPushButton>(*l, "copy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "〒604-0983 京都府京都市中京区笹屋町");
    type(l, QStringLiteral("6040000"));
    // Ctrl+C is pressed in the table, because a line edit takes that key for its own selected
    // text.
    table(l)->setFocus();
    QTest::keyClick(table(l), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "〒604-0000 京都府京都市中京区");
}

TEST_F(LookupWindowTest, EscClosesAndShowingAgainSelectsTheText) {
    LookupWindow* l = openLookup();
    type(l, QStringLiteral("京都"));
    QTest::keyClick(box(l), Qt::Key_Escape);
    EXPECT_FALSE(l->isVisible());
    // Esc hides the window without deleting it: Ctrl+F brings back the same object with its text
    // and rows, and the text is selected so that typing replaces it.
    EXPECT_EQ(openLookup(), l);
    EXPECT_EQ(box(l)->selectedText(), "京都");
    // 東京都 holds 京都 as well.
    EXPECT_EQ(table(l)->model()->rowCount(), 7);
}

TEST_F(LookupWindowTest, ARefreshWhileTheWindowIsOpenSearchesTheNewData) {
    LookupWindow* l = openLookup();
    type(l, QStringLiteral("604"));
    EXPECT_EQ(count(l), "3 件");
    TestFiles::write(
        dir.file("KEN_ALL.CSV"),
        Cp932Text::encode(kenAllRecord("26104", "604  ", "6048131", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼﾅｶｷﾞｮｳｸ",
                                       "ﾋｼﾔﾁｮｳ", "京都府", "京都市中京区", "菱屋町")));
    {
        ChooserDriver chooser({"KEN_ALL.CSV"});
        w->Menu_DbSet_Click();
    }
    // The refresh replaces the towns and does not add to them, so the single record of the CSV is
    // all that is left.
    ASSERT_EQ(TestDatabase::column(dir.file("Zanfirel.mdb"), "SELECT * FROM Town", "TownName"),
              QStringList{"菱屋町"});
    // Nothing is typed after the refresh: the window searches for the 604 still in its box by
    // itself, and three rows become one.
    EXPECT_EQ(count(l), "1 件");
    EXPECT_EQ(column(l, 1), QStringList{"京都府京都市中京区菱屋町"});
    QTest::mouseClick(child<QPushButton>(*l, "show"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(*w, "TName")->text(), "604-8131  京都府京都市中京区菱屋町");
}

// Another instance's refresh swaps a file of other data in under the name,
// with more towns before the one chosen in its city: the lookup finds the
// new data, and 表示 places the town by what it is, not by its former row.
TEST_F(LookupWindowTest, AFileSwappedInByAnotherInstanceIsSearchedAndShown) {
    LookupWindow* l = openLookup();
    type(l, QStringLiteral("二条油小路"));
    ASSERT_EQ(count(l), "1 件");
    const auto record = [](const char* code, const char* kana, const char* name) {
        return kenAllRecord("26104", "604  ", code, "ｷｮｳﾄﾌ", "ｷｮｳﾄｼﾅｶｷﾞｮｳｸ", kana, "京都府",
                            "京都市中京区", name);
    };
    // This date is expected in Label11 later, which proves that the main window has read the
    // swapped file as well.
    TestDatabase::createDelivered(dir.file("other.mdb"), "2026/05/26");
    TestDatabase::importCsv(dir.file("other.mdb"),
                            record("6048131", "ﾋｼﾔﾁｮｳ", "菱屋町") +
                                record("6048132", "ﾍﾞﾂﾁｮｳ", "別町") +
                                record("6040051", "ﾆｼﾞｮｳｱﾌﾞﾗﾉｺｳｼﾞﾁｮｳ", "二条油小路町"));
    ASSERT_EQ(std::rename(qPrintable(dir.file("other.mdb")), qPrintable(dir.file("Zanfirel.mdb"))),
              0);

    // Nothing is typed between the swap and this click, so the row being shown still comes from
    // the former file and the click itself has to lead to the new one.
    QTest::mouseClick(child<QPushButton>(*l, "show"), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  2026/05/26");
    // The town is the third record of the new file, hence row 2 when counted from 0.
    EXPECT_EQ(child<ListBox>(*w, "LTown")->ListIndex(), 2);
    EXPECT_EQ(child<QLineEdit>(*w, "TName")->text(), "604-0051  京都府京都市中京区二条油小路町");
    EXPECT_EQ(count(l), "1 件") << "the text shown is searched again in the new data";

    // 6048 finds 604-8131 and 604-8132 but not 604-0051, so two rows are left.
    type(l, QStringLiteral("6048"));
    EXPECT_EQ(column(l, 1), (QStringList{"京都府京都市中京区菱屋町", "京都府京都市中京区別町"}));
    // Closing and opening again must keep the results of the new data, not bring back those of the
    // former file.
    l->close();
    EXPECT_EQ(openLookup(), l);
    EXPECT_EQ(count(l), "2 件");
}

// A file written in place, as by a refresh whose compaction failed, is read
// again at the next search.
TEST_F(LookupWindowTest, AFileWrittenInPlaceIsReadAgain) {
    LookupWindow* l = openLookup();
    type(l, QStringLiteral("604"));
    ASSERT_EQ(count(l), "3 件");
    // Three towns have codes under 604; deleting 604-0051 from the same file leaves two.
    TestDatabase::rawExecute(dir.file("Zanfirel.mdb"),
                             "DELETE FROM Town WHERE NewPostCD = '6040051';");
    type(l, QStringLiteral("604"));
    EXPECT_EQ(count(l), "2 件");
}

// A file that another process holds locked at a search cannot be read then;
// the next search reads it, once the lock is gone.
TEST_F(LookupWindowTest, AFailureToReadIsNotKept) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qPrintable(dir.file("Zanfirel.mdb")), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, without any write. With SQLite's rollback journal it
    // also shuts out readers on other connections.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LookupWindow* l = openLookup();
    type(l, QStringLiteral("京都"));
    // The count names the file that could not be read; "0 件" would pass for a search that found
    // nothing.
    EXPECT_TRUE(count(l).contains("Zanfirel.mdb")) << count(l).toStdString();
    EXPECT_EQ(table(l)->model()->rowCount(), 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    type(l, QStringLiteral("京都"));
    EXPECT_EQ(count(l), "7 件");
}

// The first search reads the whole file: meanwhile the count says so, under
// the wait cursor, and both are gone once the results show.
TEST_F(LookupWindowTest, TheCountSaysThatTheDataIsReadUnderTheWaitCursor) {
    // Stays null until the window is built, so the callback below tests it before use in case it
    // is called during construction.
    LookupWindow* window = nullptr;
    QStringList seen;
    // This lookup is built without a main window. Its first callback supplies the path of the
    // database and here doubles as a probe: it notes the cursor and the count at the moment the
    // path is asked for. The second stands in for showing a town and reports success.
    LookupWindow own(
        [&] {
            // overrideCursor is null when no override is set, which is recorded as -1.
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen << QStringLiteral("%1 %2")
                        .arg(cursor ? int(cursor->shape()) : -1)
                        .arg(window ? count(window) : QString());
            // A count starting with 読 is the reading message, so the picture is taken while the
            // data is still being read.
            if (window && count(window).startsWith(u'読')) {
                QDir().mkpath(QStringLiteral(SCREENSHOTS));
                window->grab().save(QStringLiteral(SCREENSHOTS "/lookup reading.png"));
            }
            return dir.file("Zanfirel.mdb");
        },
        [](const TownPlace&) { return true; });
    window = &own;
    own.showAndSelect();
    type(window, QStringLiteral("京都"));
    EXPECT_TRUE(seen.contains(QStringLiteral("%1 読み込み中…").arg(int(Qt::WaitCursor))))
        << seen.join(" / ").toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(count(window), "7 件");
    // Only what the second search records counts from here on; it must use the data already in
    // memory, so the reading message may not appear.
    seen.clear();
    type(window, QStringLiteral("二条"));
    EXPECT_FALSE(seen.join(' ').contains("読み込み中")) << "read once";
}

// Format characters, invisible in the box, do not hide what the text finds.
TEST_F(LookupWindowTest, FormatCharactersInTheTextAreIgnored) {
    LookupWindow* l = openLookup();
    // The characters stand before, after and inside the word: direction marks, a zero width space
    // and a right-to-left override. Each text must find the same 7 rows as plain 京都.
    for (const char* text : {"\u200f京都\u200e", "京\u200b都", "\u202e京都"}) {
        SCOPED_TRACE(text);
        type(l, QString::fromUtf8(text));
        EXPECT_EQ(count(l), "7 件");
    }
}

TEST(LookupWindowData, ADatabaseWithoutDataRowsFindsNothing) {
    WorkingTempDir dir;
    Boxes boxes;
    // No records are imported. An empty database is no failure, so the count is a plain "0 件" and
    // does not name the file.
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    auto w = openMainWindow();
    QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
    auto* l = w->findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
    ASSERT_TRUE(l);
    QTest::keyClicks(child<QLineEdit>(*l, "search"), "6");
    EXPECT_EQ(child<QLabel>(*l, "count")->text(), "0 件");
    EXPECT_EQ(child<QTableView>(*l, "results")->model()->rowCount(), 0);
}

TEST(LookupWindowData, NoDatabaseSaysSoAndFindsNothing) {
    WorkingTempDir dir;
    Boxes boxes;
    auto w = openMainWindow();
    QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
    auto* l = w->findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
    ASSERT_TRUE(l);
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("京都"));
    QCoreApplication::sendEvent(child<QLineEdit>(*l, "search"), &typed);
    // A missing file is told apart from an empty one: the count names the file.
    EXPECT_TRUE(child<QLabel>(*l, "count")->text().contains("Zanfirel.mdb"));
    EXPECT_EQ(child<QTableView>(*l, "results")->model()->rowCount(), 0);
    // The file arrives: the next search after the window is told reads it.
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    TestDatabase::importCsv(dir.file("Zanfirel.mdb"), realRecords());
    // Nothing is typed again: this call makes the window repeat the search for the 京都 still in its
    // box, so the import has to be finished before it.
    l->databaseChanged();
    EXPECT_EQ(child<QLabel>(*l, "count")->text(), "7 件");
}

// A text pasted by mistake is cut to what the search box takes, and a list
// of words is read as an address alone: each keystroke stays quick, and the
// count says what was searched.
TEST_F(LookupWindowTest, APastedTextIsCutAndTooManyTermsAreNotSearchedFor) {
    LookupWindow* l = openLookup();
    QStringList words;
    for (int i = 0; i < 16000; ++i)
        words << QStringLiteral("町");
    // 16000 words and 15999 spaces make 31999 characters. Cut to 200, they still hold 100 words,
    // well over the 32 that are searched for as terms.
    type(l, words.join(u' '));
    EXPECT_EQ(box(l)->text().size(), LookupWindow::longestText);
    EXPECT_EQ(table(l)->model()->rowCount(), 0);
    EXPECT_EQ(count(l), "0 件 (語が多すぎるため、住所としてだけ読みました。32 語まで)");

    // Without spaces the text is a single term, so the limit on terms is not reached and the count
    // mentions only the cut.
    type(l, QString(100000, u'町'));
    EXPECT_EQ(box(l)->text().size(), LookupWindow::longestText);
    EXPECT_EQ(count(l), "0 件 (200 文字までを検索しました)");

    // The most terms are still searched for.
    words = QStringList(LookupWindow::mostTerms, QStringLiteral("町"));
    // 32 words and 31 spaces make 63 characters, within both limits, so the count carries no note
    // in brackets.
    type(l, words.join(u' '));
    EXPECT_GT(table(l)->model()->rowCount(), 0);
    EXPECT_FALSE(count(l).contains(u'('));
}

TEST_F(LookupWindowTest, Screenshots) {
    LookupWindow* l = openLookup();
    // The directory has to exist first, because saving a picture does not create it.
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    for (const char* query : {"京都 二条", "618"}) {
        type(l, QString::fromUtf8(query));
        // Lets pending layout and paint events run before the window is grabbed.
        QCoreApplication::processEvents();
        const QString file =
            QStringLiteral(SCREENSHOTS "/lookup %1.png").arg(QString::fromUtf8(query));
        EXPECT_TRUE(l->grab().save(file));
    }
}

} // namespace
