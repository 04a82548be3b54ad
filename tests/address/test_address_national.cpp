// The address matching on the national data with its offices: real addresses
// as people write them, and the whole set of real addresses whose codes their
// owners state.

#include "address/AddressMatcher.h"
#include "answer/PostalData.h"
#include "import/PostalImport.h"
#include "support/AddressSet.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Certainty = AddressAnswer::Certainty;

class AddressNational : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new WorkingTempDir;
        const QString db = dir->file("Zanfirel.mdb");
        TestDatabase::createDelivered(db);
        importPostalFile(db, SharedData::nationalZip());
        importPostalFile(db, SharedData::officesZip());
        data = PostalData::read(db, PostalData::Reading::Direct).release();
        index = &data->addresses();
    }
    static void TearDownTestSuite() {
        delete data;
        delete dir;
    }

    // The first answer's code, its certainty and how it was matched.
    static void expectAnswer(const char16_t* address, const char* code, Certainty certainty,
                             const char16_t* how) {
        const AddressAnswer answer = matchAddress(*index, QString::fromUtf16(address));
        const std::string text = QString::fromUtf16(address).toStdString();
        ASSERT_FALSE(answer.candidates.empty()) << text;
        EXPECT_EQ(answer.candidates.front().entry.code, QString::fromLatin1(code)) << text;
        EXPECT_EQ(answer.certainty, certainty) << text;
        EXPECT_EQ(answer.how, QString::fromUtf16(how)) << text;
    }

    static inline WorkingTempDir* dir = nullptr;
    static inline PostalData* data = nullptr;
    static inline const AddressIndex* index = nullptr;
};

struct Case {
    const char16_t* address;
    const char* code;
    Certainty certainty;
};

