#include "db/Dialect.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Translation {
    const char* dialect;
    const char* sqlite;
};

// Every statement the program issues, as it issues it, and what SQLite is given.
const Translation translations[] = {
    {"SELECT Update.Update FROM [Update];", R"(SELECT "Update"."Update" FROM "Update";)"},
    {"SELECT  Group From Areas GROUP BY Areas.Group ORDER BY First(Areas.AdDivCD);",
     R"(SELECT  "Group" From Areas GROUP BY Areas."Group" ORDER BY First(Areas.AdDivCD, Areas.rowid) COLLATE ja;)"},
    {"SELECT Areas.Group, Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN AdDiv ON "
     "Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas.Group)='近畿'));",
     R"(SELECT Areas."Group", Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN AdDiv ON Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas."Group")='近畿'));)"},
    {"SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY CitiesCD;",
     "SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY CitiesCD COLLATE ja;"},
    {"SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY Citieskananame;",
     "SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY Citieskananame COLLATE ja;"},
    {"SELECT * FROM Cities WHERE AdDivCD='26';", "SELECT * FROM Cities WHERE AdDivCD='26';"},
    {"SELECT * FROM Town WHERE CitiesCD='12';", "SELECT * FROM Town WHERE CitiesCD='12';"},
    {"Delete AdDiv.* FROM AdDiv", "Delete FROM AdDiv"},
    {"Delete Cities.* FROM Cities", "Delete FROM Cities"},
    {"Delete Town.* FROM Town", "Delete FROM Town"},
    {"SELECT * From AdDiv", "SELECT * From AdDiv"},
    {"UPDATE [Update] SET [Update].[Update] = '1999/03/05';",
     R"(UPDATE "Update" SET "Update" = '1999/03/05';)"},
    // Not issued by the program, but the dialect's rules hold beyond those.
    {"SELECT a FROM t ORDER BY a DESC, b;",
     "SELECT a FROM t ORDER BY a COLLATE ja DESC, b COLLATE ja;"},
    {"SELECT 'GROUP BY [x]' FROM t", "SELECT 'GROUP BY [x]' FROM t"},
    {"SELECT First(x) FROM t", "SELECT First(x, rowid) FROM t"},
    {"SELECT [Order] FROM [my table] ORDER BY [Order]",
     R"(SELECT "Order" FROM "my table" ORDER BY "Order" COLLATE ja)"},
};

class DialectTranslation : public testing::TestWithParam<Translation> {};

TEST_P(DialectTranslation, GivesSqliteTheStatementItUnderstands) {
    EXPECT_EQ(Dialect::toSqlite(QString::fromUtf8(GetParam().dialect)).toStdString(),
              GetParam().sqlite);
}

INSTANTIATE_TEST_SUITE_P(Statements, DialectTranslation, testing::ValuesIn(translations));

TEST(DialectSingleTable, NamesTheTableOfAnUpdatableResultSet) {
    EXPECT_EQ(Dialect::singleTable("SELECT * From AdDiv"), QString("AdDiv"));
    EXPECT_EQ(Dialect::singleTable("select * from [Update];"), QString("Update"));
    EXPECT_EQ(Dialect::singleTable("SELECT * FROM Town WHERE CitiesCD='1';"), QString("Town"));
    EXPECT_FALSE(Dialect::singleTable("SELECT a FROM Town"));
    EXPECT_FALSE(Dialect::singleTable("SELECT * FROM Areas INNER JOIN AdDiv ON 1"));
    EXPECT_FALSE(Dialect::singleTable("Delete Town.* FROM Town"));
}

} // namespace
