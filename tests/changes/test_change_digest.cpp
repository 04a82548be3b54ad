// A refresh that records its change compares what it writes with the digest
// the refresh before it kept, and reads the rows themselves where no digest
// still describes them: the change recorded is the same either way. Real
// months of the national files.

#include "DifferenceFixture.h"

#include "changes/ChangeLog.h"
#include "changes/DataRefresh.h"
#include "changes/DifferenceApplication.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "db/DataDigest.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace DifferenceFixture;

// The tests compare two ways to the same change: recorded() on a database that holds a digest, and
// recorded() on one whose last refresh was refreshed(), which leaves none, so that the rows have
// to be read.
class ChangeDigest : public testing::Test {
protected:
    // Each name gets a database file of its own in the test's directory, so two databases opened
    // in one test share nothing.
    Database opened(const QString& name) {
        TestDatabase::createDelivered(dir.file(name));
        return DBEngine::OpenDatabase(dir.file(name));
    }
    // The changes the refresh recorded. Each refresh numbers its cities
    // anew, so that the many of a test never run out of numbers.
    std::vector<DataChange> recorded(Database& db, const QString& path) {
        ImportState numbered;
        InputChannel input;
        input.Open(path, InputChannel::Encoding::FromContent);
        // The import returns the id of its log entry and the changes are read back by it, so the
        // tests compare what was stored in the database.
        return ChangeLog::changesOf(
            db,
            importRecordingChanges(db, input, numbered, path, "2027/01/03", "2027/01/03 10:00:00"));
    }
    // A refresh that records nothing.
    void refreshed(Database& db, const QString& path) {
        ImportState numbered;
        InputChannel input;
        input.Open(path, InputChannel::Encoding::FromContent);
        importPostalFile(db, input, numbered, "2027/01/03");
    }
    // The databases are locals of the test bodies and so are destroyed before this directory is.
    WorkingTempDir dir;
    // For the tests that call an importer themselves; recorded() and refreshed() use a fresh state
    // at each call instead.
    ImportState state;
};

size_t countOf(const std::vector<DataChange>& changes, ChangeKind kind) {
    return static_cast<size_t>(std::count_if(changes.begin(), changes.end(),
                                             [&](const DataChange& c) { return c.kind == kind; }));
}

// Two file names, the data refreshed from first and the data refreshed to; whether they are shared
// files or files in the test's directory is up to the test.
struct MonthPair {
    const char* before;
    const char* after;
};

TEST_F(ChangeDigest, TheChangeIsTheSameFromTheDigestAsFromTheRows) {
    // A month of renamed readings, one of a city's names without its 区, and
    // a year and a half of changes at once.
    const MonthPair pairs[] = {
        {"ken_all-2025-11.zip", "ken_all-2025-12.zip"},
        {"ken_all-2026-02.zip", "ken_all-2026-03.zip"},
        {"ken_all-2024-12.zip", "ken_all-2026-05.zip"},
    };
    for (const MonthPair& pair : pairs) {
        SCOPED_TRACE(pair.after);
        NEED_SHARED_FILE(before, pair.before);
        NEED_SHARED_FILE(after, pair.after);
        const QString name = QString::fromLatin1(pair.after);
        // Both databases are brought to the same month and differ only in whether a digest was
        // kept, so a difference in the later results comes from the way of comparing.
        Database digested = opened("digested-" + name);
        recorded(digested, before);
        // Without this check and its opposite below, both databases could take the same path and
        // the comparison would prove nothing.
        ASSERT_TRUE(DataDigest::of(digested, DataPart::Towns));
        Database read = opened("read-" + name);
        refreshed(read, before);
        ASSERT_FALSE(DataDigest::of(read, DataPart::Towns)) << "a refresh that records nothing";

        const std::vector<DataChange> fromDigest = recorded(digested, after);
        // Two empty lists would be equal too, so the change must be shown to hold something.
        EXPECT_FALSE(fromDigest.empty());
        EXPECT_EQ(fromDigest, recorded(read, after));
        // The line above left both databases at the later month, each with a digest. This one
        // refreshes the first again, so the step back below starts from a digest kept by a refresh
        // that changed nothing in one database, and by one that changed rows in the other.
        EXPECT_EQ(recorded(digested, after), std::vector<DataChange>()) << "the same file again";
        EXPECT_EQ(recorded(digested, before), recorded(read, before))
            << "from the digest kept by the refresh of the same file";
    }
}

