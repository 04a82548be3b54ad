// Every statement the program issues, run through the dialect on a real file.

#include "db/DBEngine.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Runs the program's SQL through DBEngine on a database file and compares what comes back. SetUp
// builds a new file for each test, opens it and fills AdDiv, Cities and Town through recordsets,
// while Areas is filled as the file is created. The tests then read one column of a result as
// strings through values(), so row order, text form and row count are checked together. Areas
// holds four codes and AdDiv three of them, and the join test relies on that difference.
class Statements : public testing::Test {
protected:
    void SetUp() override {
        path = dir.file("Zanfirel.mdb");
        // Group 東 starts with code 03, so it comes before 西 (02, then 01)
        // only if the order is by the first row of each group, not the lowest.
        TestDatabase::createWithAreas(path, {{"西", "二県", "02"},
                                             {"東", "三県", "03"},
                                             {"西", "一県", "01"},
                                             {"空", "四県", "04"}});
        db = DBEngine::OpenDatabase(path);
        Recordset adDiv = db.OpenRecordset("SELECT * From AdDiv");
        // Code 04 is left out on purpose of the join: its group 空 exists in Areas but must find no
        // partner here.
        for (const char* code : {"01", "02", "03"}) {
            adDiv.AddNew();
            adDiv.SetField("AdDivCD", code);
            adDiv.SetField("AdDivKanaName", "ｹﾝ");
            adDiv.SetField("AdDivName", "県");
            adDiv.Update();
        }
        Recordset cities = db.OpenRecordset("SELECT * From Cities");
        // The rows go in sorted neither by number nor by kana, so neither ORDER BY can pass by
        // returning them as inserted.
        const struct {
            int number;
            const char* kana;
        } rows[] = {{10, "ｶﾝﾀﾞ"}, {2, "ｦｶ"}, {3, "ｶﾞｸｴﾝ"}, {11, "ﾜｶ"}, {1, "ｶｲﾂﾞｶ"}};
        for (const auto& row : rows) {
            cities.AddNew();
            cities.SetField("AdDivCD", "01");
            cities.SetField("CitiesCD", row.number);
            cities.SetField("CiTiesKanaName", row.kana);
            cities.SetField("CitiesName", "市");
            cities.Update();
        }
        Recordset town = db.OpenRecordset("SELECT * From Town");
        for (const char* name : {"一", "二", "三"}) {
            town.AddNew();
            // Stored from an integer, but looked up later as the quoted '12', so the comparison
            // has to work across the two forms.
            town.SetField("CitiesCD", 12);
            town.SetField("TownName", name);
            town.Update();
        }
    }

    QStringList values(const QString& statement, const QString& field) {
        return TestDatabase::column(db, statement, field);
    }

    WorkingTempDir dir;
    QString path;
    Database db;
};

TEST_F(Statements, DateOfTheLastRefresh) {
    EXPECT_EQ(values("SELECT Update.Update FROM [Update];", "Update"), QStringList{"2026/05/29"});
}

TEST_F(Statements, AreaGroupsComeInTheOrderOfTheirFirstRow) {
    // 西 has two rows but comes out once. The first rows of the three groups carry 02, 03 and 04.
    EXPECT_EQ(values("SELECT  Group From Areas GROUP BY Areas.Group ORDER BY First(Areas.AdDivCD);",
                     "Group"),
              (QStringList{"西", "東", "空"}));
}

TEST_F(Statements, PrefecturesOfAGroupThatAreInTheData) {
    const QString statement =
        "SELECT Areas.Group, Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN "
        "AdDiv ON Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas.Group)='西'));";
    // The field is asked for as adDivcd while the statement says AdDivCD, so the lookup has to
    // ignore case. The statement has no ORDER BY, hence the sort before comparing.
    QStringList codes = values(statement, "adDivcd");
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"01", "02"}));
    EXPECT_TRUE(values("SELECT Areas.Group, Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN "
                       "AdDiv ON Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas.Group)='空'));",
                       "AdDivName")
                    .isEmpty());
}

TEST_F(Statements, CitiesInStandardOrderAreInNumberOrder) {
    // Compared as text, 10 and 11 would come between 1 and 2.
    EXPECT_EQ(values("SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY CitiesCD;", "CitiesCD"),
              (QStringList{"1", "2", "3", "10", "11"}));
}

TEST_F(Statements, CitiesInKanaOrderAreInJapaneseOrder) {
    // Plain code order would fail twice: half-width ｦ comes before all the other kana here, and
    // the separate voicing mark ﾞ comes after ﾝ, which would put ｶﾞｸｴﾝ behind ｶﾝﾀﾞ.
    EXPECT_EQ(values("SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY Citieskananame;",
                     "CiTiesKanaName"),
              (QStringList{"ｶｲﾂﾞｶ", "ｶﾞｸｴﾝ", "ｶﾝﾀﾞ", "ﾜｶ", "ｦｶ"}));
}

TEST_F(Statements, CitiesWithoutOrderAndTownsOfACity) {
    EXPECT_EQ(values("SELECT * FROM Cities WHERE AdDivCD='01';", "CitiesCD").size(), 5);
    EXPECT_TRUE(values("SELECT * FROM Cities WHERE AdDivCD='02';", "CitiesCD").isEmpty());
    EXPECT_EQ(values("SELECT * FROM Town WHERE CitiesCD='12';", "TownName"),
              (QStringList{"一", "二", "三"}));
}

TEST_F(Statements, DeleteEmptiesEachTable) {
    for (const char* table : {"AdDiv", "Cities", "Town"}) {
        // The single arg() fills both places of %1, giving for example "Delete Town.* FROM Town".
        db.Execute(QStringLiteral("Delete %1.* FROM %1").arg(table));
        EXPECT_TRUE(db.OpenRecordset(QStringLiteral("SELECT * From %1").arg(table)).Eof()) << table;
    }
    // Areas is not among the emptied tables and must keep its four rows.
    EXPECT_EQ(values("SELECT * From Areas", "AdDivCD").size(), 4);
}

TEST_F(Statements, DateStampSetsTheOneRow) {
    // Table and column share a name that is also an SQL keyword, so the brackets have to be
    // understood in an UPDATE as well as in a SELECT.
    db.Execute("UPDATE [Update] SET [Update].[Update] = '1999/03/05';");
    EXPECT_EQ(values("SELECT Update.Update FROM [Update];", "Update"), QStringList{"1999/03/05"});
}

} // namespace
