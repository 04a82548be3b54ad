// The one answer to a query on the delivered database of the build, and the
// data of a file read anew when the file changes.

#include "answer/CurrentData.h"
#include "answer/PostalData.h"
#include "answer/QueryAnswer.h"
#include "base/AppError.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Certainty = AddressAnswer::Certainty;

const PostalData& delivered() {
    static const std::unique_ptr<PostalData> data =
        PostalData::read(QStringLiteral(DELIVERED_DB), PostalData::Reading::Snapshot);
    return *data;
}

TEST(QueryAnswer, ACodeGivesEveryEntryOfItAndAnyOtherTextIsReadAsAnAddress) {
    struct Case {
        const char* text;
        bool byCode;
        Certainty certainty;
        const char* how;
        std::vector<const char*> codes;
    };
    const Case cases[] = {
        {"", false, Certainty::None, "空の行", {}},
        {"  ", false, Certainty::None, "空の行", {}},
        // Two towns of two prefectures share the code.
        {"6180000", true, Certainty::Sure, "郵便番号", {"6180000", "6180000"}},
        {"〒６０４－８５８０", true, Certainty::Sure, "郵便番号", {"6048580"}},
        {"1000001", true, Certainty::None, "該当する郵便番号がない", {}},
        {"6180", true, Certainty::Sure, "郵便番号の前方一致", {"6180000", "6180000", "6180001"}},
        {"京都市中京区油小路通二条下る二条油小路町２８５",
         false,
         Certainty::Sure,
         nullptr,
         {"6040051"}},
        {"abc", false, Certainty::NotAnAddress, "住所として読めない", {}},
        // Not read as an address: the term search's best match, needing a look.
        {"中京区二条油小路町", false, Certainty::NeedsLook, "語で検索", {"6040051"}},
    };
    for (const Case& c : cases) {
        const QueryAnswer a = answerQuery(delivered(), QString::fromUtf8(c.text));
        EXPECT_EQ(a.byCode(), c.byCode) << c.text;
        EXPECT_EQ(a.found.certainty, c.certainty) << c.text;
        if (c.how) {
            EXPECT_EQ(a.found.how, QString::fromUtf8(c.how)) << c.text;
        }
        std::vector<QString> codes;
        for (const AddressCandidate& candidate : a.found.candidates)
            codes.push_back(candidate.entry.code);
        if (!c.codes.empty()) {
            ASSERT_FALSE(codes.empty()) << c.text;
            // A code's every entry; the start of a code's first, an address's best.
            codes.resize(isFullCode(QString::fromUtf8(c.text)) ? codes.size() : c.codes.size());
        }
        std::vector<QString> expected;
        for (const char* code : c.codes)
            expected.push_back(QString::fromUtf8(code));
        EXPECT_EQ(codes, expected) << c.text;
    }
}

TEST(QueryAnswer, RowsOfTheSearchComeWithinTheCapAndForTermsOnlyWhenAskedFor) {
    const QueryAnswer prefix = answerQuery(delivered(), QStringLiteral("604"), {5});
    EXPECT_EQ(prefix.rows.rows.size(), 5u);
    EXPECT_TRUE(prefix.rows.more);
    for (const uint32_t row : prefix.rows.rows)
        EXPECT_TRUE(delivered().lookup().code(row).startsWith(u"604"));

    const QueryAnswer terms = answerQuery(delivered(), QStringLiteral("梅田"));
    EXPECT_TRUE(terms.rows.rows.empty());
    const QueryAnswer asked =
        answerQuery(delivered(), QStringLiteral("梅田"), {3, TermSearch::Rows});
    EXPECT_EQ(asked.rows.rows.size(), 3u);
    EXPECT_TRUE(asked.rows.more);
}

