// Each part of the address matching on real records of the postal data, a
// few towns and offices of KEN_ALL.CSV and JIGYOSYO.CSV of 2026-05: the
// index's cities, towns and buildings, the choice of a town's record, of a
// building's floor, and how much of a name a text gives.

#include "address/AddressFold.h"
#include "address/AddressIndex.h"
#include "address/AddressMatcher.h"
#include "address/BuildingChoice.h"
#include "address/SharedName.h"
#include "address/TownChoice.h"
#include "address/TownConditions.h"
#include "db/DBEngine.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace {

class AddressParts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new WorkingTempDir;
        const QString db = dir->file("Zanfirel.mdb");
        TestDatabase::createDelivered(db);
        for (const char* records : {TOWN_RECORDS, OFFICE_RECORDS})
            TestDatabase::importCsv(db,
                                    QString::fromUtf8(TestFiles::read(QString::fromUtf8(records))));
        Database database = DBEngine::OpenDatabase(db);
        towns = new TownSource(database);
        offices = new OfficeSource(database, *towns);
        database.Close();
        index = new AddressIndex(*towns, *offices);
    }
    static void TearDownTestSuite() {
        delete index;
        delete offices;
        delete towns;
        delete dir;
    }

    // The one city of that name, -1 for none or several.
    static int32_t city(const char16_t* name) {
        const std::vector<uint32_t>* c = index->citiesNamed(AddressFold::fold(name));
        return c && c->size() == 1 ? static_cast<int32_t>(c->front()) : -1;
    }
    static int32_t town(const char16_t* cityName, const char16_t* name) {
        const int32_t c = city(cityName);
        if (c < 0)
            return -1;
        const auto& t = index->city(static_cast<uint32_t>(c)).towns;
        const auto found = t.constFind(AddressFold::fold(name));
        return found == t.cend() ? -1 : static_cast<int32_t>(*found);
    }
    static QString code(uint32_t entry) { return towns->code(index->item(entry)).toString(); }
    static QStringList codes(const std::vector<uint32_t>& entries) {
        QStringList list;
        for (uint32_t e : entries)
            list << code(e);
        return list;
    }

    static inline WorkingTempDir* dir = nullptr;
    static inline TownSource* towns = nullptr;
    static inline OfficeSource* offices = nullptr;
    static inline AddressIndex* index = nullptr;
};

TEST_F(AddressParts, ACityIsNamedWithAndWithoutItsGun) {
    const int32_t mukawa = city(u"勇払郡むかわ町");
    ASSERT_GE(mukawa, 0);
    EXPECT_EQ(city(u"むかわ町"), mukawa);
    EXPECT_EQ(index->city(static_cast<uint32_t>(mukawa)).name, u"勇払郡むかわ町");
    EXPECT_EQ(city(u"勇払郡"), -1);
    // A designated city's wards, for an address that leaves its ward out.
    const std::vector<uint32_t>* wards = index->wardsOf(AddressFold::fold(u"浜松市"));
    ASSERT_NE(wards, nullptr);
    ASSERT_EQ(wards->size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(wards->front()), city(u"浜松市中央区"));
    EXPECT_EQ(index->wardsOf(AddressFold::fold(u"十日町市")), nullptr);
}

TEST_F(AddressParts, TownsAreFoundByTheirNamesAndAliases) {
    const int32_t tokamachi = city(u"十日町市");
    ASSERT_GE(tokamachi, 0);
    const AddressIndex::City& c = index->city(static_cast<uint32_t>(tokamachi));
    const struct {
        const char16_t* alias;
        const char16_t* town;
    } aliases[] = {
        {u"春日", u"春日町"},        // a 町 left out
        {u"本町2", u"本町二丁目"},   // the 丁目 of a town's name left out
        {u"本町2丁", u"本町二丁目"}, // or written 丁
    };
    for (const auto& [alias, name] : aliases) {
        const auto found = c.aliases.constFind(AddressFold::fold(alias));
        ASSERT_NE(found, c.aliases.cend()) << QString::fromUtf16(alias).toStdString();
        EXPECT_EQ(static_cast<int32_t>(*found), town(u"十日町市", name));
    }
    // The records for the rest of a city are no town of it.
    ASSERT_GE(c.rest, 0);
    EXPECT_EQ(code(static_cast<uint32_t>(c.rest)), u"9480000");
    EXPECT_EQ(town(u"十日町市", u"以下に掲載がない場合"), -1);
    // A town whose records split it by its notes is one town of them all.
    const int32_t odori = town(u"札幌市中央区", u"大通西");
    ASSERT_GE(odori, 0);
    EXPECT_EQ(index->entries(static_cast<uint32_t>(odori)).size(), 2u);
}

