// The pairing of two small data sets into changes.

#include "changes/DataComparison.h"

#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Empty items keep their separators, so each item is found by its position: a town, which has no
// place, ends in "|".
void PrintTo(const ComparedItem& item, std::ostream* os) {
    *os << (QStringList{item.code, item.prefecture, item.city, item.name, item.kana, item.place})
               .join(u'|')
               .toStdString();
}

// The kind is printed as its number. The missing side of an added or removed item prints as five
// bars and nothing else.
void PrintTo(const DataChange& change, std::ostream* os) {
    *os << (change.subject == ChangeSubject::Town ? "town " : "office ")
        << static_cast<int>(change.kind) << " ";
    PrintTo(change.before, os);
    *os << " -> ";
    PrintTo(change.after, os);
}

namespace {

// The prefecture is the same for each town and the place is empty, so two towns can differ only in
// code, city, name or reading.
ComparedItem town(const char* code, const char* city, const char* name, const char* kana) {
    return {QString::fromUtf8(code), QStringLiteral("新潟県"), QString::fromUtf8(city),
            QString::fromUtf8(name), QString::fromUtf8(kana),  {}};
}

// Prefecture, city and reading are fixed, so a change between two offices can come only from code,
// name or place.
ComparedItem office(const char* code, const char* name, const char* place) {
    return {QString::fromUtf8(code), QStringLiteral("京都府"),     QStringLiteral("京都市中京区"),
            QString::fromUtf8(name), QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼﾔ"), QString::fromUtf8(place)};
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The expected changes are compared as a list, so their order counts too.
struct Case {
    const char* name;
    ChangeSubject subject;
    std::vector<ComparedItem> before;
    std::vector<ComparedItem> after;
    std::vector<DataChange> expected;
};

// Differs from the next one in a single character, 槇 against 槙, with the same code and reading.
const ComparedItem makihara = town("9402416", "長岡市", "与板町槇原", "ﾖｲﾀﾏﾁﾏｷﾊﾗ");
const ComparedItem makiharaNew = town("9402416", "長岡市", "与板町槙原", "ﾖｲﾀﾏﾁﾏｷﾊﾗ");
// The next one is this town under another code, with nothing else changed.
const ComparedItem oota = town("9402400", "長岡市", "与板町与板", "ﾖｲﾀﾏﾁﾖｲﾀ");
const ComparedItem ootaMoved = town("9402401", "長岡市", "与板町与板", "ﾖｲﾀﾏﾁﾖｲﾀ");
// Has the code that the moved town takes over. Pairing by code before name would make these two a
// rename, which the case of the move rules out.
const ComparedItem other = town("9402401", "長岡市", "与板町東与板", "ﾖｲﾀﾏﾁﾋｶﾞｼﾖｲﾀ");
// In another city than the rest, for the case that tests the order of the cities.
const ComparedItem sanjo = town("9550000", "三条市", "以下に掲載がない場合", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ");

// The items above are copied in here, so they must be defined first: objects of one file are set
// up in the order they are written. With one town twice before and once after, one pair matches
// and the other copy is Removed.
const Case cases[] = {
    {"AlikeGivesNothing", ChangeSubject::Town, {makihara, oota}, {makihara, oota}, {}},
    {"SameCodeOtherNameIsRenamed",
     ChangeSubject::Town,
     {oota, makihara},
     {oota, makiharaNew},
     {{ChangeSubject::Town, ChangeKind::Renamed, makihara, makiharaNew}}},
    {"SameCodeOtherReadingIsRenamed",
     ChangeSubject::Town,
     {town("5691114", "高槻市", "別所新町", "ﾍﾞｯｼﾖｼﾝﾏﾁ")},
     {town("5691114", "高槻市", "別所新町", "ﾍﾞｯｼｮｼﾝﾏﾁ")},
     {{ChangeSubject::Town, ChangeKind::Renamed, town("5691114", "高槻市", "別所新町", "ﾍﾞｯｼﾖｼﾝﾏﾁ"),
       town("5691114", "高槻市", "別所新町", "ﾍﾞｯｼｮｼﾝﾏﾁ")}}},
    // The town moving to a code that another town holds is a move, not a
    // rename of the other town.
    {"SameNameOtherCodeIsMoved",
     ChangeSubject::Town,
     {oota, other},
     {ootaMoved, other},
     {{ChangeSubject::Town, ChangeKind::Moved, oota, ootaMoved}}},
    {"NewAndGoneAreAddedAndRemoved",
     ChangeSubject::Town,
     {oota, sanjo},
     {oota, makihara},
     {{ChangeSubject::Town, ChangeKind::Added, {}, makihara},
      {ChangeSubject::Town, ChangeKind::Removed, sanjo, {}}}},
    // Of two alike towns in the old data, one stays and one was removed.
    {"DuplicatesCountOneByOne",
     ChangeSubject::Town,
     {oota, oota},
     {oota},
     {{ChangeSubject::Town, ChangeKind::Removed, oota, {}}}},
    {"ChangesComeByCityInTheNewOrder",
     ChangeSubject::Town,
     {makihara},
     {sanjo, makiharaNew, oota},
     {{ChangeSubject::Town, ChangeKind::Added, {}, sanjo},
      {ChangeSubject::Town, ChangeKind::Renamed, makihara, makiharaNew},
      {ChangeSubject::Town, ChangeKind::Added, {}, oota}}},
    {"OfficeAtAnotherAddressIsMoved",
     ChangeSubject::Office,
     {office("6048580", "上原成商事　株式会社", "塗師屋町３４４番地")},
     {office("6048580", "上原成商事　株式会社", "塗師屋町３４５番地")},
     {{ChangeSubject::Office, ChangeKind::Moved,
       office("6048580", "上原成商事　株式会社", "塗師屋町３４４番地"),
       office("6048580", "上原成商事　株式会社", "塗師屋町３４５番地")}}},
    {"OfficeOfAnotherNameUnderItsCodeIsRenamed",
     ChangeSubject::Office,
     {office("6048580", "上原成商事　株式会社", "塗師屋町３４４番地")},
     {office("6048580", "上原ホールディングス　株式会社", "塗師屋町３４４番地")},
     {{ChangeSubject::Office, ChangeKind::Renamed,
       office("6048580", "上原成商事　株式会社", "塗師屋町３４４番地"),
       office("6048580", "上原ホールディングス　株式会社", "塗師屋町３４４番地")}}},
};

class DataComparison : public testing::TestWithParam<Case> {};

TEST_P(DataComparison, PairsTheChanges) {
    const Case& c = GetParam();
    // Equality covers the order: where the new data begins with 三条市, its added town comes first,
    // although its code is the highest.
    EXPECT_EQ(compareData(c.subject, c.before, c.after), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataComparison, testing::ValuesIn(cases), ByCaseName());

} // namespace
