// How the address matching reads text: the folding that makes a person's
// writing and the data's agree, the numbers after a town, and the conditions
// that the postal data writes into town names.

#include "address/AddressFold.h"
#include "address/AddressNumbers.h"
#include "address/TownConditions.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Turns short strings into folded text, number lists or conditions and checks the result, with no
// database behind it. Folding comes first in the chain: the number reader, the floor reader and
// the street forms are handed folded text here, while TownConditions::read takes the data's text
// as it stands. Expected values are therefore in folded form, with half-width digits and
// lower-case letters. The tests share no state and can run in any order.
struct FoldCase {
    const char* written;
    const char* data;
};

class AddressFoldAgrees : public testing::TestWithParam<FoldCase> {};

// Both spellings are folded and compared with each other, so a pair proves that they meet, not
// what they become. The exact output is held by KeepsWhatPartsNumbers.
TEST_P(AddressFoldAgrees, AsTheDataWritesIt) {
    EXPECT_EQ(AddressFold::fold(QString::fromUtf8(GetParam().written)),
              AddressFold::fold(QString::fromUtf8(GetParam().data)));
}

// The last three pairs look alike but hold different characters: the long-vowel mark, the
// full-width hyphen, the em dash and the minus sign among them. Between digits each pair has to
// fold to the same dash.
INSTANTIATE_TEST_SUITE_P(Cases, AddressFoldAgrees,
                         testing::Values(FoldCase{"南９条西１０丁目", "南九条西10丁目"},
                                         FoldCase{"二十四軒４条", "二十四軒四条"},
                                         FoldCase{"２丁目", "二丁目"}, FoldCase{"緑ヶ丘", "緑ケ丘"},
                                         FoldCase{"緑が丘", "緑ケ丘"}, FoldCase{"髙島屋", "高島屋"},
                                         FoldCase{"﨑山", "崎山"}, FoldCase{"大字山田", "山田"},
                                         FoldCase{"一の瀬", "一ノ瀬"},
                                         FoldCase{"札幌市 中央区", "札幌市中央区"},
                                         FoldCase{"3ー1ー1", "3-1-1"},
                                         FoldCase{"３－１－１", "3‐1‐1"}, FoldCase{"3—1", "3−1"}));

TEST(AddressFold, KeepsWhatPartsNumbers) {
    // ノ between numbers parts them; a blank after a number ends it.
    EXPECT_EQ(AddressFold::fold(u"１の１８９"), u"1ノ189");
    // After a name right before its number ノ is the name's; after a unit
    // or before a name it is left out.
    EXPECT_EQ(AddressFold::fold(u"中ノ２０２"), u"中ノ202");
    EXPECT_EQ(AddressFold::fold(u"２０２番地の１"), u"202番地1");
    EXPECT_EQ(AddressFold::fold(u"中ノ町"), u"中町");
    EXPECT_EQ(AddressFold::fold(u"3-1-1 1F"), u"3-1-1 1f");
    // The kanji number before written digits stays apart from them.
    EXPECT_EQ(AddressFold::fold(u"政和第二６１１９"), u"政和第2 6119");
}

// Two notations are read: with units, where 二十三 is 2 × 10 + 3, and digit by digit, where 二〇五 is
// 205. A unit with no digit before it counts once, so 百五 is 100 + 5.
TEST(AddressFold, KanjiNumbers) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"十", 10}, {u"二十三", 23}, {u"二〇五", 205}, {u"百五", 105}, {u"三千", 3000}};
    for (const auto& [run, value] : cases)
        EXPECT_EQ(AddressFold::kanjiNumber(run), value) << QString::fromUtf16(run).toStdString();
    // Two digits in a row before a unit mix the notations, so the run has no value and gives -1.
    EXPECT_EQ(AddressFold::kanjiNumber(u"二二十"), -1);
}