TEST_F(AddressParts, BuildingsStandInTheirTownsAndOfficesAtTheirs) {
    const int32_t chuo = town(u"仙台市青葉区", u"中央");
    ASSERT_GE(chuo, 0);
    const auto buildings = index->buildings(static_cast<uint32_t>(chuo));
    ASSERT_EQ(buildings.size(), 1u);
    EXPECT_EQ(buildings[0].key, u"アエル");
    EXPECT_EQ(buildings[0].floors.size(), 31u);
    ASSERT_GE(buildings[0].basementOrUnknown, 0);
    EXPECT_EQ(code(static_cast<uint32_t>(buildings[0].basementOrUnknown)), u"9806190");
    const auto there = index->offices(static_cast<uint32_t>(chuo));
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].numbers, (std::vector<int>{1, 3, 1}));
    EXPECT_TRUE(there[0].withEnclosed.contains(u"アエルビル"));
    // The offices' list writes 御陵大枝山 for the town 御陵大枝山町.
    const int32_t oeyama = town(u"京都市西京区", u"御陵大枝山町");
    ASSERT_GE(oeyama, 0);
    EXPECT_EQ(town(u"京都市西京区", u"御陵大枝山"), oeyama);
    ASSERT_EQ(index->offices(static_cast<uint32_t>(oeyama)).size(), 1u);
    EXPECT_EQ(offices->code(index->offices(static_cast<uint32_t>(oeyama))[0].item), u"6101192");
}

struct ChoiceCase {
    const char16_t* city;
    const char16_t* town;
    const char16_t* rest; // what the address writes after the town
    const char16_t* street;
    const char* code;
    bool sure;
    const char16_t* how;
};

TEST_F(AddressParts, ATownsRecordIsChosenByItsConditions) {
    const ChoiceCase cases[] = {
        {u"札幌市中央区", u"大通西", u"２０丁目２－３", u"", "0640820", true, u"丁目の範囲"},
        {u"札幌市中央区", u"大通西", u"五丁目", u"", "0600042", true, u"丁目の範囲"},
        {u"札幌市中央区", u"大通西", u"", u"", "0600042", false, u"丁目が必要"},
        {u"京都市上京区", u"今出川町", u"１２", u"浄福寺通元誓願寺下ル", "6028454", true,
         u"通り名"},
        {u"京都市上京区", u"今出川町", u"", u"烏丸通今出川上る", "6020033", true, u"通り名"},
        {u"京都市上京区", u"今出川町", u"", u"", "6020033", false, u"通り名が必要"},
        // Of two parts of the town that both begin the text, the longer.
        {u"由利本荘市", u"石脇", u"田尻野６番地５３", u"", "0150013", true, u"町域内の地名"},
        {u"由利本荘市", u"石脇", u"田尻１", u"", "0150012", true, u"町域内の地名"},
        {u"宮古市", u"川井", u"第１０地割１２", u"", "0282402", true, u"地割の範囲"},
        {u"宮古市", u"川井", u"第３地割５", u"", "0282302", true, u"その他の町域"},
        // A 番 after an unwritten 丁目: 潮江（１丁目１番、５丁目１番）.
        {u"尼崎市", u"潮江", u"1－3－23", u"", "6610976", true, u"その他の町域"},
        {u"尼崎市", u"潮江", u"1－1－5", u"", "6600808", true, u"丁目の範囲"},
        // Parts of a town that are names alone, which addresses leave out.
        {u"網走郡大空町", u"東藻琴", u"３８３番地の３１", u"", "0993244", false, u"地名が必要"},
    };
    for (const ChoiceCase& c : cases) {
        const std::string label = QString::fromUtf16(c.town).toStdString() + ' ' +
                                  QString::fromUtf16(c.rest).toStdString();
        const int32_t t = town(c.city, c.town);
        ASSERT_GE(t, 0) << label;
        const TownChoice choice = chooseEntry(
            *index, static_cast<uint32_t>(t), AddressNumbers::read(AddressFold::fold(c.rest)),
            TownConditions::streetForm(AddressFold::fold(c.street)));
        ASSERT_FALSE(choice.entries.empty()) << label;
        EXPECT_EQ(code(choice.entries.front()), QString::fromLatin1(c.code)) << label;
        EXPECT_EQ(choice.sure, c.sure) << label;
        EXPECT_EQ(choice.how, QString::fromUtf16(c.how)) << label;
    }
}

TEST_F(AddressParts, ATownOfOneCodeIsChosenThoughItsNotesAskForMore) {
    const int32_t t = town(u"十日町市", u"本町");
    ASSERT_GE(t, 0);
    // 本町（７丁目）, the one code of 本町, for an address of another 丁目.
    const TownChoice choice =
        chooseEntry(*index, static_cast<uint32_t>(t), AddressNumbers::read(u"3丁目"), QString());
    ASSERT_EQ(choice.entries.size(), 1u);
    EXPECT_EQ(code(choice.entries.front()), u"9480003");
    EXPECT_TRUE(choice.sure);
    EXPECT_FALSE(choice.fits);
}

struct BuildingCase {
    const char16_t* city;
    const char16_t* town;
    const char16_t* rest;
    const char* code; // empty: no building
    const char16_t* how;
};

