// The one answer to a query on the delivered database of the build, and the
// data of a file read anew when the file changes.

#include "answer/CurrentData.h"
#include "answer/PostalData.h"
#include "answer/QueryAnswer.h"
#include "base/AppError.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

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
        {"604", true, Certainty::None, "7桁の郵便番号ではない", {}},
        {"京都市中京区油小路通二条下る二条油小路町２８５",
         false,
         Certainty::Sure,
         nullptr,
         {"6040051"}},
        {"abc", false, Certainty::NotAnAddress, "住所として読めない", {}},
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
            codes.resize(c.byCode ? codes.size() : 1);
        }
        std::vector<QString> expected;
        for (const char* code : c.codes)
            expected.push_back(QString::fromUtf8(code));
        EXPECT_EQ(codes, expected) << c.text;
    }
}

TEST(QueryAnswer, RowsOfTheSearchComeWithinTheCapAndForTermsOnlyWhenAskedFor) {
    const QueryAnswer prefix = answerQuery(delivered(), QStringLiteral("604"), {5, false});
    EXPECT_EQ(prefix.rows.rows.size(), 5u);
    EXPECT_TRUE(prefix.rows.more);
    for (const uint32_t row : prefix.rows.rows)
        EXPECT_TRUE(delivered().lookup().code(row).startsWith(u"604"));

    const QueryAnswer terms = answerQuery(delivered(), QStringLiteral("梅田"));
    EXPECT_TRUE(terms.rows.rows.empty());
    const QueryAnswer asked = answerQuery(delivered(), QStringLiteral("梅田"), {3, true});
    EXPECT_EQ(asked.rows.rows.size(), 3u);
    EXPECT_TRUE(asked.rows.more);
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