TEST(AddressNumbers, ReadsEveryWayOfWritingThem) {
    struct Case {
        const char16_t* text;
        std::vector<int> numbers;
        int chome;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"3-1-1", {3, 1, 1}, -1, u""},
        {u"3丁目1番1号", {3, 1, 1}, 3, u""},
        {u"3番地ノ1", {3, 1}, -1, u""},
        {u"1ノ189", {1, 189}, -1, u""},
        {u"2丁目 大阪駅前第1ビル9f", {2}, 2, u"大阪駅前第1ビル9f"},
        {u"3-1-1 1f", {3, 1, 1}, -1, u" 1f"},
        {u"第9地割12", {9, 12}, -1, u""},
        // A floor after the last unit is no number of the address.
        {u"17番22号 1階", {17, 22}, -1, u"1階"},
        {u"1番1号5f", {1, 1}, -1, u"5f"},
        // A lot's part after its number is read as one before it.
        {u"941番地甲", {941}, -1, u""},
        {u"941番地乙2階", {941}, -1, u"2階"},
        {u"941甲府ビル", {941}, -1, u"甲府ビル"},
    };
    for (const Case& c : cases) {
        const AddressNumbers n = AddressNumbers::read(AddressFold::fold(c.text));
        EXPECT_EQ(n.numbers, c.numbers) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(n.writtenChome(), c.chome) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(n.after, QString::fromUtf16(c.after)) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(AddressNumbers::read(AddressFold::fold(u"941甲")).before, u"甲");
}

// A note in parentheses right after the town or after the numbers is set
// apart; one after the numbers stays in the text after them too.
TEST(AddressNumbers, ANoteInParenthesesIsNoPartOfTheNumbers) {
    const struct {
        const char16_t* text;
        std::vector<int> numbers;
        const char16_t* note;
        const char16_t* after;
    } cases[] = {
        {u"（蛍沢）１２３", {123}, u"蛍沢", u""},
        {u"（１～１９丁目） ５－８", {5, 8}, u"1~19丁目", u""},
        {u"７６－２－２（沢）", {76, 2, 2}, u"沢", u"(沢)"},
        {u"１２３ （２Ｆ）", {123}, u"2f", u" (2f)"},
        {u"１２３ビル（２Ｆ）", {123}, u"", u"ビル(2f)"},
        // One never closed runs to the end.
        {u"（１２３", {}, u"123", u""},
        {u"１２３（", {123}, u"", u"("},
    };
    for (const auto& c : cases) {
        const AddressNumbers n = AddressNumbers::read(AddressFold::fold(c.text));
        const std::string label = QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(n.numbers, c.numbers) << label;
        EXPECT_EQ(n.note, QString::fromUtf16(c.note)) << label;
        EXPECT_EQ(n.after, QString::fromUtf16(c.after)) << label;
    }
}

TEST(AddressNumbers, Floors) {
    const std::tuple<const char16_t*, AddressNumbers::Floor, int> cases[] = {
        {u"ビル9F", AddressNumbers::Floor::Above, 9},
        {u"ビル１５階", AddressNumbers::Floor::Above, 15},
        {u"ビルＢ１", AddressNumbers::Floor::Basement, 1},
        {u"ビル地下2階", AddressNumbers::Floor::Basement, 2},
        {u"ビル", AddressNumbers::Floor::None, 0},
    };
    for (const auto& [text, floor, number] : cases) {
        // Setting after by hand tests floor() alone, without read() before it.
        AddressNumbers n;
        n.after = AddressFold::fold(text);
        // The row without a floor expects 0, so floor() must not leave a stray number behind when
        // it returns None.
        int read = 0;
        EXPECT_EQ(n.floor(read), floor) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(read, number) << QString::fromUtf16(text).toStdString();
    }
}

