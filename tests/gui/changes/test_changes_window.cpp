// The window of what each refresh changed, on real databases refreshed by the
// program: its refreshes, groups and counts, the search, and the CSV saved.

#include "changes/ChangeLog.h"
#include "changes/DataRefresh.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "gui/changes/ChangesWindow.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The three records make a small tree: 新潟県 with two towns in one city, and 京都府 with one.
const QString yoita = kenAllRecord("15202", "94024", "9402400", "ﾆｲｶﾞﾀｹﾝ", "ﾅｶﾞｵｶｼ", "ﾖｲﾀﾏﾁﾖｲﾀ",
                                   "新潟県", "長岡市", "与板町与板");
// Only the name and the last two fields vary; codes and reading stay the same, which lets a
// deletion and an addition be taken for one renaming. With "2,6" the ending ",0,0" becomes ",2,6".
// The replacement relies on the record ending in ",0,0" and a line break, and otherwise changes
// nothing.
QString makihara(const char* name, const char* update = "0,0") {
    return kenAllRecord("15202", "94024", "9402416", "ﾆｲｶﾞﾀｹﾝ", "ﾅｶﾞｵｶｼ", "ﾖｲﾀﾏﾁﾏｷﾊﾗ", "新潟県",
                        "長岡市", QString::fromUtf8(name))
        .replace(QStringLiteral(",0,0\r\n"), QStringLiteral(",%1\r\n").arg(update));
}
const QString kamigyo =
    kenAllRecord("26102", "602", "6028000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "京都府",
                 "京都市上京区", "以下に掲載がない場合");

// The texts of the tree, each row indented by its depth.
QStringList treeRows(QTreeWidget* tree) {
    QStringList rows;
    // A named std::function, because the lambda has to call itself for the children.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        QStringList texts;
        for (int c = 0; c < tree->columnCount(); ++c)
            if (!item->text(c).isEmpty())
                texts << item->text(c);
        // Empty cells are left out, so the position of a text does not tell its column: an added
        // town shows fewer parts than a renamed one. Depth 2 gives four leading spaces.
        rows << QString(depth * 2, u' ') + texts.join(u'|');
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return rows;
}

class ChangesWindowTest : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    }
    // The whole file of April, as Japan Post would have made it.
    void refreshWhole(const QString& text) {
        // The file is written in code page 932 and the channel is left to work out the encoding
        // from its content.
        TestFiles::write(dir.file("KEN_ALL.CSV"), Cp932Text::encode(text));
        InputChannel input;
        input.Open(dir.file("KEN_ALL.CSV"), InputChannel::Encoding::FromContent);
        importRecordingChanges(db, input, state, dir.file("KEN_ALL.CSV"), "2026/04/30",
                               "2026/04/30 09:00:00", QDate(2026, 4, 28));
    }
    // Unlike refreshWhole(), this passes no date for the data. After add_2605.csv the tests expect
    // 2026/05/01 for it.
    void refresh(const QString& name, const QString& text, const char* at) {
        TestFiles::write(dir.file(name), Cp932Text::encode(text));
        InputChannel input;
        input.Open(dir.file(name), InputChannel::Encoding::FromContent);
        refreshPostalData(db, input, state, dir.file(name), "2026/05/31", QString::fromUtf8(at));
    }
    std::unique_ptr<ChangesWindow> window() {
        // The snapshot is opened on each call, so a test runs its refreshes before asking for a
        // window.
        return std::make_unique<ChangesWindow>(DBEngine::OpenSnapshot(dir.file("Zanfirel.mdb")));
    }
    WorkingTempDir dir;
    Database db;
    ImportState state;
};

