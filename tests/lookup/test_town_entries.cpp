// Entries from real records of the postal-code file: split records joined, notes
// kept out of the address, and what queries find among them.

#include "db/DBEngine.h"
#include "lookup/LookupIndex.h"
#include "lookup/TownSource.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// In the global namespace like LookupEntry itself, so that GoogleTest finds it and a failed
// comparison shows readable text.
void PrintTo(const LookupEntry& e, std::ostream* os) {
    *os << e.code.toStdString() << ' ' << e.address.toStdString() << " [" << e.reading.toStdString()
        << "] (" << e.notes.toStdString() << ')';
}

namespace {

// Real records of KEN_ALL.CSV of 2026-05, as the file has them.
QString realRecords() {
    // TOWN_RECORDS has to expand to a string literal, as QStringLiteral accepts nothing else.
    return QString::fromUtf8(TestFiles::read(QStringLiteral(TOWN_RECORDS)));
}

// A small database is imported once per suite. The suites derived from this class inherit these
// functions, so GoogleTest runs the import again for each of them and the shared pointers are set
// anew.
class TownEntries : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new WorkingTempDir;
        TestDatabase::createDelivered(dir->file("Zanfirel.mdb"));
        TestDatabase::importCsv(dir->file("Zanfirel.mdb"), realRecords());
        Database db = DBEngine::OpenDatabase(dir->file("Zanfirel.mdb"));
        auto source = std::make_unique<TownSource>(db);
        // The plain pointer is taken before the source moves into the index, which owns it from
        // then on. It is valid only as long as the index lives.
        towns = source.get();
        std::vector<std::unique_ptr<EntrySource>> sources;
        sources.push_back(std::move(source));
        index = new LookupIndex(std::move(sources));
    }
    static void TearDownTestSuite() {
        // This deletes the source behind towns too, so towns must not be deleted by itself.
        delete index;
        delete dir;
    }

    // Goes the way of the search box: the text is read into a query, the index gives rows, and the
    // rows give entries. The default cap of 100 is far above the 14 entries, so it cuts nothing
    // off.
    static std::vector<LookupEntry> find(const char* text, size_t cap = 100) {
        std::vector<LookupEntry> found;
        for (uint32_t row : index->search(readQuery(QString::fromUtf8(text)), cap).rows)
            found.push_back(index->entry(row));
        return found;
    }
    // Addresses in the order of the result, for tests that don't look at readings or notes.
    static QStringList addresses(const char* text) {
        QStringList out;
        for (const LookupEntry& e : find(text))
            out << e.address;
        return out;
    }

    static inline WorkingTempDir* dir = nullptr;
    static inline const TownSource* towns = nullptr;
    static inline LookupIndex* index = nullptr;
};

TEST_F(TownEntries, SplitRecordsAreJoinedIntoOneTown) {
    // 19 records, 5 of them continuations of the two split towns.
    ASSERT_EQ(index->size(), 14u);
    std::vector<size_t> ofCode;
    // Looks at the source itself, whose names still carry their brackets; the index entries have
    // them moved into the notes.
    for (size_t i = 0; i < towns->count(); ++i)
        if (towns->code(i) == u"9218046")
            ofCode.push_back(i);
    ASSERT_EQ(ofCode.size(), 2u);
    // The parts run on as one text with one pair of brackets, without a mark at the seams. In the
    // reading below, ｲ comes twice in a row because イ and ヰ are both read so; an item repeated
    // inside the brackets is kept.
    EXPECT_EQ(
        towns->townName(ofCode[0]),
        u"大桑町（ア、イ、ヰ、ウ、上野、ヲ、オ乙、鐘搗山、上川原、上猫下、ク、ケ、御所谷、小寺山、"
        u"シ、下上野、下西欠、平、チ、ツ乙、ツ丙、テ、ト、中上野、中尾山、中平、中ノ大平、西ノ山、"
        u"猫シタイ、ノ、ハ、開、法師山、坊山、マ、鱒川淵、ム、元末、元涌波庚、ヤ、リ、ル、レ乙、"
        u"レ甲、ロ乙、ロ甲、和）");
    EXPECT_EQ(towns->townKana(ofCode[0]),
              u"ｵｵｸﾜﾏﾁ(ｱ､ｲ､ｲ､ｳ､ｳｴﾉ､ｵ､ｵｵﾂ､ｶﾈﾂｷﾔﾏ､ｶﾐｶﾜﾗ､ｶﾐﾈｺｼﾀ､ｸ､ｹ､ｺﾞｼｮｶﾞﾀﾞﾆ､ｺﾃﾞﾗﾔﾏ､ｼ､ｼﾓｳｴﾉ､"
              u"ｼﾓﾆｼｶﾞｹ､ﾀﾞｲﾗ､ﾁ､ﾂｵﾂ､ﾂﾍｲ､ﾃ､ﾄ､ﾅｶｳｴﾉ､ﾅｶｵﾔﾏ､ﾅｶﾀﾞｲﾗ､ﾅｶﾉｵｵﾋﾗ､ﾆｼﾉﾔﾏ､ﾈｺﾉｼﾀｲ､ﾉ､ﾊ､"
              u"ﾋﾗｷ､ﾎｳｼﾔﾏ､ﾎﾞｳﾔﾏ､ﾏ､ﾏｽｶﾜﾌﾞﾁ､ﾑ､ﾓﾄｽｴ､ﾓﾄﾜｸﾅﾐｺｳ､ﾔ､ﾘ､ﾙ､ﾚｵﾂ､ﾚｺｳ､ﾛｵﾂ､ﾛｺｳ､ﾜ)");
    // The town after it, under the same code, stays a town of its own.
    EXPECT_EQ(towns->townName(ofCode[1]), u"三小牛町（ヘ）");
}