TEST(TownConditions, ReadsTheNotesOfRealTownNames) {
    using TownConditions::Unit;
    const TownConditions::Conditions range = TownConditions::read(u"大通西（１〜１９丁目）");
    EXPECT_EQ(range.base, u"大通西");
    ASSERT_EQ(range.clauses.size(), 1u);
    ASSERT_EQ(range.clauses[0].ranges.size(), 1u);
    EXPECT_EQ(range.clauses[0].ranges[0].unit, Unit::Chome);
    EXPECT_EQ(range.clauses[0].ranges[0].low, TownConditions::Number{1});
    EXPECT_EQ(range.clauses[0].ranges[0].high, TownConditions::Number{19});

    // A number without its unit counts what the next one names.
    const TownConditions::Conditions list = TownConditions::read(u"旭ケ丘（２、３丁目）");
    ASSERT_EQ(list.clauses.size(), 2u);
    EXPECT_EQ(list.clauses[0].ranges[0].unit, Unit::Chome);

    const TownConditions::Conditions from = TownConditions::read(u"栄（３８３番地以上）");
    EXPECT_TRUE(from.clauses[0].ranges[0].open);
    EXPECT_EQ(from.clauses[0].ranges[0].unit, Unit::Banchi);
    const TownConditions::Conditions onward = TownConditions::read(u"神埼町鶴（３０００番地以降）");
    EXPECT_TRUE(onward.clauses[0].ranges[0].open);
    EXPECT_EQ(onward.clauses[0].ranges[0].low, TownConditions::Number{3000});

    // The lot numbers after a place's name, its notes only describing them.
    const TownConditions::Conditions next =
        TownConditions::read(u"琴平町の次に１～４２６番地がくる場合（川東）");
    EXPECT_TRUE(next.numberNext);
    EXPECT_EQ(next.base, u"琴平町");
    ASSERT_EQ(next.clauses.size(), 1u);
    EXPECT_EQ(next.clauses[0].place, u"");
    EXPECT_EQ(next.clauses[0].ranges[0].high, TownConditions::Number{426});
    const TownConditions::Conditions plain = TownConditions::read(u"大島町の次に番地がくる場合");
    EXPECT_TRUE(plain.numberNext);
    EXPECT_EQ(plain.base, u"大島町");
    EXPECT_TRUE(plain.clauses.empty());
    EXPECT_FALSE(TownConditions::read(u"の次に番地がくる場合").unread);
    EXPECT_FALSE(TownConditions::read(u"次に番地がくる場合").numberNext);

    const TownConditions::Conditions except =
        TownConditions::read(u"花田町西宿（１１０−２、１１０−７、１１０−１０番地を除く）");
    ASSERT_EQ(except.clauses.size(), 3u);
    EXPECT_TRUE(except.clauses[2].except);
    EXPECT_EQ(except.clauses[2].ranges[0].low, (TownConditions::Number{110, 10}));

    const TownConditions::Conditions chiwari =
        TownConditions::read(u"川井（第９地割〜第１１地割）");
    EXPECT_EQ(chiwari.clauses[0].ranges[0].unit, Unit::Chiwari);
    const TownConditions::Conditions named =
        TownConditions::read(u"種市第２２地割〜第２３地割（一区、二区）");
    EXPECT_EQ(named.base, u"種市");
    ASSERT_EQ(named.chiwari.size(), 1u);
    EXPECT_EQ(named.chiwari[0].high, TownConditions::Number{23});

    const TownConditions::Conditions street =
        TownConditions::read(u"四町目（出水通油小路西入、東堀川通下立売上る）");
    ASSERT_EQ(street.clauses.size(), 2u);
    EXPECT_TRUE(street.clauses[0].street);
    EXPECT_EQ(street.clauses[1].place,
              TownConditions::streetForm(AddressFold::fold(u"東堀川通下立売上")));

    EXPECT_TRUE(TownConditions::read(u"大手町（次のビルを除く）").exceptBuildings);
    EXPECT_TRUE(TownConditions::read(u"元野幌（その他）").other);
    const TownConditions::Conditions floor =
        TownConditions::read(u"名駅ミッドランドスクエア（高層棟）（２階）");
    EXPECT_TRUE(floor.building);
    EXPECT_EQ(floor.floor, 2);
    EXPECT_TRUE(TownConditions::read(u"中央アエル（地階・階層不明）").basementOrUnknown);
    // A part of the town named in the notes.
    EXPECT_EQ(TownConditions::read(u"石脇（田尻野）").clauses[0].place, u"田尻野");
    // Places joined by ・ are parts each; numbers and letters so joined stay one.
    const auto places = [](const char16_t* name) {
        QStringList read;
        for (const TownConditions::Clause& c : TownConditions::read(name).clauses)
            read << c.place;
        return read;
    };
    EXPECT_EQ(places(u"土居（甲・乙）"), QStringList({QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(
        places(u"結東（逆巻・前倉・結東）"),
        QStringList({QStringLiteral("逆巻"), QStringLiteral("前倉"), QStringLiteral("結東")}));
    EXPECT_EQ(places(u"牧（１～３丁目、白滝Ｂ・Ｃ、高見）").size(), 3);
    EXPECT_EQ(places(u"岡之原町（８３２の２・４、８５２の３）").size(), 2);
}

} // namespace