TEST_F(AddressParts, ABuildingsFloorIsChosenByItsNameOrPlace) {
    const BuildingCase cases[] = {
        {u"仙台市青葉区", u"中央", u"1-3-1 アエル5階", "9806105", u"ビルの階"},
        {u"仙台市青葉区", u"中央", u"１丁目３－１ アエルＢ１", "9806190", u"ビル (地階・階層不明)"},
        {u"仙台市青葉区", u"中央", u"1-3-1 アエル", "9806190", u"ビル (地階・階層不明)"},
        // Named otherwise, at the numbers where an office places the building.
        {u"仙台市青葉区", u"中央", u"1－3－1　ＡＥＲ26Ｆ", "9806126", u"ビルの階"},
        // The floor before the name.
        {u"新宿区", u"西新宿", u"一丁目２５番１号 ５階 新宿センタービル", "1630605", u"ビルの階"},
        {u"新宿区", u"西新宿", u"1-25-1 新宿センタービル52F", "1630652", u"ビルの階"},
        // Another name that begins with the building's is not it, away from
        // the numbers where the offices place the building.
        {u"新宿区", u"西新宿", u"1-25-2 新宿センタービルディングス5階", "", u""},
        {u"仙台市青葉区", u"中央", u"２－１－１", "", u""},
    };
    for (const BuildingCase& c : cases) {
        const std::string label = QString::fromUtf16(c.rest).toStdString();
        const int32_t t = town(c.city, c.town);
        ASSERT_GE(t, 0) << label;
        const BuildingChoice b = chooseBuilding(*index, static_cast<uint32_t>(t),
                                                AddressNumbers::read(AddressFold::fold(c.rest)));
        EXPECT_EQ(codes(b.entries).join(u' '), QString::fromLatin1(c.code)) << label;
        EXPECT_EQ(b.how, QString::fromUtf16(c.how)) << label;
    }
}

TEST_F(AddressParts, AFloorWithNoBuildingNamedMayBeInAnyOfTheTowns) {
    const int32_t t = town(u"仙台市青葉区", u"中央");
    ASSERT_GE(t, 0);
    const struct {
        const char16_t* rest;
        const char* codes;
    } cases[] = {
        {u"1-3-1 5階", "9806105 9806190"},
        // A name like none of the town's buildings.
        {u"1-3-1 仙台第一生命ビル5階", ""},
        // No floor: no building.
        {u"1-3-1", ""},
    };
    for (const auto& [rest, expected] : cases)
        EXPECT_EQ(codes(buildingsMaybeAt(*index, static_cast<uint32_t>(t),
                                         AddressNumbers::read(AddressFold::fold(rest))))
                      .join(u' '),
                  QString::fromLatin1(expected))
            << QString::fromUtf16(rest).toStdString();
}

// An office's own code is sure where the text names the office; at its
// numbers alone it comes first but needs a look, as others without codes
// of their own may be there.
TEST_F(AddressParts, AnOfficesCodeIsSureWhereTheTextNamesIt) {
    const struct {
        const char16_t* address;
        const char* code;
        AddressAnswer::Certainty certainty;
    } cases[] = {
        {u"京都市西京区御陵大枝山町3－2 国際日本文化研究センター", "6101192",
         AddressAnswer::Certainty::Sure},
        {u"京都市西京区御陵大枝山町3－2", "6101192", AddressAnswer::Certainty::NeedsLook},
        {u"京都市西京区御陵大枝山町3－2 大枝診療所", "6101192",
         AddressAnswer::Certainty::NeedsLook},
    };
    for (const auto& [address, code, certainty] : cases) {
        const AddressAnswer answer = matchAddress(*index, address);
        const std::string label = QString::fromUtf16(address).toStdString();
        ASSERT_GE(answer.candidates.size(), 2u) << label;
        EXPECT_EQ(answer.candidates[0].entry.code, QString::fromLatin1(code)) << label;
        EXPECT_TRUE(answer.candidates[0].office) << label;
        EXPECT_EQ(answer.candidates[1].entry.code, u"6101102") << label;
        EXPECT_EQ(answer.certainty, certainty) << label;
    }
}

struct WritingCase {
    const char16_t* address;
    const char* code;
    AddressAnswer::Certainty certainty;
    const char16_t* how;
};

void expectAnswers(const AddressIndex& index, std::span<const WritingCase> cases) {
    for (const WritingCase& c : cases) {
        const AddressAnswer answer = matchAddress(index, c.address);
        const std::string label = QString::fromUtf16(c.address).toStdString();
        EXPECT_EQ(answer.candidates.empty() ? QString() : answer.candidates.front().entry.code,
                  QString::fromLatin1(c.code))
            << label;
        EXPECT_EQ(answer.certainty, c.certainty) << label;
        EXPECT_EQ(answer.how, QString::fromUtf16(c.how)) << label;
    }
}

using enum AddressAnswer::Certainty;