TEST_F(TownEntries, ARepeatedReadingIsTakenOnce) {
    // This town is split over two records that repeat the reading. Joined blindly it would end in
    // ｻｻﾔﾁｮｳｻｻﾔﾁｮｳ.
    const std::vector<LookupEntry> found = find("6040983");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].reading, "ｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ ｻｻﾔﾁｮｳ");
}

// The query is also the expected code of the entry, so it has to be a full code of seven
// half-width digits.
struct EntryCase {
    const char* name;
    const char* query;
    const char* address;
    const char* reading;
    const char* notes;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one from TownEntries.
class EntryOfRecord : public TownEntries, public testing::WithParamInterface<EntryCase> {};

TEST_P(EntryOfRecord, KeepsTheNotesOutOfTheAddress) {
    const EntryCase& c = GetParam();
    const std::vector<LookupEntry> found = find(c.query);
    // A single hit is required before found[0] is read.
    ASSERT_EQ(found.size(), 1u) << c.query;
    EXPECT_EQ(found[0].code, QString::fromUtf8(c.query));
    EXPECT_EQ(found[0].address, QString::fromUtf8(c.address));
    EXPECT_EQ(found[0].reading, QString::fromUtf8(c.reading));
    EXPECT_EQ(found[0].notes, QString::fromUtf8(c.notes));
}

// Text in brackets goes to the notes, unless it is a floor or a wing, which stays in the address.
// A phrase that stands in place of a town leaves the city alone as the address and becomes the
// note. The word 一円 is such a phrase after the name of the village, as in 利島村一円, but a town called
// just 一円 keeps it. Streets from both records of a split town are joined into one note.
INSTANTIATE_TEST_SUITE_P(
    RealRecords, EntryOfRecord,
    testing::Values(
        EntryCase{"NotListedBelowIsTheCityAlone", "6040000", "京都府京都市中京区",
                  "ｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ", "以下に掲載がない場合"},
        EntryCase{"NumberFollowingIsTheCityAlone", "3060433", "茨城県猿島郡境町",
                  "ｲﾊﾞﾗｷｹﾝ ｻｼﾏｸﾞﾝｻｶｲﾏﾁ", "境町の次に番地がくる場合"},
        EntryCase{"TheCityAsAWholeIsTheCityAlone", "1000301", "東京都利島村", "ﾄｳｷｮｳﾄ ﾄｼﾏﾑﾗ",
                  "利島村一円"},
        EntryCase{"ATownNamedIchienKeepsItsName", "5220317", "滋賀県犬上郡多賀町一円",
                  "ｼｶﾞｹﾝ ｲﾇｶﾐｸﾞﾝﾀｶﾞﾁｮｳ ｲﾁｴﾝ", ""},
        EntryCase{"StreetsOfASplitKyotoTown", "6040983", "京都府京都市中京区笹屋町",
                  "ｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ ｻｻﾔﾁｮｳ",
                  "麩屋町通竹屋町下る、麩屋町通夷川上る、竹屋町通麩屋町西入、竹屋町通麩屋町東入、"
                  "竹屋町通御幸町西入、夷川通麩屋町西入、夷川通麩屋町東入"},
        EntryCase{"Others", "0183132", "秋田県能代市二ツ井町種", "ｱｷﾀｹﾝ ﾉｼﾛｼ ﾌﾀﾂｲﾏﾁﾀﾈ", "その他"},
        EntryCase{"ExceptTheBuildings", "1600023", "東京都新宿区西新宿", "ﾄｳｷｮｳﾄ ｼﾝｼﾞｭｸｸ ﾆｼｼﾝｼﾞｭｸ",
                  "次のビルを除く"},
        EntryCase{"AFloorBelongsToTheAddress", "1630606",
                  "東京都新宿区西新宿新宿センタービル（６階）",
                  "ﾄｳｷｮｳﾄ ｼﾝｼﾞｭｸｸ ﾆｼｼﾝｼﾞｭｸｼﾝｼﾞｭｸｾﾝﾀｰﾋﾞﾙ(6ｶｲ)", ""},
        EntryCase{"TheWingOfAFloorBelongsToTheAddress", "4506233",
                  "愛知県名古屋市中村区名駅ミッドランドスクエア（高層棟）（３３階）",
                  "ｱｲﾁｹﾝ ﾅｺﾞﾔｼﾅｶﾑﾗｸ ﾒｲｴｷﾐｯﾄﾞﾗﾝﾄﾞｽｸｴｱ(ｺｳｿｳﾄｳ)(33ｶｲ)", ""},
        EntryCase{"APlainTown", "6040051", "京都府京都市中京区二条油小路町",
                  "ｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ ﾆｼﾞｮｳｱﾌﾞﾗﾉｺｳｼﾞﾁｮｳ", ""}),
    ByCaseName());

TEST_F(TownEntries, TheTownsOfOneCodeComeInTheOrderOfTheFile) {
    // Both towns have the same code, so the code can't order them; the order of the records in the
    // file decides.
    const std::vector<LookupEntry> found = find("9218046");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].address, "石川県金沢市大桑町");
    EXPECT_EQ(found[0].reading, "ｲｼｶﾜｹﾝ ｶﾅｻﾞﾜｼ ｵｵｸﾜﾏﾁ");
    // The long note is checked at both ends only: its start comes from the first record and its
    // end from the last continuation, so a lost part at either end shows.
    EXPECT_TRUE(found[0].notes.startsWith("ア、イ、ヰ、ウ、上野、") &&
                found[0].notes.endsWith("和"));
    EXPECT_EQ(found[1].address, "石川県金沢市三小牛町");
    EXPECT_EQ(found[1].notes, "ヘ");
}

