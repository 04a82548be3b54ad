// Numbers of a workbook's cells as the spreadsheet shows them.

#include "workbook/NumberShown.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberShown, AsTheFormatShowsThem) {
    struct Case {
        double value;
        size_t id;
        const char* code;
        const char* shown;
    };
    const Case cases[] = {
        {6040983, 0, "", "6040983"},
        {950045, 0, "", "950045"},
        {2.5, 0, "", "2.5"},
        {0.1, 0, "", "0.1"},
        {-3, 0, "", "-3"},
        // Codes kept as numbers with a format that gives their zero back.
        {950045, 164, "000-0000", "095-0045"},
        {950045, 164, "[<=999]000;000\\-0000", "095-0045"},
        {6040983, 164, "0000000", "6040983"},
        {123456789, 164, "000-0000", "123456789"},
        // Dates and times, built in or of their own code.
        {46390, 14, "", "2027/01/03"},
        {46390.5, 22, "", "2027/01/03 12:00:00"},
        {0.75, 20, "", "18:00:00"},
        {46390, 176, "yyyy\"年\"m\"月\"d\"日\"", "2027/01/03"},
        {46390, 177, "[$-ja-JP]ggge\"年\"m\"月\"d\"日\"", "2027/01/03"},
        {46390, 178, "#,##0", "46390"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberShown::formatted(c.value, c.id, QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.shown))
            << c.value << " " << c.code;
}

} // namespace