// Ways of writing an address that the data writes otherwise.
TEST_F(AddressParts, AddressesAsPeopleWriteWhatTheDataWritesOtherwise) {
    const WritingCase cases[] = {
        // Kyoto's street with the 丁目 of its direction, before the town.
        {u"京都市下京区河原町通松原上る２丁目富永町３５６", "6008023", Sure, u"通り名"},
        // A street the offices' list writes as the office's town.
        {u"京都市下京区塩小路通烏丸西入東塩小路町５７９－１", "6008216", NeedsLook,
         u"同じ住所の事業所"},
        {u"京都市下京区塩小路通烏丸西入東塩小路町５７９番地 関西電力株式会社", "6008506", Sure,
         u"事業所"},
        // The 番地 after a 線; no numbers where the data parts the town by them.
        {u"帯広市美栄町西5線100番地", "0802333", Sure, u"番地の範囲"},
        {u"帯広市美栄町", "0802106", NeedsLook, u"番地が必要"},
        // A building named right after its town, without its 番地.
        {u"仙台市青葉区中央アエル２０階", "9806120", Sure, u"ビルの階"},
        {u"宮城県仙台市青葉区中央アエル", "9806190", Sure, u"ビル (地階・階層不明)"},
        {u"新宿区西新宿新宿センタービル52F", "1630652", Sure, u"ビルの階"},
        // The 大字 of a town whose other parts the data names apart.
        {u"長野県北佐久郡軽井沢町大字軽井沢１３２３", "3890102", Sure, u"番地の町域"},
        {u"北佐久郡軽井沢町軽井沢", "3890103", NeedsLook, u"候補が複数"},
        // 町目 written for 丁目.
        {u"札幌市中央区大通西20町目2-3", "0640820", Sure, u"丁目の範囲"},
        // A kanji's other form in a town's and in a city's name.
        {u"京都市右京区太秦多藪町１４番地１０９", "6168167", Sure, u"町域"},
        {u"四条畷市中野本町1-1", "5750051", Sure, u"町域"},
        {u"大阪府四條畷市中野本町1-1", "5750051", Sure, u"町域"},
    };
    expectAnswers(*index, cases);
}

// A 大字's name with the name of another town of the city after it: the town
// of its own where the data writes the 大字's 町 so, or where the 大字 is only
// its named parts; the 大字 where the town is its part, a 小字 after 字, or
// the 字 of a town named 町. Offices written under the 大字 stand at that town.
TEST_F(AddressParts, ATownOfItsOwnAfterAnOazaIsThatTown) {
    const WritingCase cases[] = {
        {u"長野市大字中御所岡田町１３１", "3800936", Sure, u"町域"},
        {u"長野市中御所岡田町１３１", "3800936", Sure, u"町域"},
        {u"長野市大字中御所１３１", "3800935", Sure, u"町域"},
        {u"長野県長野市大字南長野西後町１６２５", "3800845", Sure, u"町域"},
        {u"長野市大字南長野字西後町１６２５", "3800845", Sure, u"町域"},
        {u"長野市大字南長野字幅下６９２", "3800837", Sure, u"町域"},
        {u"長野市大字鶴賀緑町２２１４", "3800813", Sure, u"町域内の地名"},
        {u"青森市大字大野字前田７５－８９", "0300852", Sure, u"町域"},
        {u"蒲郡市形原町港町１５５", "4430104", Sure, u"町域"},
        {u"須坂市大字須坂東横町１５２８－１", "3828511", NeedsLook, u"同じ住所の事業所"},
        {u"須坂市東横町１５２８－１ 須坂市役所", "3828511", Sure, u"事業所"},
    };
    expectAnswers(*index, cases);
}

// A building or a body named in the address says where the addressee is, not
// who: an office whose name the building's shares (札幌センタービル and
// 消防試験研究センター) or whose building or floor the text names (池袋パルコ
// ７階) comes first needing a look, and is sure where the text names it apart
// from that.
TEST_F(AddressParts, AnOfficeNamedOnlyAsAPlaceNeedsALook) {
    const WritingCase cases[] = {
        {u"札幌市中央区北五条西６丁目札幌センタービル１２階", "0608603", NeedsLook,
         u"同じ住所の事業所"},
        {u"札幌市中央区北五条西６丁目札幌センタービル１２階 消防試験研究センター", "0608603", Sure,
         u"事業所"},
        {u"豊島区南池袋１丁目２８番２号 池袋パルコ７階", "1718557", NeedsLook, u"同じ住所の事業所"},
        {u"豊島区南池袋１丁目２８番２号 パルコ内", "1718557", NeedsLook, u"同じ住所の事業所"},
        {u"豊島区南池袋１丁目２８番２号 池袋パルコ７階　株式会社パルコ", "1718557", Sure,
         u"事業所"},
    };
    expectAnswers(*index, cases);
}