TEST_F(TownEntries, ACodeOfTwoPrefecturesGivesAnEntryForEach) {
    // The prefix finds the same two towns as the full code, Kyoto before Osaka.
    EXPECT_EQ(addresses("618"), (QStringList{"京都府乙訓郡大山崎町", "大阪府三島郡島本町"}));
    const std::vector<LookupEntry> found = find("6180000");
    ASSERT_EQ(found.size(), 2u);
    // Both places are dereferenced below, so the test has to stop here if one is absent.
    ASSERT_TRUE(found[0].place && found[1].place);
    EXPECT_EQ(found[0].place->group, "近畿");
    // The prefecture tells apart two entries that share their code and region.
    EXPECT_EQ(found[0].place->prefectureCode, 26);
    EXPECT_EQ(found[1].place->prefectureCode, 27);
}

// The place names the town by its first record, and its city by its name and
// reading, as the main window lists them: never by a row or a city number,
// which another import gives otherwise.
TEST_F(TownEntries, ThePlaceNamesTheFirstRecordOfTheTownAndItsCity) {
    const std::vector<LookupEntry> found = find("6040983");
    // at() throws on an empty result, which GoogleTest reports as a failure, where [0] would be
    // undefined.
    ASSERT_TRUE(found.at(0).place);
    const TownPlace& place = *found[0].place;
    EXPECT_EQ(place.group, "近畿");
    EXPECT_EQ(place.prefectureCode, 26);
    EXPECT_EQ(place.cityName, "京都市中京区");
    EXPECT_EQ(place.cityKana, "ｷｮｳﾄｼﾅｶｷﾞｮｳｸ");
    EXPECT_EQ(place.townCode, "6040983");
    // Reads the stored records directly, without the joining that TownSource does, to have the
    // name of the first one to compare with.
    const QStringList names = TestDatabase::column(
        dir->file("Zanfirel.mdb"), QStringLiteral("SELECT * FROM Town WHERE NewPostCD='6040983';"),
        "TownName");
    // With a single record the first name and the joined name would be the same, and the check
    // below would prove nothing.
    ASSERT_EQ(names.size(), 2) << "a town split over two records";
    EXPECT_EQ(place.townName, names[0]);
}

