// The city line, the town line, the postal-code mask and the address line.

#include "lines/AddressLine.h"
#include "lines/CityLine.h"
#include "lines/PostalCodeMask.h"
#include "lines/TownLine.h"
#include "support/Blanks.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Display columns of the fixed-pitch font: half-width characters (ASCII and
// half-width katakana) take one, all others two.
int columns(const QString& s) {
    // "市ｼ" takes 2 + 1 = 3 columns. The tests measure in columns because a count of characters
    // would not show whether the parts line up.
    int n = 0;
    for (QChar c : s)
        n += (c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? 1 : 2;
    return n;
}

// The display column at which the part starts, 1-based.
int columnOf(const QString& line, const QString& part) {
    // Only the first place counts, and a part that is missing gives -1. For "市", 30 blanks and
    // "ｼ", the text before the reading takes 2 + 30 columns, so it starts at 33. An empty part is
    // found at once, at column 1.
    const qsizetype at = line.indexOf(part);
    return at < 0 ? -1 : columns(line.left(at)) + 1;
}

struct CityCase {
    QString name;
    QString kana;
    QString line;
};

TEST(CityLine, NameFilledUpToColumn32ThenTheReading) {
    // The blanks fill what the name leaves of 32 columns: 京都市 takes 6 and gets 26, and 16
    // full-width characters take all 32 and get none.
    const CityCase cases[] = {
        {"京都市", "ｷｮｳﾄｼ", "京都市" + blanks(26) + "ｷｮｳﾄｼ"},
        {"市", "ｼ", "市" + blanks(30) + "ｼ"},
        {"京都市上京区", "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ", "京都市上京区" + blanks(20) + "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ"},
        {QString(16, u'長'), "ﾅｶﾞｲ", QString(16, u'長') + "ﾅｶﾞｲ"},
        {"市", "", "市" + blanks(30)},
    };
    for (const CityCase& c : cases) {
        const QString line = cityLine(c.name, c.kana);
        EXPECT_EQ(line, c.line) << c.name.toStdString();
        // An empty reading would be found at column 1, so its column is not checked.
        if (!c.kana.isEmpty()) {
            EXPECT_EQ(columnOf(line, c.kana), 33) << c.name.toStdString();
        }
        // The first 16 characters must hold the whole name, as the address line takes the city
        // from them: for 京都市上京区 that is 6 characters and 10 blanks.
        EXPECT_TRUE(line.left(16).startsWith(c.name));
    }
}

TEST(CityLine, ANameLongerThan16KeepsItsLengthAndOneBlank) {
    // Past 16 characters nothing is cut; a single blank keeps name and reading apart, and the
    // reading moves to the right.
    for (int n : {17, 20, 40}) {
        const QString name(n, u'長');
        const QString line = cityLine(name, "ﾅｶﾞｲ");
        EXPECT_EQ(line, name + " ﾅｶﾞｲ");
        EXPECT_EQ(line.left(16), name.left(16)) << "the first 16 characters begin with the name";
    }
}

TEST(PostalCodeMask, ThreeDashFourFilledFromTheLeft) {
    // A short value is filled with blanks to seven places, so "12345" becomes "123-45  ". A longer
    // one is not cut: what is left after the third digit all follows the dash.
    const struct {
        const char* value;
        const char* masked;
    } cases[] = {{"0600000", "060-0000"}, {"6028001", "602-8001"}, {"123", "123-    "},
                 {"12345", "123-45  "},   {"", "   -    "},        {"123456789", "123-456789"}};
    for (const auto& c : cases)
        EXPECT_EQ(postalCodeMask(c.value), QString(c.masked)) << c.value;
}

struct TownCase {
    const char* what;
    QString code, name, kana, old;
    QString line;
};

TEST(TownLine, ColumnsOfCodeNameReadingAndOldCode) {
    // These fill their columns exactly, 20 × 2 = 40 for the name and 38 × 1 for the reading, so
    // one character more has to be cut.
    const QString name20(20, u'町');
    const QString kana38(38, u'ｱ');
    // A line is the masked code (8 columns), 2 blanks, the name in 40 and the reading in 38, 88
    // together, and then the old code. 一条殿町 takes 8 columns and gets 32 blanks; its reading takes
    // 12 and gets 26.
    const TownCase cases[] = {
        {"ordinary", "6028001", "一条殿町", "ｲﾁｼﾞｮｳﾄﾞﾉﾁｮｳ", "602",
         "602-8001  一条殿町" + blanks(32) + "ｲﾁｼﾞｮｳﾄﾞﾉﾁｮｳ" + blanks(26) + "602"},
        {"5-digit old code", "0600000", "以下に掲載がない場合", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "06000",
         "060-0000  以下に掲載がない場合" + blanks(20) + "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ" + blanks(23) + "060-00"},
        {"20-character name", "1234567", name20, "ｱ", "123",
         "123-4567  " + name20 + "ｱ" + blanks(37) + "123"},
        {"longer name is cut", "1234567", name20 + "余り", "ｱ", "123",
         "123-4567  " + name20 + "ｱ" + blanks(37) + "123"},
        {"38-character reading", "1234567", "町", kana38, "123",
         "123-4567  町" + blanks(38) + kana38 + "123"},
        {"longer reading is cut", "1234567", "町", kana38 + "ｲｳｴ", "12345",
         "123-4567  町" + blanks(38) + kana38 + "123-45"},
        {"4-character old code", "1234567", "町", "ｱ", "1234",
         "123-4567  町" + blanks(38) + "ｱ" + blanks(37) + "123-4"},
        {"empty", "", "", "", "", "   -    " + blanks(2) + blanks(40) + blanks(38)},
    };
    for (const TownCase& c : cases) {
        const QString line = townLine(c.code, c.name, c.kana, c.old);
        EXPECT_EQ(line, c.line) << c.what;
        // An empty name would be found at column 1, so the column checks below do not apply to the
        // empty line.
        if (c.name.isEmpty())
            continue;
        EXPECT_EQ(columnOf(line, c.name.left(20)), 11) << c.what;
        // The old code has a dash only from the fourth digit on and no blanks after it: "602"
        // stays at 3 characters, "1234" becomes "123-4" with 5, and "06000" becomes "060-00" with
        // 6.
        const qsizetype oldPart = c.old.size() >= 5 ? 6 : c.old.size() == 4 ? 5 : 3;
        EXPECT_EQ(columns(line.left(line.size() - oldPart)), 88) << c.what;
        EXPECT_EQ(columns(line), c.old.size() >= 5 ? 94 : c.old.size() == 4 ? 93 : 91) << c.what;
    }
}

struct AddressCase {
    const char* what;
    QString result;
    QString expected;
};

TEST(AddressLine, ComposedFromTheChosenLines) {
    const QString kyoto = cityLine("京都市上京区", "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ");
    const QString town = townLine("6028001", "一条殿町", "ｲﾁｼﾞｮｳﾄﾞﾉﾁｮｳ", "602");
    // A postal code that ends in 00 leaves the town name out, so this name must not appear in the
    // address.
    const QString town00 = townLine("6020000", "以下に掲載がない場合", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "602");
    // 18 characters, two more than the address line takes from a town name.
    const QString town18 = townLine("6028001", "十八文字の町域名十八文字の町域名十八", "ｱ", "602");
    // The first 10 characters of an address line are the code with its dash and two blanks. A new
    // prefecture keeps them and replaces the rest, and "abc" is filled up with 7 blanks. A city is
    // taken from the first 16 characters of its line and loses its leading blanks: 2 blanks, 市 and
    // 13 blanks leave 市 and 13 blanks. Choosing a town drops the blanks after the city too.
    const AddressCase cases[] = {
        {"prefecture after an area", AddressLine::afterPrefecture("", "京都府"),
         blanks(10) + "京都府"},
        {"prefecture after a town",
         AddressLine::afterPrefecture("602-8001  京都府京都市上京区一条殿町", "大阪府"),
         "602-8001  大阪府"},
        {"prefecture after a short edited line", AddressLine::afterPrefecture("abc", "大阪府"),
         "abc" + blanks(7) + "大阪府"},
        {"city", AddressLine::afterCity("京都府", kyoto),
         blanks(10) + "京都府京都市上京区" + blanks(10)},
        {"city line with leading blanks", AddressLine::afterCity("京都府", "  市" + blanks(30)),
         blanks(10) + "京都府市" + blanks(13)},
        {"town", AddressLine::afterTown(town, "京都府", kyoto),
         "602-8001  京都府京都市上京区一条殿町"},
        {"town whose code ends in 00", AddressLine::afterTown(town00, "京都府", kyoto),
         "602-0000  京都府京都市上京区"},
        {"town name cut at 16", AddressLine::afterTown(town18, "京都府", kyoto),
         "602-8001  京都府京都市上京区十八文字の町域名十八文字の町域名"},
        {"town line left from before a prefecture change",
         AddressLine::afterTown(town, "大阪府", ""), "602-8001  大阪府一条殿町"},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

} // namespace