TEST_F(ChangeDigest, RecordsAddedOrRemovedAfterTheLastOfTheOthersAreFoundFromTheDigest) {
    NEED_SHARED_FILE(month, "ken_all-2026-03.zip");
    const QList<QByteArray> lines = linesOf(month);
    write(dir.file("whole.csv"), lines);
    // The last 50 lines are left off, so one data set is the exact beginning of the other and the
    // whole difference lies past the end of the shorter. The two pairs below run it both ways, as
    // removals and as additions.
    write(dir.file("cut.csv"), lines.mid(0, lines.size() - 50));
    const MonthPair pairs[] = {{"whole.csv", "cut.csv"}, {"cut.csv", "whole.csv"}};
    for (const MonthPair& pair : pairs) {
        SCOPED_TRACE(pair.after);
        const QString before = dir.file(pair.before);
        const QString after = dir.file(pair.after);
        const QString name = QString::fromLatin1(pair.after);
        Database digested = opened("digested-" + name);
        recorded(digested, before);
        Database read = opened("read-" + name);
        refreshed(read, before);

        const std::vector<DataChange> fromDigest = recorded(digested, after);
        EXPECT_FALSE(fromDigest.empty());
        EXPECT_EQ(fromDigest, recorded(read, after));
        const std::optional<DataDigest> digest = DataDigest::of(digested, DataPart::Towns);
        ASSERT_TRUE(digest);
        // Counts the rows of Town as stored, with split records not joined, which is also how the
        // digest counts its records.
        const qsizetype rows = townRows(digested).size();
        EXPECT_EQ(digest->records, rows);
        // Each row takes 16 elements of the hashes, so three rows would take 48. A digest left at
        // its old length after rows were cut or added fails here.
        EXPECT_EQ(digest->hashes.size(), rows * 16);
        EXPECT_EQ(recorded(digested, after), std::vector<DataChange>()) << "the same file again";
        EXPECT_EQ(recorded(digested, before), recorded(read, before));
    }
}

// An edit made to Town outside the refresh. The kind is the change the next refresh from the
// unedited file must record, so it is the reverse of the edit: a deleted row comes back as Added,
// an inserted one goes as Removed.
struct TableEdit {
    const char* what;
    const char* statement;
    ChangeKind kind;
};

TEST_F(ChangeDigest, ADigestThatNoLongerDescribesTownIsNotUsed) {
    NEED_SHARED_FILE(march, "ken_all-2026-03.zip");
    // Of a town whose name is whole in its record.
    const char* town = "(SELECT rowid FROM Town WHERE TownName = '梅田' LIMIT 1)";
    // Put in place of %1 in each statement. LIMIT 1 keeps the edit to a single row, which is why
    // exactly one change is expected below.
    const TableEdit edits[] = {
        {"a row deleted", "DELETE FROM Town WHERE rowid = %1", ChangeKind::Added},
        {"a row added at the end",
         "INSERT INTO Town (OldPostCD, NewPostCD, AdDivCD, CitiesCD, TownKanaName, TownName) "
         "SELECT OldPostCD, NewPostCD, AdDivCD, CitiesCD, TownKanaName, TownName || '二' FROM "
         "Town WHERE rowid = %1",
         ChangeKind::Removed},
        // As an older version of the program, which keeps no digest, leaves
        // the file: rows as many, of another date.
        {"a row renamed by a writer that dates its data",
         "UPDATE Town SET TownName = TownName || '二' WHERE rowid = %1; "
         "UPDATE DataDate SET Made = '2026-02-27' WHERE Data = 'Town'",
         ChangeKind::Renamed},
    };
    for (const TableEdit& edit : edits) {
        SCOPED_TRACE(edit.what);
        const QString name = QString::fromLatin1(edit.what) + ".mdb";
        {
            // The inner scope destroys this Database before the file is edited from outside, and
            // the edited file is then opened anew.
            Database db = opened(name);
            recorded(db, march);
        }
        TestDatabase::rawExecute(dir.file(name),
                                 QString::fromUtf8(edit.statement).arg(QString::fromUtf8(town)));
        Database db = DBEngine::OpenDatabase(dir.file(name));
        // The same file as before the edit: judged by the kept digest, nothing would have changed,
        // so the one change found shows that the rows themselves were read.
        const std::vector<DataChange> changes = recorded(db, march);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].kind, edit.kind);
        // Tests the start of the name because the removed row carries the added 二, while the one
        // put back is plain 梅田.
        EXPECT_TRUE(changes[0].shown().name.startsWith("梅田"))
            << changes[0].shown().name.toStdString();
    }
}

TEST_F(ChangeDigest, ARefreshThatRecordsNothingForgetsTheDigest) {
    NEED_SHARED_FILE(february, "ken_all-2026-02.zip");
    NEED_SHARED_FILE(march, "ken_all-2026-03.zip");
    Database db = opened("chain.mdb");
    recorded(db, february);
    // The rows are now those of March. Had February's digest been left in place, the next refresh
    // from February would match it and record nothing, instead of the 72 changes expected below.
    refreshed(db, march);
    EXPECT_FALSE(DataDigest::of(db, DataPart::Towns));
    // February again, compared with the rows of March.
    Database fresh = opened("fresh.mdb");
    // This database has never kept a digest, so its result comes from the rows and serves as the
    // measure for the other.
    refreshed(fresh, march);
    const std::vector<DataChange> back = recorded(db, february);
    EXPECT_EQ(back.size(), 72u);
    EXPECT_EQ(back, recorded(fresh, february));
}