// Only one address is expected among the hits; a query may find others as well, as 604 does.
struct SearchCase {
    const char* name;
    const char* query;
    const char* expected;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class Finding : public TownEntries, public testing::WithParamInterface<SearchCase> {};

TEST_P(Finding, FindsTheTown) {
    // On failure the addresses that were found are printed, joined by commas.
    EXPECT_TRUE(addresses(GetParam().query).contains(QString::fromUtf8(GetParam().expected)))
        << addresses(GetParam().query).join(u',').toStdString();
}

// Query and entry are folded alike before they are compared: にじょう and ﾆｼﾞｮｳ both become ニジヨウ, and
// 6階 finds （６階）. A term may run across prefecture, city and town, in the reading too, although the
// reading is shown with blanks between them. Terms are matched one by one, so 金沢 can be found in
// the address and みつこうじ in the reading of the same entry.
INSTANTIATE_TEST_SUITE_P(
    Queries, Finding,
    testing::Values(
        SearchCase{"CodePrefix", "604", "京都府京都市中京区笹屋町"},
        SearchCase{"FullWidthCode", "６０４－０９８３", "京都府京都市中京区笹屋町"},
        SearchCase{"CodeWithMarkAndBlank", "〒604 0983", "京都府京都市中京区笹屋町"},
        SearchCase{"Terms", "京都 二条", "京都府京都市中京区二条油小路町"},
        SearchCase{"Hiragana", "にじょうあぶらのこうじ", "京都府京都市中京区二条油小路町"},
        SearchCase{"HalfWidthKana", "ﾆｼﾞｮｳ", "京都府京都市中京区二条油小路町"},
        SearchCase{"AcrossCityAndTown", "中京区二条油小路", "京都府京都市中京区二条油小路町"},
        SearchCase{"ReadingAcrossPrefectureAndCity", "きょうとふきょうとし",
                   "京都府京都市中京区二条油小路町"},
        SearchCase{"AStreetOfTheNotes", "麩屋町通夷川", "京都府京都市中京区笹屋町"},
        SearchCase{"TermsInNameAndReading", "金沢 みつこうじ", "石川県金沢市三小牛町"},
        SearchCase{"FullWidthDigitsOfAFloor", "センタービル 6階",
                   "東京都新宿区西新宿新宿センタービル（６階）"}),
    ByCaseName());

TEST_F(TownEntries, EveryTermMustOccur) {
    // Each term occurs in some entry but no entry has both, so the result is empty.
    EXPECT_EQ(addresses("京都 金沢"), QStringList{});
    // The terms may stand in another order than in the entry, and one may be found in the reading
    // while the others are in the name.
    EXPECT_EQ(addresses("二条 油小路 きょうと"), QStringList{"京都府京都市中京区二条油小路町"});
}

TEST_F(TownEntries, AQueryThatMatchesNothingFindsNothing) {
    EXPECT_TRUE(find("zzzz").empty());
    EXPECT_TRUE(find("999").empty());
    // A query that asks for nothing finds nothing, not every entry.
    EXPECT_TRUE(find("〒").empty());
    // No term matches across an entry's name and its reading, nor across entries.
    EXPECT_TRUE(find("油小路町ｷｮｳﾄ").empty());
}

TEST_F(TownEntries, TheCapStopsTheSearchAndSaysThereIsMore) {
    // Five entries have a code that starts with 6, so a cap of 2 leaves some over and more is set.
    const LookupIndex::Found found = index->search(readQuery("6"), 2);
    EXPECT_EQ(found.rows.size(), 2u);
    EXPECT_TRUE(found.more);
    const LookupIndex::Found all = index->search(readQuery("6"), 100);
    EXPECT_FALSE(all.more);
    // The five are 6040000, 6040051 and 6040983 once each and 6180000 twice.
    EXPECT_EQ(all.rows.size(), 5u);
    // Results come in code order.
    for (size_t i = 1; i < all.rows.size(); ++i)
        EXPECT_LE(index->code(all.rows[i - 1]), index->code(all.rows[i]));
}

// A plain TEST under a suite name of its own, since GoogleTest doesn't allow TEST and TEST_F in
// one suite. It needs a database without an import, which the fixture doesn't offer.
TEST(TownEntriesOfNoData, ADatabaseWithoutRowsGivesNoEntries) {
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    Database db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    std::vector<std::unique_ptr<EntrySource>> sources;
    sources.push_back(std::make_unique<TownSource>(db));
    const LookupIndex index(std::move(sources));
    EXPECT_EQ(index.size(), 0u);
    // Searches by term and by code prefix are both tried on an index without rows.
    EXPECT_TRUE(index.search(readQuery("京都"), 10).rows.empty());
    EXPECT_TRUE(index.search(readQuery("6"), 10).rows.empty());
}

} // namespace
