// An address pasted into the lookup window, on the delivered database.

#include "gui/lookupwindow/LookupResultModel.h"
#include "gui/lookupwindow/LookupWindow.h"
#include "gui/ui/ListBox.h"
#include "support/TempDir.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Pastes addresses into the lookup window and checks the rows it lists, what the copy button puts
// on the clipboard and where the show button leads the main window. Before a test runs, the
// fixture copies the delivered database into a temporary directory, opens the main window there
// and presses Ctrl+F for the lookup window. The tests then put text in by paste() and read single
// table cells by cell(), with row 0 holding the town the address leads to.
class LookupAddressTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(DELIVERED_DB), dir.file("Zanfirel.mdb")));
        // QFile::copy takes the source's permissions along, so a read-only source would give a
        // copy that cannot be written.
        QFile::setPermissions(dir.file("Zanfirel.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        w = openMainWindow();
        QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
        lookup = w->findChild<LookupWindow*>(QStringLiteral("LookupWindow"));
        ASSERT_TRUE(lookup && lookup->isVisible());
    }
    // A commit inserts at the cursor, so the box is emptied first. The text arrives in one event,
    // and the search gets the whole address at once.
    void paste(const QString& text) {
        auto* box = child<QLineEdit>(*lookup, "search");
        box->clear();
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }
    QString cell(int row, int column) {
        return child<QTableView>(*lookup, "results")->model()->index(row, column).data().toString();
    }

    WorkingTempDir dir;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
    LookupWindow* lookup = nullptr;
};

TEST_F(LookupAddressTest, AnAddressShowsItsCodeFirstAndCopiesTheTown) {
    paste(QStringLiteral("神戸市灘区鶴甲3－11"));
    EXPECT_EQ(cell(0, 0), u"657-0011");
    EXPECT_EQ(cell(0, 1), u"兵庫県神戸市灘区鶴甲");
    EXPECT_EQ(cell(0, 3), u"住所から: 町域");
    child<QPushButton>(*lookup, "copy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"〒657-0011 兵庫県神戸市灘区鶴甲");
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(lookup->grab().save(QStringLiteral(SCREENSHOTS "/lookup address.png")));
}

TEST_F(LookupAddressTest, KyotoStreetsAndAddressesThatDoNotDecide) {
    paste(QStringLiteral("京都市上京区五辻通六軒町西入溝前町１０３５"));
    EXPECT_EQ(cell(0, 0), u"602-8319");
    paste(QStringLiteral("大阪市中央区大手前２丁目"));
    EXPECT_EQ(cell(0, 0), u"540-0008");
    // The reason may follow in brackets, as in the next test, so just the start is compared.
    EXPECT_TRUE(cell(0, 3).startsWith(u"住所から: 要確認"));
    EXPECT_EQ(cell(1, 3), u"住所から: 候補");
}

// A floor in a town of high-rise buildings, none of them named: the town
// first, the buildings' floors after it.
TEST_F(LookupAddressTest, AFloorWithNoBuildingNamedListsTheBuildings) {
    paste(QStringLiteral("大阪市北区大淀中１丁目１－８８ ３９階"));
    EXPECT_EQ(cell(0, 0), u"531-0076");
    EXPECT_EQ(cell(0, 3), u"住所から: 要確認 (ビル名が必要)");
    EXPECT_EQ(cell(1, 0), u"531-6039");
    EXPECT_EQ(cell(1, 1), u"大阪府大阪市北区大淀中梅田スカイビルタワーイースト（３９階）");
    EXPECT_EQ(cell(1, 3), u"住所から: 候補");
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(lookup->grab().save(QStringLiteral(SCREENSHOTS "/lookup address building.png")));
}

// Why an address needs a look, in the notes of its first row: a city
// written with one character otherwise, a code of another place.
TEST_F(LookupAddressTest, TheNotesSayWhyAnAddressNeedsALook) {
    paste(QStringLiteral("〒530-0001 京都市中京区二条油小路町２８５"));
    EXPECT_EQ(cell(0, 0), u"604-0051");
    EXPECT_EQ(cell(0, 3),
              u"住所から: 要確認 (郵便番号が住所と合わない: 530-0001は大阪府大阪市北区梅田)");
    paste(QStringLiteral("住所：京都氏中京区二条油小路町２８５"));
    EXPECT_EQ(cell(0, 0), u"604-0051");
    EXPECT_EQ(cell(0, 3), u"住所から: 要確認 (もしかして: 京都市中京区)");
    // The column may be narrower than the note: its tooltip holds all of it.
    EXPECT_TRUE(child<QTableView>(*lookup, "results")
                    ->model()
                    ->index(0, 3)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(u"住所から: 要確認 (もしかして: 京都市中京区)"));
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(lookup->grab().save(QStringLiteral(SCREENSHOTS "/lookup address guess.png")));
}

// A town's 丁目 apart from its lot numbers, and a Kyoto street that none of
// the town's records gives, the record along the same street first.
TEST_F(LookupAddressTest, LotNumbersAndAStreetOfNoneOfTheRecords) {
    paste(QStringLiteral("交野市私部３－１２－５"));
    EXPECT_EQ(cell(0, 0), u"576-0052");
    EXPECT_EQ(cell(0, 3), u"住所から: 丁目の範囲");
    paste(QStringLiteral("交野市私部２１８"));
    EXPECT_EQ(cell(0, 0), u"576-0002");
    paste(QStringLiteral("京都市下京区室町通五条下る大黒町２１５番地"));
    EXPECT_EQ(cell(0, 0), u"600-8161");
    EXPECT_EQ(cell(0, 3), u"住所から: 要確認 (通り名が合わない)");
    EXPECT_EQ(cell(1, 3), u"住所から: 候補");
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(lookup->grab().save(QStringLiteral(SCREENSHOTS "/lookup address street.png")));
}

TEST_F(LookupAddressTest, ShowPlacesTheAddressesTownInTheMainWindow) {
    paste(QStringLiteral("神戸市灘区鶴甲3－11"));
    child<QPushButton>(*lookup, "show")->click();
    EXPECT_TRUE(boxes.shown.empty());
    // Just the town is looked for, since the field also holds the code and the names above the
    // town.
    EXPECT_TRUE(child<QLineEdit>(*w, "TName")->text().contains(u"鶴甲"));
}

} // namespace