// Each row is a way of writing addresses, on a real address.
TEST_F(AddressNational, RealAddressesAsPeopleWriteThem) {
    const Case cases[] = {
        // Without the prefecture; numbers in full width and with a long dash.
        {u"神戸市灘区鶴甲3－11", "6570011", Certainty::Sure},
        {u"長野市若槻団地１の１８９", "3810051", Certainty::Sure},
        // Without the 郡.
        {u"むかわ町美幸1丁目86番地", "0540042", Certainty::Sure},
        // A postal code before the address, the prefecture written.
        {u"〒657-0011 兵庫県神戸市灘区鶴甲３丁目１１", "6570011", Certainty::Sure},
        // Kyoto: the street before the town.
        {u"京都市中京区油小路通二条下る二条油小路町２８５", "6040051", Certainty::Sure},
        {u"京都市上京区五辻通六軒町西入溝前町１０３５", "6028319", Certainty::Sure},
        // One town name, two codes: the street decides, written before the
        // town or after it; without it the address does not decide.
        {u"京都市上京区烏丸通今出川上る今出川町", "6020033", Certainty::Sure},
        {u"京都市上京区浄福寺通元誓願寺下ル今出川町１２", "6028454", Certainty::Sure},
        {u"京都市上京区今出川町１２ 浄福寺通元誓願寺下る", "6028454", Certainty::Sure},
        {u"京都市上京区今出川町", "6020033", Certainty::NeedsLook},
        // A street written without its 通; a town that a street's 丁目 begins.
        {u"京都市下京区西中筋六条下る住吉町３５－５", "6008468", Certainty::Sure},
        {u"京都市上京区烏丸今出川上る今出川町", "6020033", Certainty::Sure},
        {u"京都市中京区柳馬場通二条上る六丁目２６８番地", "6040965", Certainty::Sure},
        // A town's name before 通 is the street's.
        {u"京都市上京区松屋町通出水下る一町目", "6028103", Certainty::Sure},
        // 丁目 ranges: the number decides, in digits or in kanji.
        {u"札幌市中央区大通西２０丁目２－３", "0640820", Certainty::Sure},
        {u"札幌市中央区大通西二十丁目", "0640820", Certainty::Sure},
        {u"北海道札幌市中央区南９条西１０丁目", "0640809", Certainty::Sure},
        // 丁目 needed and missing.
        {u"札幌市中央区大通西", "0600042", Certainty::NeedsLook},
        // A part of the town in the notes, the longer of two that fit.
        {u"由利本荘市石脇田尻野６番地５３", "0150013", Certainty::Sure},
        // 地割 in the notes and in the name.
        {u"宮古市川井第１０地割１２", "0282402", Certainty::Sure},
        {u"和賀郡西和賀町湯本２９地割６６番地４", "0295505", Certainty::Sure},
        // A building's floor, and the building without one.
        {u"宮城県仙台市青葉区中央1-3-1 アエル5階", "9806105", Certainty::Sure},
        {u"宮城県仙台市青葉区中央1-3-1 アエル", "9806190", Certainty::Sure},
        {u"宮城県仙台市青葉区中央１丁目３－１ アエルＢ１", "9806190", Certainty::Sure},
        // An office at its address, named or alone there.
        {u"八戸市田向三丁目１番１号 八戸市立市民病院", "0318555", Certainty::Sure},
        // A city of that name in two prefectures.
        {u"伊達市梁川町", "0520000", Certainty::NeedsLook},
        // 字 parts the town from the 小字 after it: 新井田, not 新井田西.
        {u"八戸市大字新井田字西平１－１６", "0310813", Certainty::Sure},
        // A 団地 named after the numbers.
        {u"八千代市村上１１１３－１ 村上団地１－４７", "2760027", Certainty::Sure},
        // 条 left out of a Sapporo address.
        {u"札幌市中央区南８西５丁目", "0640808", Certainty::Sure},
        // A ヶ the data leaves out, while 榴岡 and 榴ケ岡 stay two towns.
        {u"川崎市麻生区東百合ヶ丘２－２９－１０", "2150012", Certainty::Sure},
        {u"仙台市宮城野区榴岡２－１－６", "9830852", Certainty::Sure},
        // A town that the data writes with 町, written without.
        {u"十日町市春日１１３", "9480057", Certainty::Sure},
        // A 番 after a 丁目 the address leaves unwritten: 潮江（１丁目１番、
        // ５丁目１番） is not 1丁目3番.
        {u"兵庫県尼崎市潮江1－3－23", "6610976", Certainty::Sure},
        // A merged town's 区, which the data leaves out.
        {u"石狩市厚田区別狩１７番地", "0613605", Certainty::Sure},
        // A floor before the building's name; a building that offices place
        // at the address's numbers, named otherwise; a building like none of
        // the town's.
        {u"新宿区西新宿一丁目２５番１号 ５階 新宿センタービル", "1630605", Certainty::Sure},
        {u"新宿区西新宿六丁目５番１号 新宿アイランド中央棟７階", "1631307", Certainty::Sure},
        {u"港区赤坂四丁目４番１１号 ＤＡＩＫＩビル１階", "1070052", Certainty::Sure},
        // An office at the town alone, for an address of no numbers, needing
        // a look where the text names no office; one named by a part of its
        // name at the rest of its address.
        {u"京都府京都市左京区吉田本町", "6068501", Certainty::NeedsLook},
        {u"京都府京都市左京区吉田本町 京都大学", "6068501", Certainty::Sure},
        {u"名古屋市守山区大字上志段味字東谷 愛知県立大学", "4638502", Certainty::Sure},
        // An office whose town the offices' list writes without its 町.
        {u"京都市西京区御陵大枝山町3－2 国際日本文化研究センター", "6101192", Certainty::Sure},
        // A building that offices place at the numbers in parentheses:
        // 中央1丁目3-1(アエルビル30F), written in Latin letters.
        {u"仙台市青葉区中央1－3－1　ＡＥＲ26Ｆ", "9806126", Certainty::Sure},
        // A tower named after its town, written with the town's name once.
        {u"港区六本木ヒルズ森タワー", "1066190", Certainty::Sure},
        {u"東京都港区六本木ヒルズ森タワー２０階", "1066120", Certainty::Sure},
        // 字 parts a town from its 小字 where the longer name does not fit:
        // 外旭川八幡田 is a town of 丁目.
        {u"秋田市外旭川字八幡田１０番地６", "0100802", Certainty::Sure},
    };
    for (const Case& c : cases) {
        const AddressAnswer answer = matchAddress(*index, QString::fromUtf16(c.address));
        ASSERT_FALSE(answer.candidates.empty()) << QString::fromUtf16(c.address).toStdString();
        EXPECT_EQ(answer.candidates.front().entry.code, QString::fromLatin1(c.code))
            << QString::fromUtf16(c.address).toStdString();
        EXPECT_EQ(answer.certainty, c.certainty) << QString::fromUtf16(c.address).toStdString();
    }
}