TEST_F(ChangeDigest, DifferenceFilesForgetTheDigest) {
    NEED_SHARED_FILE(february, "ken_all-2026-02.zip");
    NEED_SHARED_FILE(march, "ken_all-2026-03.zip");
    // Only the first 13 items make the key, so records that differ just in items 14 and 15, which
    // marked() overwrites, count as the same record.
    constexpr int townItems = 13;
    QList<QByteArray> adds, removals;
    // What March has and February lacks is added; the loop below swaps the two months and so finds
    // what is removed.
    for (const QByteArray& line : missingFrom(linesOf(march), linesOf(february), townItems))
        adds << marked(line, "1", "5");
    for (const QByteArray& line : missingFrom(linesOf(february), linesOf(march), townItems))
        removals << marked(line, "2", "6");
    write(dir.file("add_2603.csv"), adds);
    write(dir.file("del_2603.csv"), removals);
    Database db = opened("chain.mdb");
    recorded(db, february);
    refreshByDifference(db, state, {dir.file("del_2603.csv"), dir.file("add_2603.csv")},
                        "2027/01/04", "2027/01/04 10:00:00");
    EXPECT_FALSE(DataDigest::of(db, DataPart::Towns));
    // The towns new in March are already in the table through the additions. Compared with
    // February's digest they would be counted as Added here; compared with the rows, none is.
    EXPECT_EQ(countOf(recorded(db, march), ChangeKind::Added), 0u)
        << "the rows already of March, in the order of the difference";
}

TEST_F(ChangeDigest, AnOfficeFileReadBeforeChangesNothing) {
    NEED_SHARED_FILE(february, "jigyosyo-2026-02.zip");
    NEED_SHARED_FILE(march, "jigyosyo-2026-03.zip");
    Database db = opened("offices.mdb");
    // The table starts without these offices, so the first refresh records each as a change; the
    // second finds the digest of the same file and records none.
    EXPECT_GT(recorded(db, february).size(), 22000u);
    EXPECT_EQ(recorded(db, february), std::vector<DataChange>());
    // A refresh that records nothing leaves March without a digest: February
    // is compared with it office by office.
    refreshed(db, march);
    EXPECT_FALSE(DataDigest::of(db, DataPart::Offices));
    const std::vector<DataChange> back = recorded(db, february);
    // The way back from March to February swaps the two: an office that March added is removed
    // here, and one it removed is added. The 4 and 8 leave 19 of the 31 changes, which are renamed
    // or moved.
    EXPECT_EQ(countOf(back, ChangeKind::Added), 4u);
    EXPECT_EQ(countOf(back, ChangeKind::Removed), 8u);
    EXPECT_EQ(back.size(), 31u);
    // Office no longer holds what the file gave it.
    TestDatabase::rawExecute(dir.file("offices.mdb"),
                             "DELETE FROM Office WHERE rowid = (SELECT max(rowid) FROM Office)");
    // The refresh before this one kept a digest of February, and the file is February again, so
    // only a look at the table itself can show that one office is gone. Its return is the single
    // change.
    const std::vector<DataChange> again = recorded(db, february);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].kind, ChangeKind::Added);
}

TEST_F(ChangeDigest, TheNationalFilesRecordTheirChangeInTheirOneTransaction) {
    NEED_SHARED_FILE(towns, "ken_all-2026-03.zip");
    NEED_SHARED_FILE(offices, "jigyosyo-2026-03.zip");
    Database db = opened("national.mdb");
    std::vector<size_t> begun;
    // The callback is given the index of each file as its turn comes, which the test collects to
    // see that both were taken, in the order of the list.
    importFilesRecordingChanges(db, InputChannel::number1(), state, {towns, offices}, "2027/01/03",
                                "2027/01/03 10:00:00",
                                [&](size_t index) { begun.push_back(index); });
    EXPECT_EQ(begun, (std::vector<size_t>{0, 1}));
    ASSERT_EQ(ChangeLog::entries(db).size(), 1u);
    // Two files, but one entry: it has a single id and names both files, joined with 、.
    EXPECT_EQ(ChangeLog::entries(db)[0],
              (ChangeEntry{1, "2027/01/03 10:00:00", "2026/03/31",
                           "ken_all-2026-03.zip、jigyosyo-2026-03.zip"}));
    const std::vector<DataChange> changes = ChangeLog::changesOf(db, 1);
    const auto ofOffices = std::count_if(changes.begin(), changes.end(), [](const DataChange& c) {
        return c.subject == ChangeSubject::Office;
    });
    EXPECT_GT(ofOffices, 22000);
    // The size is unsigned and the count signed; the cast keeps the subtraction signed. What is
    // not an office is counted as a town.
    EXPECT_GT(static_cast<qsizetype>(changes.size()) - ofOffices, 124000);
    // One refresh from both files leaves a digest for each part, so the next can compare either
    // without reading its rows.
    EXPECT_TRUE(DataDigest::of(db, DataPart::Towns));
    EXPECT_TRUE(DataDigest::of(db, DataPart::Offices));
}

} // namespace
