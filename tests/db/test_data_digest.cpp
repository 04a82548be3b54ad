// The digests of the rows a refresh wrote, kept in a table of their own beside
// the program's five: their bytes kept as they are, the last of a part read.

#include "db/DBEngine.h"
#include "db/DataDigest.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class DataDigests : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    }
    WorkingTempDir dir;
    Database db;
};

TEST_F(DataDigests, AFileWithoutTheTableHasNoneAndForgettingMakesNoTable) {
    EXPECT_FALSE(DataDigest::of(db, DataPart::Towns));
    EXPECT_EQ(dataDigestsKept(db), 0);
    forgetDataDigest(db, DataPart::Towns);
    EXPECT_FALSE(db.HasTable("DataDigest"));
}

TEST_F(DataDigests, TheLastOfAPartIsReadWithItsBytesAsTheyWere) {
    // Bytes of every value, a zero among them, more than a page holds.
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(static_cast<char>(i % 256));
    DataDigest{"old", 1, "", QByteArray("\0\1", 2), {}}.store(db, DataPart::Towns);
    const DataDigest towns{"towns", 70000, "", bytes, {}};
    towns.store(db, DataPart::Towns);
    const DataDigest offices{"offices", 3, "5a1f", QByteArray(), {}};
    offices.store(db, DataPart::Offices);

    Database reopened = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    const std::optional<DataDigest> read = DataDigest::of(reopened, DataPart::Towns);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->format, "towns");
    EXPECT_EQ(read->records, 70000);
    EXPECT_EQ(read->hashes, bytes);
    const std::optional<DataDigest> other = DataDigest::of(reopened, DataPart::Offices);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->source, "5a1f");
    EXPECT_TRUE(other->hashes.isEmpty());
}

// Another writer, such as an older version of the program, dates the data
// it writes and keeps no digest: the digest of the data before is not used.
TEST_F(DataDigests, OneOfAnotherDateThanTheDataIsNotUsed) {
    recordDataDate(db, DataPart::Towns, QDate(2026, 2, 27));
    DataDigest{"towns", 1, "", QByteArray("a"), QDate(2026, 2, 27)}.store(db, DataPart::Towns);
    EXPECT_TRUE(DataDigest::of(db, DataPart::Towns));
    recordDataDate(db, DataPart::Towns, QDate(2026, 3, 31));
    EXPECT_FALSE(DataDigest::of(db, DataPart::Towns));
    recordDataDate(db, DataPart::Towns, QDate());
    EXPECT_FALSE(DataDigest::of(db, DataPart::Towns)) << "data of no date";
}

TEST_F(DataDigests, ForgettingUpToWhatWasKeptKeepsWhatCameAfter) {
    DataDigest{"before", 1, "", QByteArray("a"), {}}.store(db, DataPart::Towns);
    DataDigest{"offices", 1, "", QByteArray("o"), {}}.store(db, DataPart::Offices);
    const qint64 kept = dataDigestsKept(db);
    DataDigest{"after", 1, "", QByteArray("b"), {}}.store(db, DataPart::Towns);
    forgetDataDigest(db, DataPart::Towns, kept);
    EXPECT_EQ(DataDigest::of(db, DataPart::Towns)->format, "after");
    EXPECT_EQ(TestDatabase::column(db, "SELECT Format FROM DataDigest ORDER BY Format", "Format"),
              (QStringList{"after", "offices"}));
    forgetDataDigest(db, DataPart::Towns);
    EXPECT_FALSE(DataDigest::of(db, DataPart::Towns));
    EXPECT_EQ(DataDigest::of(db, DataPart::Offices)->format, "offices");
}

} // namespace