// Addresses that do not decide between two codes: the first answer, and the
// other code after it.
TEST_F(AddressNational, AnAddressThatMayBeAnotherGivesBoth) {
    const std::tuple<const char16_t*, const char*, const char*, const char16_t*> cases[] = {
        // 平字鎌田町 reads as 平 and as the town 平鎌田町.
        {u"いわき市平字鎌田町４０", "9708026", "9708054", u"字の読みが二通り"},
        // A floor, and no building named, in a town of buildings.
        {u"港区赤坂２丁目１７番２２号 １階", "1070052", "1076401", u"ビル名が必要"},
        // A building named otherwise than the data does.
        {u"渋谷区桜丘町１番４号 渋谷サクラステージ５階", "1500031", "1506290", u"ビル名が必要"},
        // The parts of 東藻琴 are names that addresses leave out.
        {u"網走郡大空町東藻琴３８３番地の３１", "0993244", "0993201", u"地名が必要"},
        // Offices at the town alone.
        {u"名古屋市千種区不老町", "4640814", "4648601", u"同じ住所の事業所"},
        // The one office at the address, the text naming something else:
        // the office first, its town after it.
        {u"八戸市湊高台二丁目４－６ 八戸平和病院", "0318545", "0310823", u"同じ住所の事業所"},
        // A tower's tenant, its code of the tower's run, at the tower's
        // numbers: the text that names nobody is at the town.
        {u"宮城県仙台市青葉区中央1-3-1", "9800021", "9806161", u"同じ住所の事業所"},
        {u"東京都豊島区東池袋3-1-1", "1700013", "1706080", u"同じ住所の事業所"},
        // A block of a city's centre that holds offices at lots of their own:
        // the one at the block alone is no likelier than they.
        {u"札幌市中央区南一条西３丁目", "0600061", "0608502", u"同じ住所の事業所"},
        // A place of a corporation with an office of its own code in the town.
        {u"郡山市八山田７－１６６ 一般財団法人 脳神経疾患研究所 附属 南東北眼科クリニック",
         "9638052", "9638563", u"名前の事業所"},
    };
    for (const auto& [address, first, other, how] : cases) {
        const AddressAnswer answer = matchAddress(*index, QString::fromUtf16(address));
        const std::string text = QString::fromUtf16(address).toStdString();
        ASSERT_FALSE(answer.candidates.empty()) << text;
        EXPECT_EQ(answer.certainty, Certainty::NeedsLook) << text;
        EXPECT_EQ(answer.candidates.front().entry.code, QString::fromLatin1(first)) << text;
        EXPECT_TRUE(std::any_of(
            answer.candidates.begin() + 1, answer.candidates.end(),
            [&](const AddressCandidate& c) { return c.entry.code == QString::fromLatin1(other); }))
            << text;
        EXPECT_EQ(answer.how, QString::fromUtf16(how)) << text;
    }
}

// A designated city's ward left out, one it no longer has, or another than
// its town's: the town of the city's wards, needing a look, saying which.
TEST_F(AddressNational, AWardLeftOutOrWrongIsSaid) {
    const std::tuple<const char16_t*, const char*, const char16_t*> cases[] = {
        {u"福岡県福岡市博多駅東1-19-18", "8120013", u"区が必要"},
        {u"静岡県浜松市中区布橋3－2－3", "4328012", u"区が見つからない"},
        {u"札幌市中央区新琴似７条１丁目", "0010907", u"区が違う"},
    };
    for (const auto& [address, code, how] : cases)
        expectAnswer(address, code, Certainty::NeedsLook, how);
}

