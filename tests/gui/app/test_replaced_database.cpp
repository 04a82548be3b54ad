// A window whose Zanfirel.mdb another instance replaces by its own refresh: the
// window finds out at its next click or when it is activated, and then shows
// the new file as the start-up routine does.

#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString rec(const char* gov, const char* newCode, const char* prefKana, const char* cityKana,
            const char* pref, const char* city, const char* town) {
    return QStringLiteral(
               "%1,\"602  \",\"%2\",\"%3\",\"%4\",\"ﾁｮｳ\",\"%5\",\"%6\",\"%7\",0,0,0,0,0,0\r\n")
        .arg(gov, newCode, prefKana, cityKana, pref, city, town);
}

// Two items in each list, so that a click can choose another one.
const QString oldData =
    rec("25201", "5200000", "ｼｶﾞｹﾝ", "ｵｵﾂｼ", "滋賀県", "大津市", "大津") +
    rec("26101", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "京都府", "京都市北区", "旧町") +
    rec("26101", "6038001", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "京都府", "京都市北区", "新町") +
    rec("26102", "6020000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ", "京都府", "京都市上京区", "上京");
const QString newData =
    rec("27127", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "大阪府", "大阪市北区", "梅田") +
    rec("28101", "6580000", "ﾋｮｳｺﾞｹﾝ", "ｺｳﾍﾞｼﾋｶﾞｼﾅﾀﾞｸ", "兵庫県", "神戸市東灘区", "町");

class ReplacedDatabase : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), "2020/01/01");
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), oldData);
        w = openMainWindow();
        choose(*w, "LAreas", "近畿");
        choose(*w, "LAdDiv", "京都府");
        choose(*w, "LCities", 0);
        choose(*w, "LTown", 0);
        address = child<QLineEdit>(*w, "TName")->text();
    }

    // What another instance's refresh does: its new file takes the name, the
    // file this window has open becomes the backup.
    void swapInNewFile() {
        ASSERT_EQ(
            std::rename(qPrintable(dir.file("Zanfirel.mdb")), qPrintable(dir.file("Zanfirel.Bak"))),
            0);
        putNewFile();
    }
    void putNewFile() {
        TestDatabase::createDelivered(dir.file("other.mdb"), "2026/05/26");
        TestDatabase::importCsv(dir.file("other.mdb"), newData);
        ASSERT_EQ(
            std::rename(qPrintable(dir.file("other.mdb")), qPrintable(dir.file("Zanfirel.mdb"))),
            0);
    }

    // The window shows the new file as at start-up; the lists below the
    // areas, whose keys belong to the replaced file, are empty.
    void expectShowsNewFile() {
        EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  2026/05/26");
        EXPECT_EQ(items(*w, "LAreas").size(), 8);
        EXPECT_EQ(child<ListBox>(*w, "LAreas")->ListIndex(), -1);
        EXPECT_EQ(items(*w, "LAdDiv"), QStringList());
        EXPECT_EQ(items(*w, "LCities"), QStringList());
        EXPECT_EQ(items(*w, "LTown"), QStringList());
        EXPECT_EQ(child<QLineEdit>(*w, "TName")->text(), address) << "the address line stays";
        choose(*w, "LAreas", "近畿");
        EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"大阪府", "兵庫県"}));
        choose(*w, "LAdDiv", "大阪府");
        EXPECT_EQ(items(*w, "LCities").size(), 1);
        EXPECT_TRUE(boxes.shown.empty());
    }

    WorkingTempDir dir;
    Boxes boxes;
    std::unique_ptr<ZanfirelMain> w;
    QString address;
};

// The window is left for another one, as when the user goes to the other
// instance, and comes back.
void activateAgain(ZanfirelMain& w) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

struct Noticing {
    const char* name;
    std::function<void(ZanfirelMain&)> act;
};
void PrintTo(const Noticing& c, std::ostream* os) {
    *os << c.name;
}

const Noticing noticings[] = {
    {"WhenTheWindowIsActivated", activateAgain},
    {"AtAClickOnAnArea", [](ZanfirelMain& w) { choose(w, "LAreas", 0); }},
    {"AtAClickOnAPrefecture", [](ZanfirelMain& w) { choose(w, "LAdDiv", "滋賀県"); }},
    {"AtAClickOnACity", [](ZanfirelMain& w) { choose(w, "LCities", 1); }},
    {"AtAClickOnATown", [](ZanfirelMain& w) { choose(w, "LTown", 1); }},
    {"AtAClickOnTheKanaOrder",
     [](ZanfirelMain& w) { child<QRadioButton>(w, "Option1_1")->click(); }},
};

class Noticed : public ReplacedDatabase, public testing::WithParamInterface<Noticing> {};

TEST_P(Noticed, TheWindowShowsTheNewFile) {
    swapInNewFile();
    GetParam().act(*w);
    expectShowsNewFile();
}

INSTANTIATE_TEST_SUITE_P(ReplacedDatabase, Noticed, testing::ValuesIn(noticings),
                         [](const testing::TestParamInfo<Noticing>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(ReplacedDatabase, AFileThatIsGoneForAWhileIsOpenedOnceItIsBack) {
    ASSERT_EQ(std::rename(qPrintable(dir.file("Zanfirel.mdb")), qPrintable(dir.file("away.mdb"))),
              0);
    choose(*w, "LAreas", 0);
    EXPECT_EQ(items(*w, "LAdDiv"), QStringList()) << "nothing to show from";
    putNewFile();
    choose(*w, "LAreas", 1);
    expectShowsNewFile();
}

TEST_F(ReplacedDatabase, AnUnchangedFileIsNotReloaded) {
    activateAgain(*w);
    choose(*w, "LTown", 1);
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"滋賀県", "京都府"}));
    EXPECT_EQ(items(*w, "LTown").size(), 2);
    EXPECT_TRUE(child<QLineEdit>(*w, "TName")->text().contains("新町"));
    EXPECT_EQ(child<ListBox>(*w, "LAreas")->Text(), "近畿");
}

} // namespace
