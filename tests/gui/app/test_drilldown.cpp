// The drill-down from area group to town on real widgets and a real database.

#include "gui/ui/MousePointer.h"
#include "lines/BrowseStatements.h"
#include "support/Blanks.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// 北海道 first, so that its code 01 is asked for with a leading zero.
const QString fixture =
    kenAllRecord("01101", "060  ", "0600000", "ﾎｯｶｲﾄﾞｳ", "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ",
                 "北海道", "札幌市中央区", "以下に掲載がない場合") +
    kenAllRecord("26101", "603  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "京都府",
                 "京都市北区", "以下に掲載がない場合") +
    kenAllRecord("26102", "602  ", "6020000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "京都府",
                 "京都市上京区", "以下に掲載がない場合") +
    kenAllRecord("26102", "602  ", "6028001", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ", "ｲﾁｼﾞｮｳﾄﾞﾉﾁｮｳ", "京都府",
                 "京都市上京区", "一条殿町") +
    kenAllRecord("26201", "620  ", "6200000", "ｷｮｳﾄﾌ", "ﾌｸﾁﾔﾏｼ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "京都府",
                 "福知山市", "以下に掲載がない場合") +
    kenAllRecord("26202", "624  ", "6240000", "ｷｮｳﾄﾌ", "ﾏｲﾂﾞﾙｼ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "京都府",
                 "舞鶴市", "以下に掲載がない場合") +
    kenAllRecord("27127", "530  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ｳﾒﾀﾞ", "大阪府", "大阪市北区",
                 "梅田");

// Gives each test its own database, filled from the fixture, and a main window opened on it.
// Cities are numbered in the order of the records, so 札幌市中央区 is 1, the four cities of 京都府 are 2 to
// 5 and 大阪市北区 follows. The numbers in the tests below depend on that order; a record inserted in
// between shifts them.
class DrillDown : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), fixture);
        // A city with no towns.
        TestDatabase::execute(dir.file("Zanfirel.mdb"),
                              "Delete Town.* FROM Town WHERE CitiesCD='5'");
        // Opened last, when the data is complete and the towns of 舞鶴市 are already removed.
        w = openMainWindow();
    }
    QString address() { return child<QLineEdit>(*w, "TName")->text(); }
    ListBox* list(const char* name) { return child<ListBox>(*w, name); }
    // Index 1 is 京都市上京区 only in standard order; in kana order the same index would be 京都市北区.
    void kyotoKamigyo() {
        choose(*w, "LAreas", "近畿");
        choose(*w, "LAdDiv", "京都府");
        choose(*w, "LCities", 1);
    }

    WorkingTempDir dir;
    Boxes boxes;
    // Declared after boxes, so the window goes first and boxes is still there while it closes.
    std::unique_ptr<ZanfirelMain> w;
};

TEST_F(DrillDown, AnAreaListsItsPrefecturesThatHaveData) {
    choose(*w, "LAreas", "近畿");
    // The group has more prefectures, but the fixture holds records for these two only.
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"京都府", "大阪府"}));
    // The item carries the prefecture code as a number; the leading zero is put back when the
    // statement is built.
    EXPECT_EQ(list("LAdDiv")->ItemData(0), 26);
    EXPECT_EQ(list("LAdDiv")->ItemData(1), 27);
    EXPECT_EQ(list("LAdDiv")->ListIndex(), -1);
    EXPECT_TRUE(items(*w, "LCities").isEmpty());
    EXPECT_EQ(address(), "");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DrillDown, APrefectureListsItsCitiesInStandardOrKanaOrder) {
    choose(*w, "LAreas", "近畿");
    choose(*w, "LAdDiv", "京都府");
    EXPECT_EQ(citiesStatement(26, CityOrder::Code),
              "SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY CitiesCD;");
    // The name is padded to 32 columns with full-width characters counted as two: 5 characters and
    // 22 blanks, 6 and 20, 4 and 24, 3 and 26.
    EXPECT_EQ(items(*w, "LCities"),
              (QStringList{"京都市北区" + blanks(22) + "ｷｮｳﾄｼｷﾀｸ",
                           "京都市上京区" + blanks(20) + "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ",
                           "福知山市" + blanks(24) + "ﾌｸﾁﾔﾏｼ", "舞鶴市" + blanks(26) + "ﾏｲﾂﾞﾙｼ"}));
    // City 1 is the one in 北海道, so the first city of 京都府 has number 2.
    EXPECT_EQ(list("LCities")->ItemData(0), 2);
    // The ten blanks hold the place of a postal code such as 602-8001 and the two blanks after it.
    EXPECT_EQ(address(), blanks(10) + "京都府");

    QTest::mouseClick(child<QRadioButton>(*w, "Option1_1"), Qt::LeftButton);
    EXPECT_EQ(items(*w, "LCities").size(), 4);
    // The readings are equal up to the sixth character, where ｶ sorts before ｷ.
    EXPECT_EQ(list("LCities")->ItemData(0), 3) << "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ before ｷｮｳﾄｼｷﾀｸ";
    EXPECT_EQ(list("LCities")->ItemData(1), 2);
    EXPECT_EQ(list("LCities")->ItemData(2), 4) << "ﾌｸﾁﾔﾏｼ before ﾏｲﾂﾞﾙｼ";
    EXPECT_EQ(list("LCities")->ListIndex(), -1);
    EXPECT_EQ(citiesStatement(26, CityOrder::Kana),
              "SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY Citieskananame;");
}

