// What a book's first row tells: whether it is a header, and which columns
// are chosen to begin with.

#include "addressbook/BookHeader.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct HeaderCase {
    const char* name;
    QStringList first;
    bool header;
    std::vector<qsizetype> likely;
};

class Header : public testing::TestWithParam<HeaderCase> {};

TEST_P(Header, IsToldAndItsAddressColumnsChosen) {
    const HeaderCase& c = GetParam();
    EXPECT_EQ(BookHeader::looksLikeHeader(c.first), c.header);
    EXPECT_EQ(BookHeader::likelyColumns(c.first), c.likely);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Header,
    testing::Values(HeaderCase{"AddressColumnsBeforeTheCode",
                               {"氏名", "郵便番号", "都道府県", "住所1", "住所2", "電話"},
                               true,
                               {2, 3, 4}},
                    HeaderCase{"TheCodeWhenNoAddressIsNamed", {"名前", "〒", "TEL"}, true, {1}},
                    HeaderCase{"EnglishWordsInAnyCase", {"Name", "ZIP", "Address"}, true, {2}},
                    HeaderCase{"OtherWordsOnlyMakeAHeader", {"氏名", "電話", "備考"}, true, {}},
                    HeaderCase{
                        "ARowOfData", {"山田太郎", "京都市中京区", "075-000-0000"}, false, {}},
                    HeaderCase{"NoItems", {}, false, {}}),
    ByCaseName());

} // namespace