// The rows beside an address's answer repeat none of its entries, and the
// towns whose whole name was asked for come first.
TEST(QueryAnswer, TermRowsRepeatNoAnswerAndPutWholeTownNamesFirst) {
    const PostalData& data = delivered();
    const QueryAnswer tenjinbashi =
        answerQuery(data, QStringLiteral("大阪市北区天神橋"), {1000, TermSearch::Rows});
    ASSERT_FALSE(tenjinbashi.found.candidates.empty());
    std::vector<QString> shown;
    for (const AddressCandidate& c : tenjinbashi.found.candidates)
        shown.push_back(c.entry.code + c.entry.address);
    for (const uint32_t row : tenjinbashi.rows.rows) {
        const LookupEntry e = data.lookup().entry(row);
        const QString key = e.code + e.address;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), key), 0) << key.toStdString();
        shown.push_back(key);
    }

    const QueryAnswer umeda = answerQuery(data, QStringLiteral("梅田"), {1000, TermSearch::Rows});
    ASSERT_GT(umeda.rows.rows.size(), 2u);
    EXPECT_EQ(data.lookup().entry(umeda.rows.rows[0]).address,
              QStringLiteral("大阪府大阪市北区梅田"));
    EXPECT_NE(data.lookup().entry(umeda.rows.rows[1]).address.right(2), QStringLiteral("梅田"));
}

// However few rows the cap lets through, the towns of the whole name lead,
// though the index holds many rows before them; with room for all, the rows
// are those the search finds, each once.
TEST(QueryAnswer, WholeTownNamesLeadWhateverTheCap) {
    const PostalData& data = delivered();
    const LookupIndex::Found all = data.lookup().search(readQuery(QStringLiteral("梅田")), 100000);
    ASSERT_GT(all.rows.size(), 10u);
    ASSERT_NE(data.lookup().entry(all.rows.front()).address,
              QStringLiteral("大阪府大阪市北区梅田"));
    for (const size_t cap : {size_t{1}, size_t{3}, all.rows.size() - 1, all.rows.size()}) {
        const QueryAnswer umeda =
            answerQuery(data, QStringLiteral("梅田"), {cap, TermSearch::Rows});
        ASSERT_EQ(umeda.rows.rows.size(), cap);
        EXPECT_EQ(umeda.rows.more, cap < all.rows.size()) << cap;
        EXPECT_EQ(data.lookup().entry(umeda.rows.rows[0]).address,
                  QStringLiteral("大阪府大阪市北区梅田"))
            << cap;
        std::vector<uint32_t> sorted = umeda.rows.rows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << cap;
        if (cap == all.rows.size()) {
            EXPECT_EQ(sorted, all.rows);
        }
    }
    // Every term must be held: 梅田 of another city is no whole-name row of 守山市 梅田.
    const QueryAnswer moriyama =
        answerQuery(data, QStringLiteral("守山市 梅田"), {1000, TermSearch::Rows});
    for (const uint32_t row : moriyama.rows.rows)
        EXPECT_TRUE(data.lookup().entry(row).address.contains(u"守山市"));
}

TEST(QueryAnswer, AQueryOfAPrefectureTheDataLacksIsOutsideIt) {
    const PostalData& data = delivered();
    EXPECT_FALSE(data.coverage().isWhole());
    EXPECT_EQ(data.coverage().outsideText(),
              QStringLiteral("このデータは近畿地方だけです。ﾂｰﾙ → 全国のデータに更新 で全国を"
                             "検索できます"));
    // A city of a prefecture the data lacks tells it without the prefecture;
    // a city of the data whose name holds one (大阪市中央区 and 中央区 of
    // 東京都), or a name that a city of the data has too (美浜町), does not.
    for (const char* outside : {"1000001", "100", "東京都千代田区千代田1-1", "北海道札幌市",
                                "千代田区千代田1-1", "札幌市中央区大通西99", "中央区ほげ"})
        EXPECT_TRUE(answerQuery(data, QString::fromUtf8(outside)).outside) << outside;
    for (const char* inside : {"6049999", "6040983", "京都市中京区ほげ町", "梅田", "東京",
                               "大阪市中央区ほげ", "神戸市中央区ほげ", "美浜町ほげ"})
        EXPECT_FALSE(answerQuery(data, QString::fromUtf8(inside)).outside) << inside;
}