TEST_F(DrillDown, APrefectureCodeBelowTenIsAskedForWithALeadingZero) {
    choose(*w, "LAreas", "北海道");
    choose(*w, "LAdDiv", "北海道");
    EXPECT_EQ(citiesStatement(1, CityOrder::Code),
              "SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY CitiesCD;");
    EXPECT_EQ(items(*w, "LCities").size(), 1);
}

TEST_F(DrillDown, ACityListsItsTownsUnderTheHourglassPointer) {
    // The pointer is sampled at each row insertion, because it is back at 0 by the time choose()
    // returns. The city has two towns, hence two samples.
    std::vector<int> pointers;
    QObject::connect(list("LTown")->model(), &QAbstractItemModel::rowsInserted, w.get(),
                     [&] { pointers.push_back(MousePointer::get(w.get())); });
    kyotoKamigyo();
    EXPECT_EQ(townsStatement(3), "SELECT * FROM Town WHERE CitiesCD='3';");
    // The city part is 16 characters wide here, counted in characters and not in columns: 6 for
    // the name and 10 blanks.
    EXPECT_EQ(address(), blanks(10) + "京都府京都市上京区" + blanks(10));
    // The town name fills 40 columns, as 10 characters and 20 blanks or 4 and 32. The reading
    // fills 38 half-width characters, 15 and 23 or 12 and 26, before the old code.
    EXPECT_EQ(items(*w, "LTown"), (QStringList{"602-0000  以下に掲載がない場合" + blanks(20) +
                                                   "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ" + blanks(23) + "602",
                                               "602-8001  一条殿町" + blanks(32) + "ｲﾁｼﾞｮｳﾄﾞﾉﾁｮｳ" +
                                                   blanks(26) + "602"}));
    EXPECT_EQ(pointers, (std::vector<int>{13, 13}));
    EXPECT_EQ(MousePointer::get(w.get()), 0);
}

TEST_F(DrillDown, ATownComposesTheAddressLine) {
    kyotoKamigyo();
    choose(*w, "LTown", 1);
    // With a town chosen the padding after the city is gone and the parts follow each other
    // directly.
    EXPECT_EQ(address(), "602-8001  京都府京都市上京区一条殿町");
    choose(*w, "LTown", 0);
    EXPECT_EQ(address(), "602-0000  京都府京都市上京区") << "a code ending in 00 stops at the city";
}

TEST_F(DrillDown, ThePostalCodeSurvivesAChangeOfPrefectureOrOrder) {
    kyotoKamigyo();
    choose(*w, "LTown", 1);
    choose(*w, "LAdDiv", "大阪府");
    // The code comes from the town chosen earlier; only the part after it is built anew.
    EXPECT_EQ(address(), "602-8001  大阪府");
    EXPECT_EQ(items(*w, "LTown").size(), 2) << "the towns of the city chosen before stay";
    EXPECT_EQ(items(*w, "LCities").size(), 1);
    QTest::mouseClick(child<QRadioButton>(*w, "Option1_1"), Qt::LeftButton);
    EXPECT_EQ(address(), "602-8001  大阪府");
    // The old towns can still be clicked although the new city list has no selection, so the
    // address is made of the prefecture and the town alone.
    choose(*w, "LTown", 0);
    EXPECT_EQ(address(), "602-0000  大阪府") << "no city is chosen any more";
    choose(*w, "LTown", 1);
    EXPECT_EQ(address(), "602-8001  大阪府一条殿町");
}