// An office in a building whose floors have codes keeps its own code where
// the text gives its whole name; else the floor's code.
TEST_F(AddressParts, AnOfficeNamedInABuildingOfFloorsKeepsItsCode) {
    const WritingCase cases[] = {
        {u"仙台市青葉区中央1丁目3-1 アエル30階 東北ミサワホーム株式会社", "9806161", Sure,
         u"事業所"},
        {u"仙台市青葉区中央1丁目3-1 アエル30階", "9806130", Sure, u"ビルの階"},
        {u"仙台市青葉区中央1丁目3-1 アエル30階 東北ホーム", "9806130", Sure, u"ビルの階"},
    };
    expectAnswers(*index, cases);
}

// A town that the data names after an institution is where the text names
// the institution, though its address gives a lot of another town.
TEST_F(AddressParts, AnInstitutionThatIsATownIsFoundByItsName) {
    const WritingCase cases[] = {
        {u"山陽小野田市大字小野田１３１５番地４　山口労災病院", "7560095", Sure, u"町域"},
        {u"山口県山陽小野田市東高泊1863-1 山陽小野田市立病院", "7560094", Sure, u"町域"},
        {u"山陽小野田市労災病院", "7560095", Sure, u"町域"},
        {u"山陽小野田市大字小野田１３１５番地４", "7560817", Sure, u"町域"},
        {u"山陽小野田市東高泊1863-1 山陽小野田市民病院", "7560088", Sure, u"町域"},
        // A shop named after the institution is at its own address.
        {u"山口県山陽小野田市東高泊1863-1 市立病院前薬局", "7560088", Sure, u"町域"},
        {u"山陽小野田市労災病院内", "7560095", Sure, u"町域"},
    };
    expectAnswers(*index, cases);
}

// A lot's part (甲, 乙) before or after its number, and the places of a town
// that its notes join with ・, each choose that record; a part the notes do
// not name leaves the town's other record.
TEST_F(AddressParts, ALotsPartIsReadBeforeOrAfterItsNumber) {
    const WritingCase cases[] = {
        {u"高知県吾川郡仁淀川町土居甲９４１", "7811606", Sure, u"町域内の地名"},
        {u"仁淀川町土居９４１番地乙", "7811606", Sure, u"町域内の地名"},
        {u"仁淀川町土居丙９４１", "7811624", Sure, u"その他の町域"},
        {u"東御市滋野乙２０００", "3890512", Sure, u"町域内の地名"},
        {u"東御市滋野１２３甲", "3890511", Sure, u"町域内の地名"},
        {u"東御市滋野１２３", "3890513", NeedsLook, u"地名が必要"},
        {u"長岡市釜ケ島藤場１２", "9401172", Sure, u"町域内の地名"},
        {u"長岡市釜ケ島土手畑", "9401172", Sure, u"町域内の地名"},
    };
    expectAnswers(*index, cases);
}

// A town whose records part its 丁目 from its lot numbers (神鳥谷（丁目） beside
// 神鳥谷（番地）, 栄町（１、２丁目） beside 栄町（その他））: three numbers are 丁目, 番
// and 号, one number or a first too large for a 丁目 is a lot number, and two
// small numbers may be either.
TEST_F(AddressParts, NumbersReadAsChomeOrAsLotsWhereTheDataPartsThem) {
    const WritingCase cases[] = {
        {u"小山市神鳥谷１－１９－１", "3230034", Sure, u"丁目の範囲"},
        {u"小山市神鳥谷2丁目19-1", "3230034", Sure, u"丁目の範囲"},
        {u"小山市神鳥谷１７９９－１", "3230827", Sure, u"番地の町域"},
        {u"小山市大字神鳥谷２２５１番地７", "3230827", Sure, u"番地の町域"},
        {u"小山市神鳥谷３１２", "3230827", Sure, u"番地の町域"},
        {u"小山市神鳥谷１－１９", "3230034", NeedsLook, u"丁目が必要"},
        {u"小山市神鳥谷", "3230034", NeedsLook, u"丁目が必要"},
        {u"越谷市越ケ谷５－２－５", "3430813", Sure, u"丁目の範囲"},
        {u"越谷市越ヶ谷１２番地", "3430024", Sure, u"番地の町域"},
        {u"大阪府交野市私部３－１２－５", "5760052", Sure, u"丁目の範囲"},
        {u"交野市私部三丁目１２番５号", "5760052", Sure, u"丁目の範囲"},
        {u"交野市私部２１８", "5760002", Sure, u"番地の町域"},
        // The rest of the town beside its 丁目: two numbers are 丁目 and 番.
        {u"上越市栄町２－２－２５", "9420072", Sure, u"丁目の範囲"},
        {u"上越市栄町２－２", "9420072", Sure, u"丁目の範囲"},
        {u"上越市栄町５－１６", "9430827", Sure, u"その他の町域"},
        {u"上越市栄町３１２", "9430827", Sure, u"その他の町域"},
    };
    expectAnswers(*index, cases);
}