namespace {

using Mark = LookupResultModel::Mark;

class LookupAnswerTest : public LookupAddressTest {
protected:
    QVariant role(int row, int column, int role) {
        return child<QTableView>(*lookup, "results")->model()->index(row, column).data(role);
    }
    int rows() { return child<QTableView>(*lookup, "results")->model()->rowCount(); }
    QString count() { return child<QLabel>(*lookup, "count")->text(); }
    QString status() { return child<QLabel>(*lookup, "status")->text(); }
    void choose(int row) {
        auto* table = child<QTableView>(*lookup, "results");
        table->setCurrentIndex(table->model()->index(row, 0));
    }
    // Triggers the item of コピー's choices that begins so.
    void copyAs(const QString& start) {
        auto* menu = lookup->findChild<QMenu*>(QStringLiteral("copyMenu"));
        ASSERT_TRUE(menu);
        for (QAction* a : menu->actions())
            if (a->text().startsWith(start)) {
                a->trigger();
                return;
            }
        FAIL() << start.toStdString();
    }
};

// Whether the answer is sure shows on its row: an icon, a tint, the mark and
// the reason in full in the tooltip and to a screen reader; the rows of the
// term search bear none.
TEST_F(LookupAnswerTest, TheAnswersRowsShowTheirCertainty) {
    struct Case {
        const char* address;
        int row;
        const char* mark;
    };
    for (const Case& c :
         {Case{"神戸市灘区鶴甲3－11", 0, "確定"}, Case{"大阪市中央区大手前２丁目", 0, "要確認"},
          Case{"大阪市中央区大手前２丁目", 1, "候補"}}) {
        paste(QString::fromUtf8(c.address));
        const QString mark = QString::fromUtf8(c.mark);
        EXPECT_FALSE(role(c.row, 0, Qt::DecorationRole).value<QIcon>().isNull()) << c.address;
        EXPECT_EQ(role(c.row, 0, Qt::AccessibleTextRole).toString(), cell(c.row, 0) + u' ' + mark);
        EXPECT_EQ(role(c.row, 2, Qt::AccessibleDescriptionRole).toString(),
                  mark + ": " + cell(c.row, 3));
        EXPECT_TRUE(
            role(c.row, 1, Qt::ToolTipRole).toString().endsWith(mark + ": " + cell(c.row, 3)));
        EXPECT_EQ(role(c.row, 1, Qt::BackgroundRole).isValid(), mark != u"候補") << c.address;
    }
    // The count says it too, with the reason.
    paste(QStringLiteral("神戸市灘区鶴甲3－11"));
    EXPECT_TRUE(count().endsWith(u" ― 確定 (町域)")) << count().toStdString();
    paste(QStringLiteral("大阪市北区大淀中１丁目１－８８ ３９階"));
    EXPECT_TRUE(count().endsWith(u" ― 要確認 (ビル名が必要)")) << count().toStdString();
    paste(QStringLiteral("梅田"));
    EXPECT_FALSE(role(0, 0, Qt::DecorationRole).isValid());
    EXPECT_EQ(role(0, 1, Qt::ToolTipRole).toString(), cell(0, 1));
}

// Each entry once, the towns of the whole name asked for first.
TEST_F(LookupAnswerTest, EachEntryOnceAndWholeTownNamesFirst) {
    for (const char* text : {"大阪市北区天神橋", "奈良市登大路町30", "梅田"}) {
        paste(QString::fromUtf8(text));
        QStringList seen;
        for (int r = 0; r < rows(); ++r)
            seen << cell(r, 0) + cell(r, 1);
        for (const QString& entry : seen)
            EXPECT_EQ(seen.count(entry), 1) << text << ": " << entry.toStdString();
    }
    EXPECT_EQ(cell(0, 1), u"大阪府大阪市北区梅田");
    EXPECT_NE(cell(1, 1).right(2), u"梅田");
}

// コピー's choices, each said for a moment in the line below.
TEST_F(LookupAnswerTest, CopyGivesWhatAFormAsksFor) {
    paste(QStringLiteral("大阪市北区梅田3丁目1番3号"));
    choose(0);
    copyAs(QStringLiteral("郵便番号だけ"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"530-0001");
    EXPECT_EQ(status(), u"コピーしました: 530-0001");
    copyAs(QStringLiteral("〒と住所"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"〒530-0001 大阪府大阪市北区梅田3丁目1番3号");
    copyAs(QStringLiteral("〒と町域"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"〒530-0001 大阪府大阪市北区梅田");
    // A building named after the town stays whole.
    paste(QStringLiteral("大阪府大阪市北区梅田１－１－３ 梅田ビル５階"));
    choose(0);
    copyAs(QStringLiteral("〒と住所"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              u"〒530-0001 大阪府大阪市北区梅田１－１－３ 梅田ビル５階");
    QTest::qWait(3000);
    EXPECT_TRUE(status().startsWith(u"2026年5月26日の日本郵便のデータ、"))
        << status().toStdString();
}

TEST_F(LookupAnswerTest, TheLineBelowSaysWhichDataIsSearchedAndWhatItLacks) {
    paste(QStringLiteral("京都"));
    EXPECT_TRUE(status().startsWith(u"2026年5月26日の日本郵便のデータ、"))
        << status().toStdString();
    EXPECT_TRUE(status().endsWith(u" 事業所"));
    for (const char* outside : {"東京都千代田区千代田1-1", "1000001", "千代田区千代田1-1"}) {
        paste(QString::fromUtf8(outside));
        EXPECT_EQ(count(), u"0 件 ― このデータは近畿地方だけです。ﾂｰﾙ → 全国のデータに更新 で全国を"
                           u"検索できます")
            << outside;
    }
    paste(QStringLiteral("6049999"));
    EXPECT_EQ(count(), u"0 件");
}

// 表示 on an office whose town the lists do not hold shows its city, and says so.
TEST_F(LookupAnswerTest, ShowOnAnOfficeShowsItsCityAndSaysWhy) {
    paste(QStringLiteral("6048580"));
    choose(0);
    child<QPushButton>(*lookup, "show")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"この事業所の町域はメインウィンドウの一覧にないため、市区町村 "
                                   u"京都市中京区 を表示しました。");
    EXPECT_EQ(child<ListBox>(*w, "LCities")
                  ->List(child<ListBox>(*w, "LCities")->ListIndex())
                  .trimmed()
                  .left(6),
              u"京都市中京区");
}

} // namespace
