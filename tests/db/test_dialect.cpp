/*
 * Checks how SQL in the program's database dialect is turned into SQL for SQLite, and which
 * statements count as reading one whole table. The statement pairs in the table feed one
 * parameterized test, which compares the full text, so spacing and letter case matter too. The
 * pairs cover bracketed and reserved names becoming quoted ones, ORDER BY terms gaining the ja
 * collation, First gaining a rowid argument and Delete losing its column list. The second test
 * covers singleTable with statements it accepts and statements it turns down.
 */
#include "db/Dialect.h"
#include "support/CaseName.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One case: a label, the statement as issued, and the exact text expected back. Both statements
// are UTF-8, since some contain Japanese literals.
struct Translation {
    const char* name;
    const char* dialect;
    const char* sqlite;
};

// Every statement the program issues, as it issues it, and what SQLite is given.
const Translation translations[] = {
    {"LastUpdate", "SELECT Update.Update FROM [Update];",
     R"(SELECT "Update"."Update" FROM "Update";)"},
    {"AreaGroups", "SELECT  Group From Areas GROUP BY Areas.Group ORDER BY First(Areas.AdDivCD);",
     R"(SELECT  "Group" From Areas GROUP BY Areas."Group" ORDER BY First(Areas.AdDivCD, Areas.rowid) COLLATE ja;)"},
    {"PrefecturesOfGroup",
     "SELECT Areas.Group, Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN AdDiv ON "
     "Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas.Group)='近畿'));",
     R"(SELECT Areas."Group", Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN AdDiv ON Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas."Group")='近畿'));)"},
    {"CitiesInCodeOrder", "SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY CitiesCD;",
     "SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY CitiesCD COLLATE ja;"},
    {"CitiesInKanaOrder", "SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY Citieskananame;",
     "SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY Citieskananame COLLATE ja;"},
    {"CitiesOfAPrefecture", "SELECT * FROM Cities WHERE AdDivCD='26';",
     "SELECT * FROM Cities WHERE AdDivCD='26';"},
    {"TownsOfACity", "SELECT * FROM Town WHERE CitiesCD='12';",
     "SELECT * FROM Town WHERE CitiesCD='12';"},
    {"DeleteAdDiv", "Delete AdDiv.* FROM AdDiv", "Delete FROM AdDiv"},
    {"DeleteCities", "Delete Cities.* FROM Cities", "Delete FROM Cities"},
    {"DeleteTown", "Delete Town.* FROM Town", "Delete FROM Town"},
    {"AllOfAdDiv", "SELECT * From AdDiv", "SELECT * From AdDiv"},
    {"DateStamp", "UPDATE [Update] SET [Update].[Update] = '1999/03/05';",
     R"(UPDATE "Update" SET "Update" = '1999/03/05';)"},
    // Not issued by the program, but the dialect's rules hold beyond those.
    {"OrderByTermsWithDirections", "SELECT a FROM t ORDER BY a DESC, b;",
     "SELECT a FROM t ORDER BY a COLLATE ja DESC, b COLLATE ja;"},
    {"BracketsInAStringStay", "SELECT 'GROUP BY [x]' FROM t", "SELECT 'GROUP BY [x]' FROM t"},
    {"FirstOfAColumn", "SELECT First(x) FROM t", "SELECT First(x, rowid) FROM t"},
    {"BracketedNames", "SELECT [Order] FROM [my table] ORDER BY [Order]",
     R"(SELECT "Order" FROM "my table" ORDER BY "Order" COLLATE ja)"},
};

class DialectTranslation : public testing::TestWithParam<Translation> {};

TEST_P(DialectTranslation, GivesSqliteTheStatementItUnderstands) {
    // Converting to std::string makes the comparison one of contents, not of pointers.
    EXPECT_EQ(Dialect::toSqlite(QString::fromUtf8(GetParam().dialect)).toStdString(),
              GetParam().sqlite);
}

// Each entry of the table becomes a test of its own, so a new statement needs only a new row
// there.
INSTANTIATE_TEST_SUITE_P(Statements, DialectTranslation, testing::ValuesIn(translations),
                         ByCaseName());

TEST(DialectSingleTable, NamesTheTableOfAnUpdatableResultSet) {
    EXPECT_EQ(Dialect::singleTable("SELECT * From AdDiv"), QString("AdDiv"));
    // The name comes back without brackets or semicolon, and the keywords match in either case.
    EXPECT_EQ(Dialect::singleTable("select * from [Update];"), QString("Update"));
    // A WHERE clause does not stand in the way, because the rows still come whole from one table.
    EXPECT_EQ(Dialect::singleTable("SELECT * FROM Town WHERE CitiesCD='1';"), QString("Town"));
    // A column list, a join and a statement other than SELECT each give no table name.
    EXPECT_FALSE(Dialect::singleTable("SELECT a FROM Town"));
    EXPECT_FALSE(Dialect::singleTable("SELECT * FROM Areas INNER JOIN AdDiv ON 1"));
    EXPECT_FALSE(Dialect::singleTable("Delete Town.* FROM Town"));
}

} // namespace