// The records of the lot numbers written right after a city's or a place's
// name ("小菅村の次に１～６６３番地がくる場合", "大島町の次に番地がくる場合" in
// 西海市), and ranges open to the end ("３０００番地以降").
TEST_F(AddressParts, TheLotNumbersAfterAPlaceChooseItsRecord) {
    const WritingCase cases[] = {
        {u"山梨県北都留郡小菅村３６０", "4090142", Sure, u"番地の範囲"},
        {u"北都留郡小菅村６６３番地", "4090142", Sure, u"番地の範囲"},
        {u"小菅村７００－２", "4090211", Sure, u"番地の範囲"},
        {u"山梨県北都留郡小菅村", "4090200", NeedsLook, u"町域が見つからない"},
        // Its notes (（川東）) only describe the numbers.
        {u"香川県仲多度郡琴平町１２３", "7660002", Sure, u"番地の範囲"},
        {u"仲多度郡琴平町４２７番地", "7660001", Sure, u"番地の範囲"},
        {u"西海市大島町１２３", "8572427", Sure, u"町域"},
        {u"長崎県西海市大島町", "8572427", NeedsLook, u"番地が必要"},
        {u"西海市大島町寺島１２３", "8572411", Sure, u"町域"},
        {u"西海市１２３", "8513500", NeedsLook, u"町域が見つからない"},
        {u"神埼市神埼町鶴３１００", "8420007", Sure, u"番地の範囲"},
        {u"神埼市神埼町鶴２９９９", "8420107", Sure, u"番地の範囲"},
        {u"鹿児島市緑ヶ丘町４０番１号", "8911274", Sure, u"番地の範囲"},
    };
    expectAnswers(*index, cases);
}

// A note in parentheses after the town or after the numbers: a part of the
// town (駒込１２３（蛍沢）), or a record's notes copied with its name
// (大通西（１～１９丁目）５－８), which the numbers may contradict.
TEST_F(AddressParts, ANoteAfterTheTownOrTheNumbersNamesItsPart) {
    const WritingCase cases[] = {
        {u"青森市駒込１２３（蛍沢）", "0300953", Sure, u"町域内の地名"},
        {u"青森市駒込１２３ （蛍沢）", "0300953", Sure, u"町域内の地名"},
        {u"青森市駒込（蛍沢）１２３", "0300953", Sure, u"町域内の地名"},
        {u"青森市駒込（その他）１２３", "0300955", Sure, u"その他の町域"},
        {u"盛岡市上田１２３（糠森）", "0200204", Sure, u"町域内の地名"},
        {u"鶴岡市大山（丁目）２－２３－５", "9971124", Sure, u"丁目の範囲"},
        {u"札幌市中央区大通西（１～１９丁目）５丁目", "0600042", Sure, u"丁目の範囲"},
        {u"札幌市中央区大通西（１～１９丁目）２５－８", "0640820", NeedsLook, u"候補が複数"},
        {u"京都市上京区今出川町（烏丸通今出川上る）", "6020033", Sure, u"通り名"},
        // A note that names no part leaves the town's part unknown.
        {u"青森市駒込１２３（２Ｆ）", "0300955", NeedsLook, u"地名が必要"},
        {u"青森市駒込１２３（", "0300955", NeedsLook, u"地名が必要"},
    };
    expectAnswers(*index, cases);
}

// A street whose name begins with 下 or 上 holds a town's name (下松屋町通 and
// the town 松屋町): the town is the one after the street's direction.
TEST_F(AddressParts, AStreetsNameIsNoDirection) {
    const WritingCase cases[] = {
        {u"京都市下京区下松屋町通松原下る上長福寺町２１８", "6008376", Sure, u"町域"},
        {u"京都市下京区下松屋町通り花屋町下ル突抜二丁目３７５", "6008364", Sure, u"町域"},
        {u"京都市下京区松屋町１２", "6008105", Sure, u"町域"},
    };
    expectAnswers(*index, cases);
}

// A street that none of the town's records gives says so, the records along
// the same street first.
TEST_F(AddressParts, AStreetOfNoneOfTheRecordsNeedsALook) {
    const WritingCase cases[] = {
        {u"京都市下京区室町通五条下る大黒町２１５番地", "6008161", NeedsLook, u"通り名が合わない"},
        {u"京都市下京区仏光寺通高倉西入大黒町", "6008043", NeedsLook, u"通り名が合わない"},
        {u"京都市中京区河原町通二条下る二丁目下丸屋町３９７番地", "6048006", NeedsLook,
         u"通り名が合わない"},
        {u"京都市下京区室町通楊梅上る大黒町２１５番地", "6008161", Sure, u"通り名"},
        {u"京都市下京区大黒町２１５", "6008043", NeedsLook, u"通り名が必要"},
    };
    expectAnswers(*index, cases);
}