// An address under the name of a municipality merged away, with or without
// its 郡 and prefecture: the town of today, needing a look, saying where it
// is now; today's towns that carry the old name are found under it.
TEST_F(AddressNational, AnOldMunicipalityGivesTheTownOfToday) {
    const std::tuple<const char16_t*, const char*, const char16_t*> cases[] = {
        {u"千葉県印旛郡印旛村岩戸", "2701616", u"旧住所: 千葉県印西市岩戸"},
        {u"印旛村瀬戸１２３", "2701614", u"旧住所: 千葉県印西市瀬戸"},
        {u"北海道網走郡女満別町本通１丁目", "0992310", u"旧住所: 北海道網走郡大空町女満別本通"},
        {u"京都府北桑田郡京北町周山", "6010251", u"旧住所: 京都府京都市右京区京北周山町"},
        {u"京都府船井郡園部町小山東町", "6220041", u"旧住所: 京都府南丹市園部町小山東町"},
        {u"尾西市起", "4940006", u"旧住所: 愛知県一宮市起"},
        {u"奈良県吉野郡西吉野村城戸", "6370230", u"旧住所: 奈良県五條市西吉野町城戸"},
    };
    for (const auto& [address, code, how] : cases)
        expectAnswer(address, code, Certainty::NeedsLook, how);
    // An old name read in another prefecture than its own is no address there;
    // a name still in use is read as it is today.
    EXPECT_TRUE(matchAddress(*index, u"大阪府印旛村岩戸").candidates.empty());
    const AddressAnswer today = matchAddress(*index, u"網走郡大空町女満別本通");
    EXPECT_EQ(today.certainty, Certainty::Sure);
}

// A code written with an address of another place: the address's town,
// needing a look, saying where the code belongs where it is one town's or
// office's; a code the data lacks is only said to disagree.
TEST_F(AddressNational, AWrittenCodeOfAnotherPlaceSaysWhereItBelongs) {
    const std::tuple<const char16_t*, const char*, Certainty, const char16_t*> cases[] = {
        {u"〒530-0001 京都市中京区二条油小路町２８５", "6040051", Certainty::NeedsLook,
         u"郵便番号が住所と合わない: 530-0001は大阪府大阪市北区梅田"},
        {u"〒530-8558 京都市中京区二条油小路町２８５", "6040051", Certainty::NeedsLook,
         u"郵便番号が住所と合わない: 530-8558は大阪府大阪市北区梅田"},
        {u"〒999-9999 京都市中京区二条油小路町２８５", "6040051", Certainty::NeedsLook,
         u"郵便番号が住所と合わない"},
        {u"〒604-0051 京都市中京区二条油小路町２８５", "6040051", Certainty::Sure, u"町域"},
    };
    for (const auto& [address, code, certainty, how] : cases)
        expectAnswer(address, code, certainty, how);
}

// The offices' own addresses, as their list writes them: alone they name the
// building or the body the office is in, not the office, unless the office is
// the building; with the office's name after them they name it.
TEST_F(AddressNational, AnOfficesOwnAddressNamesItOnlyWithItsName) {
    const std::tuple<const char16_t*, const char*, Certainty, const char16_t*> cases[] = {
        {u"宮城県仙台市青葉区上杉１丁目１番１号仙台北税務署内", "9808402", Certainty::NeedsLook,
         u"同じ住所の事業所"},
        {u"宮城県仙台市青葉区上杉１丁目１番１号仙台北税務署内　仙台国税局業務センター", "9808406",
         Certainty::Sure, u"事業所"},
        {u"茨城県つくば市東光台５－６－２ＺＯＺＯＢＡＳＥつくば１", "3002692", Certainty::NeedsLook,
         u"同じ住所の事業所"},
        {u"茨城県つくば市東光台５－６－２ＺＯＺＯＢＡＳＥつくば１　株式会社ＺＯＺＯ", "3002692",
         Certainty::Sure, u"事業所"},
        {u"仙台市青葉区中央一丁目２番３号仙台マークワン１１階", "9808485", Certainty::Sure,
         u"事業所"},
        {u"長野県長野市大字中御所岡田町１３１－７", "3808633", Certainty::NeedsLook,
         u"同じ住所の事業所"},
        // The offices' list parts the town from the rest of the address
        // otherwise than the towns' list names it.
        {u"北海道帯広市稲田町西2線11　帯広畜産大学", "0808555", Certainty::Sure, u"事業所"},
        {u"岩手県奥州市前沢字七日町裏７１　奥州市　前沢総合支所", "0294292", Certainty::Sure,
         u"事業所"},
        {u"北海道北見市常呂町字常呂３２３番地", "0930292", Certainty::NeedsLook,
         u"同じ住所の事業所"},
    };
    for (const auto& [address, code, certainty, how] : cases)
        expectAnswer(address, code, certainty, how);
}