TEST(PostalData, SaysWhichDataItHolds) {
    EXPECT_EQ(
        delivered().summary(),
        QStringLiteral("2026年5月26日の日本郵便のデータ、%1 町域、%2 事業所")
            .arg(QLocale(QLocale::Japanese).toString(qulonglong{delivered().towns().count()}),
                 QLocale(QLocale::Japanese).toString(qulonglong{delivered().offices().count()})));
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    const std::unique_ptr<PostalData> empty =
        PostalData::read(dir.file("Zanfirel.mdb"), PostalData::Reading::Direct);
    EXPECT_EQ(empty->summary(), QStringLiteral("日本郵便のデータ、0 町域、0 事業所"));
    EXPECT_TRUE(empty->coverage().isWhole());
}

TEST(QueryAnswer, AnAddressColumnReadsEvenACodeAsAnAddress) {
    EXPECT_TRUE(isFullCode(QStringLiteral("〒604-0983")));
    EXPECT_FALSE(isFullCode(QStringLiteral("604")));
    EXPECT_FALSE(isFullCode(QStringLiteral("京都市中京区")));
    const AddressAnswer address = addressAnswer(delivered(), QStringLiteral("6048580"));
    EXPECT_NE(address.how, QStringLiteral("郵便番号"));
}

TEST(PostalData, ARowIsACandidateWithTheAddressPartsOfItsSource) {
    const PostalData& data = delivered();
    const QueryAnswer a = answerQuery(data, QStringLiteral("6048580"));
    ASSERT_EQ(a.rows.rows.size(), 1u);
    const AddressCandidate office = data.candidate(a.rows.rows[0]);
    EXPECT_TRUE(office.office);
    EXPECT_EQ(office.prefecture, QStringLiteral("京都府"));
    EXPECT_EQ(office.city, QStringLiteral("京都市中京区"));
    EXPECT_EQ(office.entry, data.lookup().entry(a.rows.rows[0]));
}

TEST(PostalData, AFileThatIsNoDatabaseIsAnError) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("Zanfirel.mdb"), "not a database");
    for (const PostalData::Reading reading :
         {PostalData::Reading::Direct, PostalData::Reading::Snapshot}) {
        EXPECT_THROW(PostalData::read(dir.file("Zanfirel.mdb"), reading), AppError);
        EXPECT_THROW(PostalData::read(dir.file("none.mdb"), reading), AppError);
    }
}

// The window's data: a failed read is not kept, and a changed file is read
// anew.
TEST(CurrentData, IsReadAgainAfterAFailureAndAfterTheFileChanges) {
    WorkingTempDir dir;
    const QString path = dir.file("Zanfirel.mdb");
    CurrentData current([&] { return path; });
    EXPECT_TRUE(current.needsBuild());
    EXPECT_EQ(current.data(), nullptr);
    EXPECT_FALSE(current.error().isEmpty());
    EXPECT_TRUE(current.needsBuild());

    TestDatabase::createDelivered(path);
    const PostalData* empty = current.data();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(current.error().isEmpty());
    EXPECT_EQ(empty->lookup().size(), 0u);
    EXPECT_FALSE(current.needsBuild());
    EXPECT_EQ(current.data(), empty);

    TestDatabase::importCsv(path, QString::fromUtf8(TestFiles::read(QStringLiteral(TOWN_RECORDS))));
    EXPECT_TRUE(current.needsBuild());
    const PostalData* filled = current.data();
    ASSERT_NE(filled, nullptr);
    EXPECT_GT(filled->lookup().size(), 0u);

    current.invalidate();
    EXPECT_TRUE(current.needsBuild());
}

} // namespace