// A name the data writes with ノ before its 町, written without the 町 (字中ノ
// for 中ノ町), is not the town without the ノ (中).
TEST_F(AddressParts, ANoBeforeTheNumberIsTheNames) {
    const WritingCase cases[] = {
        {u"福知山市字中ノ２０２", "6200036", Sure, u"町域"},
        {u"福知山市中の２０２", "6200036", Sure, u"町域"},
        {u"福知山市中ノ町２０２", "6200036", Sure, u"町域"},
        {u"福知山市中２０２", "6200014", Sure, u"町域"},
        {u"福知山市中２０２番地ノ１", "6200014", Sure, u"町域"},
    };
    expectAnswers(*index, cases);
}

// A label, a country or a name before the address, as a web page gives it.
TEST_F(AddressParts, TextBeforeTheAddressIsPassedOver) {
    const WritingCase cases[] = {
        {u"住所：札幌市中央区大通西２０丁目", "0640820", Sure, u"丁目の範囲"},
        {u"【所在地】北海道札幌市中央区大通西２０丁目", "0640820", Sure, u"丁目の範囲"},
        {u"Address: 札幌市中央区大通西20丁目", "0640820", Sure, u"丁目の範囲"},
        {u"日本、〒064-0820 北海道札幌市中央区大通西２０丁目", "0640820", Sure, u"丁目の範囲"},
        {u"山田太郎 札幌市中央区大通西２０丁目", "0640820", Sure, u"丁目の範囲"},
        // Text before a city that names no town of it is no address.
        {u"会議 札幌市中央区", "", NotAnAddress, u""},
        {u"abc 札幌", "", NotAnAddress, u""},
    };
    expectAnswers(*index, cases);
}

// A prefecture's or a city's name with one character written otherwise, as
// a conversion slip gives it: the one name that close, needing a look.
TEST_F(AddressParts, ANameWithOneCharacterOtherwiseIsGuessed) {
    const WritingCase cases[] = {
        {u"札幌氏中央区大通西２０丁目", "0640820", NeedsLook, u"もしかして: 札幌市中央区"},
        {u"北海堂札幌市中央区大通西２０丁目", "0640820", NeedsLook, u"もしかして: 北海道"},
        {u"京都府京都市上京区今出川町", "6020033", NeedsLook, u"通り名が必要"},
        // The city alone gives the city's code; text after it that is no
        // town of it gives no guess.
        {u"札幌氏中央区", "0600000", NeedsLook, u"もしかして: 札幌市中央区"},
        {u"北海道札幌氏中央区", "0600000", NeedsLook, u"もしかして: 札幌市中央区"},
        {u"札幌氏中央区ｘｙｚ", "", NotAnAddress, u""},
        {u"会議 札幌氏中央区", "", NotAnAddress, u""},
    };
    expectAnswers(*index, cases);
}

// A postal code written with the address decides among its candidates, and
// one of none of them says so.
TEST_F(AddressParts, AWrittenCodeIsCheckedAgainstTheAddress) {
    const WritingCase cases[] = {
        {u"〒064-0820 札幌市中央区大通西２０丁目", "0640820", Sure, u"丁目の範囲"},
        {u"〒064-0820 札幌市中央区大通西", "0640820", Sure, u"郵便番号と住所"},
        {u"〒060-0042 札幌市中央区大通西", "0600042", Sure, u"郵便番号と住所"},
        {u"〒530-0001 札幌市中央区大通西２０丁目", "0640820", NeedsLook,
         u"郵便番号が住所と合わない"},
        {u"5300001 札幌市中央区大通西", "0600042", NeedsLook, u"郵便番号が住所と合わない"},
    };
    expectAnswers(*index, cases);
}

// Characters no one sees, pasted with an address from a web page or a
// document: the address reads as without them, a kanji with its variation
// selector as the kanji.
TEST_F(AddressParts, InvisibleCharactersInAnAddressAreLeftOut) {
    const struct {
        const char* name;
        char32_t c;
    } cases[] = {
        {"zero-width space", 0x200B},
        {"zero-width non-joiner", 0x200C},
        {"zero-width joiner", 0x200D},
        {"left-to-right mark", 0x200E},
        {"right-to-left mark", 0x200F},
        {"byte-order mark", 0xFEFF},
        {"soft hyphen", 0x00AD},
        {"left-to-right embedding", 0x202A},
        {"pop directional formatting", 0x202C},
        {"right-to-left override", 0x202E},
        {"left-to-right isolate", 0x2066},
        {"pop directional isolate", 0x2069},
        {"word joiner", 0x2060},
        {"variation selector 1", 0xFE00},
        {"variation selector 16", 0xFE0F},
        {"ideographic variation selector", 0xE0100},
        {"ideographic variation selector 240", 0xE01EF},
        {"line separator", 0x2028},
        {"paragraph separator", 0x2029},
    };
    for (const auto& [name, c] : cases) {
        const QString invisible = QString::fromUcs4(&c, 1);
        // After a kanji of the city, of the town, and before the numbers.
        const QString address = QStringLiteral("札幌") + invisible +
                                QStringLiteral("市中央区大通") + invisible + QStringLiteral("西") +
                                invisible + QStringLiteral("２０丁目２－３");
        const AddressAnswer answer = matchAddress(*index, address);
        EXPECT_EQ(answer.candidates.empty() ? QString() : answer.candidates.front().entry.code,
                  u"0640820")
            << name;
        EXPECT_EQ(answer.certainty, AddressAnswer::Certainty::Sure) << name;
    }
}

