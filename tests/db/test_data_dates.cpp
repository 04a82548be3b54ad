// The dates on which the data of the towns and of the offices was made, in a
// table of their own beside the program's five.

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/DataDates.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A delivered file has no DataDate table. Reading it must give null dates instead of an error, and
// must leave the schema as it was.
TEST(DataDates, AFileWithoutTheTableOpensAndHasNoDates) {
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    Database db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    const DataDates dates = DataDates::of(db);
    EXPECT_FALSE(dates.towns.isValid());
    EXPECT_FALSE(dates.offices.isValid());
    EXPECT_FALSE(db.HasTable("DataDate")) << "reading makes no table";
}

TEST(DataDates, EachPartKeepsItsOwnDateAndAnUnknownDateRemovesIt) {
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    {
        // This connection goes out of scope before the file is opened again, so the dates checked
        // below are read back from the file.
        Database db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
        recordDataDate(db, DataPart::Towns, QDate(2026, 5, 26));
        recordDataDate(db, DataPart::Offices, QDate(2026, 3, 31));
        // The second date for Offices must replace 2026-03-31, not add a row: the query on Made
        // below expects two rows after three calls.
        recordDataDate(db, DataPart::Offices, QDate(2026, 5, 26));
    }
    Database db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    EXPECT_EQ(DataDates::of(db).towns, QDate(2026, 5, 26));
    EXPECT_EQ(DataDates::of(db).offices, QDate(2026, 5, 26));
    EXPECT_EQ(TestDatabase::column(db, "SELECT Made FROM DataDate ORDER BY Data", "Made"),
              (QStringList{"2026-05-26", "2026-05-26"}))
        << "one row a part, the date as ISO text";
    // A null QDate asks for removal, and only the row of the part named may go.
    recordDataDate(db, DataPart::Towns, QDate());
    EXPECT_FALSE(DataDates::of(db).towns.isValid());
    EXPECT_EQ(DataDates::of(db).offices, QDate(2026, 5, 26));
    EXPECT_EQ(TestDatabase::column(db, "SELECT * FROM Areas", "AdDivCD").isEmpty(), false)
        << "the other tables stay as they are";
}

TEST(DataDates, ADataDateThatIsNoTableOfTheProgramsIsRefused) {
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    // The view has the columns Data and Made, so a check of column names alone would accept it.
    // Opening must fail on the kind of object.
    TestDatabase::rawExecute(dir.file("Zanfirel.mdb"),
                             "CREATE VIEW DataDate AS SELECT 'Town' AS Data, 1 AS Made");
    try {
        DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
        FAIL() << "opened";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains("DataDate")) << e.description().toStdString();
    }
}

TEST(DataDates, TheDateInJapanese) {
    EXPECT_EQ(japaneseDate(QDate(2026, 5, 26)), "2026年5月26日");
    // Month and day take no leading zeros: 1月3日, not 01月03日.
    EXPECT_EQ(japaneseDate(QDate(2027, 1, 3)), "2027年1月3日");
}

} // namespace
