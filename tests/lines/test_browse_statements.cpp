// The statements that fill the main window's date label and lists, word for
// word, and a group name that holds an apostrophe.

#include "lines/BrowseStatements.h"
#include "support/CaseName.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// `statement` holds the finished text: the functions under test run while the table is being
// initialized, before any test starts.
struct StatementCase {
    const char* name;
    QString statement;
    const char* expected;
};

// googletest finds this by argument lookup and uses it to show a parameter. Without it, it would
// print the raw bytes of the struct.
void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.name;
}

// An apostrophe in a group name is doubled inside the quoted text. King's 'Land' therefore ends in
// three: two stand for its own last apostrophe and the third closes the text. A prefecture number
// is filled to two digits, so 1 becomes '01', while 26 and the city code 1892 stay as they are.
const StatementCase statementCases[] = {
    {"LastUpdate", lastUpdateStatement(), "SELECT Update.Update FROM [Update];"},
    {"AreaGroups", areaGroupsStatement(),
     "SELECT  Group From Areas GROUP BY Areas.Group ORDER BY First(Areas.AdDivCD);"},
    {"PrefecturesOfGroup", prefecturesOfGroupStatement("近畿"),
     "SELECT Areas.Group, Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN AdDiv ON "
     "Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas.Group)='近畿'));"},
    {"PrefecturesOfAGroupWithAnApostrophe", prefecturesOfGroupStatement("King's 'Land'"),
     "SELECT Areas.Group, Areas.AdDivName, Areas.AdDivCD FROM Areas INNER JOIN AdDiv ON "
     "Areas.AdDivCD = AdDiv.AdDivCD WHERE (((Areas.Group)='King''s ''Land'''));"},
    {"CitiesInCodeOrder", citiesStatement(26, CityOrder::Code),
     "SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY CitiesCD;"},
    {"CitiesInKanaOrderWithALeadingZero", citiesStatement(1, CityOrder::Kana),
     "SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY Citieskananame;"},
    {"Towns", townsStatement(1892), "SELECT * FROM Town WHERE CitiesCD='1892';"},
};

class BrowseStatement : public testing::TestWithParam<StatementCase> {};

TEST_P(BrowseStatement, IsWordForWord) {
    // The expected text is decoded as UTF-8 because the group name 近畿 is not ASCII.
    EXPECT_EQ(GetParam().statement, QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(BrowseStatements, BrowseStatement, testing::ValuesIn(statementCases),
                         ByCaseName());

} // namespace