// A database whose records lack their codes, as a hostile or broken file may:
// a record without a code is no answer, and an address of only such records
// has none.
TEST(AddressWithoutCodes, ARecordWithoutACodeIsNoAnswer) {
    const struct {
        const char* name;
        const char* statement;
        const char16_t* address;
        const char* firstCode; // empty: no answer
    } cases[] = {
        {"every town", "UPDATE Town SET NewPostCD = NULL;", u"札幌市中央区大通西２０丁目", ""},
        // The one office at the numbers keeps its own code.
        {"every town, at an office", "UPDATE Town SET NewPostCD = NULL;",
         u"仙台市青葉区中央1-3-1 アエル5階", "9806161"},
        {"one record of a town", "UPDATE Town SET NewPostCD = NULL WHERE NewPostCD = '0640820';",
         u"札幌市中央区大通西２０丁目", "0600042"},
        {"an empty code", "UPDATE Town SET NewPostCD = '' WHERE NewPostCD = '9806105';",
         u"仙台市青葉区中央1-3-1 アエル5階", "9806190"},
        {"an office", "UPDATE Office SET NewPostCD = NULL;",
         u"仙台市青葉区中央1-3-1 東北ミサワホーム株式会社", "9800021"},
    };
    for (const auto& c : cases) {
        WorkingTempDir dir;
        const QString db = dir.file("Zanfirel.mdb");
        TestDatabase::createDelivered(db);
        for (const char* records : {TOWN_RECORDS, OFFICE_RECORDS})
            TestDatabase::importCsv(db,
                                    QString::fromUtf8(TestFiles::read(QString::fromUtf8(records))));
        TestDatabase::rawExecute(db, QString::fromLatin1(c.statement));
        Database database = DBEngine::OpenDatabase(db);
        const TownSource towns(database);
        const OfficeSource offices(database, towns);
        database.Close();
        const AddressIndex index(towns, offices);
        const AddressAnswer answer = matchAddress(index, c.address);
        for (const AddressCandidate& candidate : answer.candidates)
            EXPECT_EQ(candidate.entry.code.trimmed().size(), 7) << c.name;
        if (*c.firstCode == 0) {
            EXPECT_TRUE(answer.candidates.empty()) << c.name;
            EXPECT_NE(answer.certainty, AddressAnswer::Certainty::Sure) << c.name;
        } else {
            ASSERT_FALSE(answer.candidates.empty()) << c.name;
            EXPECT_EQ(answer.candidates.front().entry.code, QString::fromLatin1(c.firstCode))
                << c.name;
        }
    }
}

TEST(SharedName, HowMuchOfANameATextGives) {
    const struct {
        const char16_t* name;
        const char16_t* text;
        qsizetype shared;
    } cases[] = {
        {u"八戸市立市民病院", u"八戸市立市民病院", 8},
        {u"八戸市立市民病院", u"八戸平和病院", 0}, // no four in a row
        {u"東北ミサワホーム", u"ミサワホーム東北支店", 6},
        {u"アエル", u"アエル5f", 3}, // a short name, whole
        {u"新宿センタービル", u"センタ", 0},
        {u"", u"アエル", 0},
        {u"アエル", u"", 0},
    };
    for (const auto& [name, text, shared] : cases)
        EXPECT_EQ(sharedNameLength(QString::fromUtf16(name), QString::fromUtf16(text)), shared)
            << QString::fromUtf16(name).toStdString() << " / "
            << QString::fromUtf16(text).toStdString();
}

TEST(SharedName, ABuildingsDistinctNameAndANameWithoutItsPlaces) {
    EXPECT_EQ(distinctBuildingName(QStringLiteral("新宿センタービル")), u"新宿センター");
    EXPECT_EQ(distinctBuildingName(QStringLiteral("住友不動産新宿グランドタワー")),
              u"住友不動産新宿グランド");
    EXPECT_EQ(distinctBuildingName(QStringLiteral("ss30住友生命仙台中央ビル")),
              u"ss30住友生命仙台中央");
    EXPECT_EQ(distinctBuildingName(QStringLiteral("jp・タワー ")), u"jp");
    EXPECT_EQ(withoutPlaceNames(QStringLiteral("池袋サンシャイン通り皮膚科"),
                                QStringLiteral("東池袋"), QStringLiteral("豊島区")),
              u"池袋サンシャイン通り皮膚科");
    EXPECT_EQ(withoutPlaceNames(QStringLiteral("八山田脳神経疾患研究所郡山"),
                                QStringLiteral("八山田"), QStringLiteral("郡山市")),
              u"脳神経疾患研究所");
}

} // namespace
