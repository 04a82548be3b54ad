// What Japan Post writes into a town's name, read into its parts, and a
// postal code written at the start of a text.

#include "lookup/TownName.h"
#include "lookup/WrittenCode.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QStringList contents(const std::vector<TownName::Enclosed>& parts) {
    QStringList list;
    for (const TownName::Enclosed& p : parts)
        list << p.content.toString();
    return list;
}

TEST(TownName, ANameIsReadIntoItsBaseAndNotes) {
    const struct {
        const char16_t* name;
        const char16_t* base;
        QStringList notes;
    } cases[] = {
        {u"大通西（１～１９丁目）", u"大通西", {QStringLiteral("１～１９丁目")}},
        {u"鶴甲", u"鶴甲", {}},
        // Nested parts stay within the outer one; 「」 is not a part.
        {u"大桑町（ア、イ（上）、「中」）", u"大桑町", {QStringLiteral("ア、イ（上）、「中」")}},
        // A wing and its floor are two parts.
        {u"錦町ビル（高層棟）（９階）",
         u"錦町ビル",
         {QStringLiteral("高層棟"), QStringLiteral("９階")}},
        // A part never closed runs to the end, as a split record's first line.
        {u"今出川町（烏丸通今出川上る、烏丸通",
         u"今出川町",
         {QStringLiteral("烏丸通今出川上る、烏丸通")}},
        // A closing mark with no opening one is text.
        {u"西）町", u"西）町", {}},
    };
    for (const auto& [name, base, notes] : cases) {
        const TownName::Parts parts = TownName::read(name);
        EXPECT_EQ(parts.base.toString(), QString::fromUtf16(base));
        EXPECT_EQ(contents(parts.notes), notes) << QString::fromUtf16(name).toStdString();
    }
}

TEST(TownName, TextWithoutItsEnclosedParts) {
    EXPECT_EQ(TownName::withoutEnclosed(u"1丁目3-1(アエルビル30f)", u'(', u')'), u"1丁目3-1");
    EXPECT_EQ(TownName::withoutEnclosed(u"a(b(c)d)e(f", u'(', u')'), u"ae");
    EXPECT_EQ(TownName::withoutEnclosed(u"1~3丁目「2丁目1番」を除く", u'「', u'」'),
              u"1~3丁目を除く");
    EXPECT_EQ(TownName::withoutEnclosed(u"x)y", u'(', u')'), u"x)y");
}

TEST(TownName, RecordsForTheWholeCity) {
    using W = TownName::WholeCity;
    const struct {
        const char16_t* name;
        const char16_t* city;
        W whole;
    } cases[] = {
        {u"以下に掲載がない場合", u"十日町市", W::Rest},
        {u"利島村一円", u"利島村", W::Rest},
        {u"三宅島一円", u"三宅村", W::No}, // not the city's own name
        {u"一円", u"浜松市浜名区", W::No}, // a town named 一円
        {u"蘭越町の次に番地がくる場合", u"磯谷郡蘭越町", W::NumberNext},
        {u"春日町", u"十日町市", W::No},
    };
    for (const auto& [name, city, whole] : cases)
        EXPECT_EQ(TownName::wholeCity(name, city), whole) << QString::fromUtf16(name).toStdString();
}

TEST(TownName, ABuildingsFloorAmongTheParts) {
    const struct {
        const char16_t* part;
        bool floor;
        int number;
        bool basement;
    } cases[] = {
        {u"９階", true, 9, false},  {u"３１階", true, 31, false},
        {u"12階", true, 12, false}, {u"地階・階層不明", true, 0, true},
        {u"階", false, 0, false},   {u"高層棟", false, 0, false},
        {u"九階", false, 0, false}, {u"１～１９丁目", false, 0, false},
    };
    for (const auto& [part, floor, number, basement] : cases) {
        const std::optional<TownName::Floor> f = TownName::floorOf(part);
        const std::string label = QString::fromUtf16(part).toStdString();
        ASSERT_EQ(f.has_value(), floor) << label;
        if (f) {
            EXPECT_EQ(f->number, number) << label;
            EXPECT_EQ(f->basementOrUnknown, basement) << label;
        }
    }
}

TEST(WrittenCode, ACodeAtTheStartOfAText) {
    const struct {
        const char16_t* text;
        const char* digits;
        qsizetype end;
    } cases[] = {
        {u"〒604-0983 京都市", "6040983", 10},
        {u"6040983京都市", "6040983", 7},
        {u"〒 604‐0983", "6040983", 10},
        {u"604ー0983", "6040983", 8},
        // An eighth digit stops the reading at it.
        {u"60409831", "6040983", 7},
        {u"京都市", "", 0},
        {u"〒", "", 1},
        {u"", "", 0},
    };
    for (const auto& [text, digits, end] : cases) {
        const WrittenCode code = readWrittenCode(text);
        EXPECT_EQ(code.digits, QString::fromLatin1(digits))
            << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(code.end, end) << QString::fromUtf16(text).toStdString();
    }
}

} // namespace