TEST_F(ChangesWindowTest, ListsTheLastRefreshGroupedAndTheEarlierByDate) {
    refreshWhole(yoita + makihara("与板町槇原") + kamigyo);
    // This file is not named in the call below but must already lie beside add_2605.csv: the
    // refresh reads the two as a pair, and the saved CSV lists both.
    TestFiles::write(dir.file("del_2605.csv"), Cp932Text::encode(makihara("与板町槇原", "2,6")));
    refresh("add_2605.csv", makihara("与板町槙原", "1,5"), "2026/05/31 10:15:00");

    const auto w = window();
    // The latest refresh comes first and is the one shown on opening, so index 1 is the first
    // import.
    ASSERT_EQ(w->refreshes()->count(), 2);
    EXPECT_TRUE(w->refreshes()->itemText(0).startsWith(u"2026/05/31 10:15  (データ 2026/05/01)"))
        << w->refreshes()->itemText(0).toStdString();
    // The deleted 与板町槇原 and the added 与板町槙原 share code and reading, so they appear as one renaming
    // with old code and name, new code and name, and the reading.
    EXPECT_EQ(treeRows(w->tree()),
              (QStringList{"新潟県 (1 件)", "  長岡市 (1 件)",
                           "    町域 名称変更|940-2416|与板町槇原|940-2416|与板町槙原|ﾖｲﾀﾏﾁﾏｷﾊﾗ"}));
    EXPECT_EQ(w->counts()->text(), "町域: 名称変更 1");

    // The first refresh brought every town.
    w->refreshes()->setCurrentIndex(1);
    // The three imported records count as additions, in two prefectures.
    EXPECT_EQ(w->counts()->text(), "町域: 追加 3");
    EXPECT_EQ(w->tree()->topLevelItemCount(), 2);

    // A reading in half-width kana finds its town typed in full width, and a
    // code with its hyphen.
    w->search()->setText("ｲｶﾆｹｲｻｲ");
    // value(0) gives an empty string when the tree has no rows, so a search that finds nothing
    // fails the check without reading past the end.
    EXPECT_EQ(treeRows(w->tree()).value(0), "京都府 (1 件)");
    w->search()->setText("イカニケイサイ");
    EXPECT_EQ(treeRows(w->tree()).value(0), "京都府 (1 件)");
    w->search()->setText("940-2400");
    // Rows 0 and 1 are the prefecture and the city, so the first town is row 2.
    EXPECT_EQ(treeRows(w->tree()).value(2), "    町域 追加|940-2400|与板町与板|ﾖｲﾀﾏﾁﾖｲﾀ");
    w->search()->setText("大阪");
    EXPECT_EQ(w->tree()->topLevelItemCount(), 0);
    // The summary still covers the whole refresh and adds how many of its 3 changes the search
    // leaves, here 0.
    EXPECT_EQ(w->counts()->text(), "町域: 追加 3 / 3 件中 0 件");
}

TEST_F(ChangesWindowTest, SavesTheChangesAsCsv) {
    refreshWhole(yoita + makihara("与板町槇原"));
    TestFiles::write(dir.file("del_2605.csv"), Cp932Text::encode(makihara("与板町槇原", "2,6")));
    refresh("add_2605.csv", makihara("与板町槙原", "1,5"), "2026/05/31 10:15:00");
    const auto w = window();
    QString proposed;
    // The hook takes the proposed file name and returns the path to write, so no file dialog
    // opens.
    ChangesWindow::setSaveHook([&](const QString& name) {
        proposed = name;
        return dir.file("changes.csv");
    });
    w->save();
    // The hook is static and refers to locals of this test, so it must be cleared before they go
    // out of scope.
    ChangesWindow::setSaveHook({});
    // Only the end is compared, as a folder may stand before it. The date is that of the refresh,
    // 2026/05/31, and not that of the data.
    EXPECT_TRUE(proposed.endsWith(u"更新の内容-2026-05-31.csv")) << proposed.toStdString();
    // Compared byte for byte, which also fixes the UTF-8 byte order mark at the start and the CR
    // LF line ends.
    EXPECT_EQ(
        TestFiles::read(dir.file("changes.csv")),
        QByteArray("\xef\xbb\xbf") +
            QStringLiteral("データの日付,更新日時,ファイル,対象,変更,都道府県,市区町村,旧郵便番号,"
                           "旧名称,旧読み,旧所在地,新郵便番号,新名称,新読み,新所在地\r\n"
                           "2026/05/01,2026/05/31 10:15:00,del_2605.csv、add_2605.csv,町域,"
                           "名称変更,新潟県,長岡市,940-2416,与板町槇原,ﾖｲﾀﾏﾁﾏｷﾊﾗ,新潟県長岡市,"
                           "940-2416,与板町槙原,ﾖｲﾀﾏﾁﾏｷﾊﾗ,新潟県長岡市\r\n")
                .toUtf8());
}

TEST_F(ChangesWindowTest, SaysWhenNoRefreshIsRecorded) {
    // The database has just been created and no refresh has run on it.
    const auto w = window();
    EXPECT_EQ(w->refreshes()->count(), 0);
    EXPECT_EQ(w->counts()->text(), "まだ更新の記録がありません。");
    EXPECT_EQ(w->tree()->topLevelItemCount(), 0);
}

// A month of the national data as the user sees it, saved for a look.
TEST_F(ChangesWindowTest, AMonthOfTheNationalData) {
    NEED_SHARED_FILE(february, "ken_all-2026-02.zip");
    NEED_SHARED_FILE(march, "ken_all-2026-03.zip");
    // The order matters: February fills the database, and March is then compared with it. The
    // counts below are those of March, 1 + 1 + 70 = 72 changes, 25 of them in 北海道.
    for (const QString& file : {february, march}) {
        InputChannel input;
        input.Open(file, InputChannel::Encoding::FromContent);
        refreshPostalData(db, input, state, file, "2026/04/01", "2026/04/01 09:30:00");
    }
    const auto w = window();
    EXPECT_EQ(w->counts()->text(), "町域: 追加 1、削除 1、名称変更 70");
    EXPECT_EQ(treeRows(w->tree()).value(0), "北海道 (25 件)");
    w->resize(960, 600);
    w->show();
    // QPixmap::save() does not create directories, so the folder has to exist first.
    QDir().mkpath(QStringLiteral(SCREENSHOTS));
    EXPECT_TRUE(w->grab().save(QStringLiteral(SCREENSHOTS "/changes.png")));
}

} // namespace