TEST_F(DrillDown, AnAreaEmptiesEverythingBelowIt) {
    kyotoKamigyo();
    choose(*w, "LTown", 1);
    // Unlike a change of prefecture, a change of area also clears the towns and the postal code.
    choose(*w, "LAreas", "東北");
    EXPECT_TRUE(items(*w, "LAdDiv").isEmpty()) << "no prefecture of 東北 has data";
    EXPECT_TRUE(items(*w, "LCities").isEmpty());
    EXPECT_TRUE(items(*w, "LTown").isEmpty());
    EXPECT_EQ(address(), "");
}

TEST_F(DrillDown, AnOptionWithoutAPrefectureChangesNothing) {
    choose(*w, "LAreas", "近畿");
    // A text no handler would write, so any rebuilding of the address line would show.
    child<QLineEdit>(*w, "TName")->setText("edited");
    QTest::mouseClick(child<QRadioButton>(*w, "Option1_1"), Qt::LeftButton);
    EXPECT_EQ(address(), "edited");
    EXPECT_TRUE(items(*w, "LCities").isEmpty());
}

TEST_F(DrillDown, ACityWithoutTownsGivesAnEmptyListAndTheDefaultPointer) {
    choose(*w, "LAreas", "近畿");
    choose(*w, "LAdDiv", "京都府");
    // The item is chosen by its whole text, blanks included, so this string follows the padding of
    // the city list.
    choose(*w, "LCities", "舞鶴市" + blanks(26) + "ﾏｲﾂﾞﾙｼ");
    EXPECT_TRUE(items(*w, "LTown").isEmpty());
    // 3 characters and 13 blanks, the same width of 16 as for a longer city name.
    EXPECT_EQ(address(), blanks(10) + "京都府舞鶴市" + blanks(13));
    EXPECT_EQ(MousePointer::get(w.get()), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DrillDown, WithoutAnOpenDatabaseAClickChangesNothing) {
    // Fills the four lists first, so that there is something to lose when the clicks below go
    // nowhere.
    kyotoKamigyo();
    // The start-up routine run again finds no database, as after a swap whose
    // new file does not open: the lists keep what they show.
    QFile::remove(dir.file("Zanfirel.mdb"));
    w->Form_Load();
    const QString before = address();
    const QStringList towns = items(*w, "LTown");
    // Goes from the lowest list up to the highest, so that each of the four click handlers runs
    // without a database.
    choose(*w, "LTown", 1);
    choose(*w, "LCities", 0);
    choose(*w, "LAdDiv", 1);
    choose(*w, "LAreas", 0);
    EXPECT_EQ(address(), before);
    EXPECT_EQ(items(*w, "LTown"), towns);
    EXPECT_EQ(items(*w, "LAdDiv").size(), 2);
    EXPECT_TRUE(boxes.shown.empty());
}

// The ways a user selects an option button: each must refill the city list in
// the order of the option.
struct Way {
    const char* name;
    // The name of the other option is passed too because the arrow keys start from it; the
    // remaining ways ignore it.
    void (*select)(ZanfirelMain& w, const char* option, const char* other);
};

const Way ways[] = {
    {"mouse_click",
     [](ZanfirelMain& w, const char* option, const char*) {
         QTest::mouseClick(child<QRadioButton>(w, option), Qt::LeftButton);
     }},
    {"space_key",
     [](ZanfirelMain& w, const char* option, const char*) {
         child<QRadioButton>(w, option)->setFocus();
         QTest::keyClick(child<QRadioButton>(w, option), Qt::Key_Space);
     }},
    {"arrow_key_from_the_other_option",
     [](ZanfirelMain& w, const char* option, const char* other) {
         // Arrow keys move the selection away from the button that has the focus, so the key goes
         // to the other option: Right to reach Option1_1, Left to reach Option1_0.
         child<QRadioButton>(w, other)->setFocus();
         const bool forward = QByteArray(option) == "Option1_1";
         QTest::keyClick(child<QRadioButton>(w, other), forward ? Qt::Key_Right : Qt::Key_Left);
     }},
    // A screen reader runs the control's first action.
    {"accessibility_action",
     [](ZanfirelMain& w, const char* option, const char*) {
         QAccessibleInterface* button =
             QAccessible::queryAccessibleInterface(child<QRadioButton>(w, option));
         // A failed ASSERT leaves only this lambda. The test goes on and then fails at its check
         // that the option is selected.
         ASSERT_TRUE(button && button->actionInterface());
         const QStringList actions = button->actionInterface()->actionNames();
         ASSERT_FALSE(actions.isEmpty());
         button->actionInterface()->doAction(actions.first());
     }},
};

void PrintTo(const Way& way, std::ostream* os) {
    *os << way.name;
}

class OptionWays : public DrillDown, public testing::WithParamInterface<Way> {};

TEST_P(OptionWays, SelectingAnOptionRefillsTheCitiesInItsOrder) {
    choose(*w, "LAreas", "近畿");
    choose(*w, "LAdDiv", "京都府");
    // A city is selected first, so that the later check for -1 shows that the refill removed a
    // selection.
    choose(*w, "LCities", 0);
    // Reads the city numbers instead of the texts, which makes the order easy to compare.
    auto cityNumbers = [&] {
        std::vector<int> numbers;
        for (int i = 0; i < list("LCities")->ListCount(); ++i)
            numbers.push_back(list("LCities")->ItemData(i));
        return numbers;
    };

    // Kana order comes first because the list starts in standard order; the way back then begins
    // with Option1_1 selected, as the arrow key needs.
    GetParam().select(*w, "Option1_1", "Option1_0");
    EXPECT_TRUE(child<QRadioButton>(*w, "Option1_1")->isChecked());
    EXPECT_EQ(cityNumbers(), (std::vector<int>{3, 2, 4, 5})) << "kana order";
    EXPECT_EQ(list("LCities")->ListIndex(), -1);

    GetParam().select(*w, "Option1_0", "Option1_1");
    EXPECT_TRUE(child<QRadioButton>(*w, "Option1_0")->isChecked());
    EXPECT_EQ(cityNumbers(), (std::vector<int>{2, 3, 4, 5})) << "standard order";
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, OptionWays, testing::ValuesIn(ways),
                         [](const auto& row) { return std::string(row.param.name); });

// A click on the option already selected runs its handler as well, by the
// mouse or by the space key: the city list is refilled and its selection gone.
TEST_F(DrillDown, ClickingTheSelectedOptionAgainRefillsTheCities) {
    choose(*w, "LAreas", "近畿");
    choose(*w, "LAdDiv", "京都府");
    // Only these two ways can act on an option that is already selected by the same call; the
    // arrow key would start from the other button.
    for (const Way& way : {ways[0], ways[1]}) {
        SCOPED_TRACE(way.name);
        // Selected anew in each round, since the round before has left the list without a
        // selection.
        choose(*w, "LCities", 1);
        way.select(*w, "Option1_0", "Option1_1");
        EXPECT_TRUE(child<QRadioButton>(*w, "Option1_0")->isChecked());
        EXPECT_EQ(list("LCities")->ListIndex(), -1);
        EXPECT_EQ(list("LCities")->ListCount(), 4);
    }
}

// Stands outside the fixture because it needs area groups of its own. Put into a statement as it
// is, the name would end the literal after King and break the query.
TEST(DrillDownQuoting, AnApostropheInAGroupNameStaysInsideItsLiteral) {
    WorkingTempDir dir;
    Boxes boxes;
    TestDatabase::createWithAreas(
        dir.file("Zanfirel.mdb"),
        {{"King's Land", "京都府", "26"}, {"Other", "大阪府", "27"}, {"Other", "北海道", "01"}});
    TestDatabase::importCsv(dir.file("Zanfirel.mdb"), fixture);
    auto w = openMainWindow();
    choose(*w, "LAreas", "King's Land");
    // Records for 大阪府 and 北海道 are imported as well, so a condition that let other groups through
    // would show here.
    EXPECT_EQ(items(*w, "LAdDiv"), QStringList{"京都府"});
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
