// What a book's first row tells: whether it is a header, and what each column
// is marked with to begin with.

#include "addressbook/BookHeader.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using K = ColumnKind;

// Runs lists of cell texts through BookHeader and compares two answers for each: whether the row
// is a header, and the kind guessed for each of its columns. HeaderCase holds one list with both
// expected answers, and a single parameterised test checks every case. A separate test marks a
// BookColumns by hand and asks it back, with no guessing involved.
struct HeaderCase {
    const char* name;
    QStringList first;
    bool header;
    // One kind for each item of first, in the same order; a longer or shorter list fails the
    // comparison.
    std::vector<ColumnKind> kinds;
};

class Header : public testing::TestWithParam<HeaderCase> {};

TEST_P(Header, IsToldAndItsColumnsMarked) {
    const HeaderCase& c = GetParam();
    EXPECT_EQ(BookHeader::looksLikeHeader(c.first), c.header);
    // Asked for even when the row is no header: in ARowOfData, 梅田ビル still marks its column as
    // Building.
    const BookColumns columns = BookHeader::guessColumns(c.first);
    std::vector<ColumnKind> kinds;
    for (qsizetype i = 0; i < c.first.size(); ++i)
        kinds.push_back(columns.kind(i));
    EXPECT_EQ(kinds, c.kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Header,
    testing::Values(
        HeaderCase{"ExportedCustomerList",
                   {"氏名", "郵便番号", "都道府県", "住所1", "住所2", "電話"},
                   true,
                   {K::Other, K::Code, K::Prefecture, K::Address, K::Address, K::Other}},
        HeaderCase{"PartsOfTheAddress",
                   {"〒", "県名", "市区町村", "町域", "番地", "建物名", "住所カナ"},
                   true,
                   {K::Code, K::Prefecture, K::City, K::Town, K::Address, K::Building, K::Other}},
        HeaderCase{"OneColumnOfCodesOnly", {"郵便番号", "郵便番号(旧)"}, true, {K::Code, K::Other}},
        HeaderCase{"EnglishWordsInAnyCase",
                   {"Name", "ZIP", "Address"},
                   true,
                   {K::Other, K::Code, K::Address}},
        HeaderCase{"OtherWordsOnlyMakeAHeader",
                   {"氏名", "電話", "備考"},
                   true,
                   {K::Other, K::Other, K::Other}},
        // A first row of data that names a building is no header.
        HeaderCase{"ARowOfData",
                   {"山田太郎", "梅田ビル", "075-000-0000"},
                   false,
                   {K::Other, K::Building, K::Other}},
        HeaderCase{"NoItems", {}, false, {}}),
    ByCaseName());

TEST(Columns, AreMarkedAndTold) {
    BookColumns columns;
    EXPECT_TRUE(columns.empty());
    columns.mark(3, ColumnKind::Address);
    columns.mark(1, ColumnKind::Prefecture);
    columns.mark(0, ColumnKind::Code);
    EXPECT_EQ(columns.code(), 0);
    // Marked in the order 3, 1, 0 but told in ascending order; the prefecture column counts as
    // part of the address, the code column does not.
    EXPECT_EQ(columns.address(), (std::vector<qsizetype>{1, 3}));
    EXPECT_EQ(columns.kind(2), ColumnKind::Other);
    EXPECT_EQ(columns.kind(9), ColumnKind::Other);
    EXPECT_EQ(columns.first(ColumnKind::Prefecture), 1);
    EXPECT_FALSE(columns.first(ColumnKind::City));
    // A negative column is ignored, so no Town column appears.
    columns.mark(-1, ColumnKind::Town);
    EXPECT_FALSE(columns.first(ColumnKind::Town));
    EXPECT_EQ(kindName(ColumnKind::Town), QStringLiteral("町域"));
}

} // namespace