TEST_F(AddressNational, TheAnswerNamesHowItWasMatched) {
    const AddressAnswer answer = matchAddress(*index, u"札幌市中央区大通西");
    ASSERT_GE(answer.candidates.size(), 2u);
    EXPECT_EQ(answer.candidates[0].entry.notes, u"住所から: 要確認 (丁目が必要)");
    EXPECT_EQ(answer.candidates[1].entry.notes, u"住所から: 候補");
    EXPECT_EQ(answer.candidates[0].prefecture, u"北海道");
    EXPECT_EQ(answer.candidates[0].city, u"札幌市中央区");
    EXPECT_EQ(answer.candidates[0].town, u"大通西");
    EXPECT_TRUE(answer.candidates[0].entry.place.has_value());
}

TEST_F(AddressNational, TextThatIsNoAddress) {
    const std::pair<QString, Certainty> cases[] = {
        {QStringLiteral("abc"), Certainty::NotAnAddress},
        {QStringLiteral("札幌"), Certainty::NotAnAddress},
        {QStringLiteral("1234567"), Certainty::NotAnAddress},
        {QStringLiteral("番地"), Certainty::NotAnAddress},
        {QString(), Certainty::NotAnAddress},
        {QStringLiteral("京都府"), Certainty::None},
    };
    for (const auto& [text, certainty] : cases) {
        const AddressAnswer answer = matchAddress(*index, text);
        EXPECT_EQ(answer.certainty, certainty) << text.toStdString();
        EXPECT_TRUE(answer.candidates.empty()) << text.toStdString();
    }
}

TEST_F(AddressNational, HostileTextGivesAnAnswerOrNone) {
    QString lone;
    lone += QChar(0xD800);
    lone += u"札幌市中央区大通西";
    lone += QChar(0xDC00);
    const QString cases[] = {
        QString(10000, u'丁'),
        QString(10000, u'1'),
        QStringLiteral("札幌市中央区") + QString(5000, u'-'),
        QStringLiteral("\u0001\u0002札幌市\u0007中央区\n大通西\t１０丁目"),
        lone,
        QStringLiteral("😀京都市中京区😀"),
        QStringLiteral("京都市中京区") + QString(3000, u'入'),
    };
    for (const QString& text : cases) {
        const AddressAnswer answer = matchAddress(*index, text);
        EXPECT_TRUE(answer.candidates.empty() || answer.candidates.front().entry.code.size() == 7);
    }
}

// The owners' codes of tens of thousands of real addresses, each address
// with its owner's name after it, as on a letter.
TEST_F(AddressNational, RealAddressesWithTheirOwnersCodes) {
    NEED_SHARED_FILE(zip, "addresses-dev.zip");
    const std::vector<AddressSet::Row> rows = AddressSet::read(zip);
    ASSERT_EQ(rows.size(), 45489u);
    // With the name: at least 99 % right first, under 0.2 % wrong where
    // shown as sure.
    const AddressSet::Score named = AddressSet::score(*index, rows, true);
    EXPECT_GE(named.firstRightShare(), 0.99);
    EXPECT_LT(named.sureWrongShare(), 0.002);
    // Alone, an address cannot tell a campus whose code is its university's
    // at another address: held to what it reaches.
    const AddressSet::Score alone = AddressSet::score(*index, rows, false);
    EXPECT_GE(alone.firstRightShare(), 0.99);
    EXPECT_LE(alone.sureWrongShare(), 0.0028);
}

} // namespace
