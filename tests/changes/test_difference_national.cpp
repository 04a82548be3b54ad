// Japan Post's monthly difference files applied to the month before give the
// next month's full refresh, the same rows and the same towns as read: the real UTF-8 files of July
// 2025, and files of KEN_ALL.CSV and JIGYOSYO.CSV made from consecutive months.

#include "DifferenceFixture.h"

#include "changes/ChangeLog.h"
#include "changes/DataRefresh.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace DifferenceFixture;

// The items that make a town record what it is; 14 and 15 tell the month's
// change and differ from month to month for the same town.
constexpr int townItems = 13;
// An office's, but for its correction flag.
constexpr int officeItems = 12;

class DifferenceNational : public testing::Test {
protected:
    // A database refreshed from the file, its data of the month given.
    // A database refreshed from the file; a file written by the test is
    // given the date its data would have.
    Database refreshed(const QString& name, const QString& file, const QDate& made = QDate()) {
        TestDatabase::createDelivered(dir.file(name));
        Database db = DBEngine::OpenDatabase(dir.file(name));
        InputChannel input;
        input.Open(file, InputChannel::Encoding::FromContent);
        importRecordingChanges(db, input, state, file, "2027/01/03", "2027/01/03 10:00:00", made);
        return db;
    }
    int applied(Database& db, const QString& chosen) {
        InputChannel input;
        input.Open(chosen, InputChannel::Encoding::FromContent);
        return refreshPostalData(db, input, state, chosen, "2027/01/04", "2027/01/04 10:00:00");
    }
    WorkingTempDir dir;
    ImportState state;
};

TEST_F(DifferenceNational, JapanPostsUtf8FilesOfJuly2025) {
    NEED_SHARED_FILE(full, "utf_ken_all-2025-07.zip");
    NEED_SHARED_FILE(adds, "utf_add_2507.zip");
    NEED_SHARED_FILE(removals, "utf_del_2507.zip");
    // The full file is the data right after July's files: the month before
    // is it without the records added, with the records removed, each where
    // the record that replaced it stands.
    const QList<QByteArray> added = linesOf(adds);
    const QList<QByteArray> removed = linesOf(removals);
    ASSERT_EQ(added.size(), 7);
    ASSERT_EQ(removed.size(), 2);
    QList<QByteArray> before;
    for (const QByteArray& line : linesOf(full)) {
        for (const QByteArray& gone : removed)
            if (gone.split(',').mid(0, 3) == line.split(',').mid(0, 3))
                before << gone;
        if (!added.contains(line))
            before << line;
    }
    ASSERT_EQ(before.size(), linesOf(full).size() - 5);
    const QString june = dir.file("utf_ken_all.csv");
    write(june, before);
    Database db = refreshed("june.mdb", june, QDate(2025, 6, 25));
    Database july = refreshed("july.mdb", full);
    ASSERT_NE(townRows(db), townRows(july));

    // The chosen file brings the other of its month beside it.
    const int id = applied(db, adds);
    EXPECT_EQ(firstDifference(townRows(db), townRows(july)), "");
    EXPECT_EQ(firstDifference(joinedTowns(db), joinedTowns(july)), "");

    const std::vector<ChangeEntry> entries = ChangeLog::entries(db);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].dataDate, "2025/07/14");
    EXPECT_EQ(entries[1].fileName, "utf_del_2507.zip の中の utf_del_2507.csv、"
                                   "utf_add_2507.zip の中の utf_add_2507.csv");
    int renamed = 0;
    int newTowns = 0;
    for (const DataChange& change : ChangeLog::changesOf(db, id)) {
        renamed += change.kind == ChangeKind::Renamed;
        newTowns += change.kind == ChangeKind::Added;
        if (change.kind == ChangeKind::Renamed && change.after.code == "9402416") {
            EXPECT_EQ(change.before.name, "与板町槇原");
            EXPECT_EQ(change.after.name, "与板町槙原");
            EXPECT_EQ(change.after.city, "長岡市");
        }
    }
    EXPECT_EQ(renamed, 2);
    EXPECT_EQ(newTowns, 5);
}

TEST_F(DifferenceNational, KenAllMonthByMonth) {
    const char* months[] = {"2025-10", "2025-11", "2025-12", "2026-01", "2026-02", "2026-03"};
    std::vector<QString> files;
    for (const char* month : months) {
        const std::string name = std::string("ken_all-") + month + ".zip";
        NEED_SHARED_FILE(path, name.c_str());
        files.push_back(path);
    }
    Database db = refreshed("chain.mdb", files[0]);
    for (size_t m = 1; m < files.size(); ++m) {
        SCOPED_TRACE(months[m]);
        const QList<QByteArray> before = linesOf(files[m - 1]);
        const QList<QByteArray> after = linesOf(files[m]);
        QList<QByteArray> adds, removals;
        for (const QByteArray& line : missingFrom(after, before, townItems))
            adds << marked(line, "1", "5");
        for (const QByteArray& line : missingFrom(before, after, townItems))
            removals << marked(line, "2", "6");
        const QString yymm = QString::fromLatin1(months[m]).mid(2).remove(u'-');
        write(dir.file("add_" + yymm + ".csv"), adds);
        write(dir.file("del_" + yymm + ".csv"), removals);

        applied(db, dir.file("del_" + yymm + ".csv"));
        Database full = refreshed(months[m], files[m]);
        EXPECT_EQ(firstDifference(townRows(db), townRows(full)), "");
        EXPECT_EQ(firstDifference(joinedTowns(db), joinedTowns(full)), "");
    }
    EXPECT_EQ(ChangeLog::entries(db).size(), 6u);
}

TEST_F(DifferenceNational, OfficesOfTwoMonths) {
    NEED_SHARED_FILE(february, "jigyosyo-2026-02.zip");
    NEED_SHARED_FILE(march, "jigyosyo-2026-03.zip");
    const QList<QByteArray> before = linesOf(february);
    const QList<QByteArray> after = linesOf(march);
    write(dir.file("jadd2603.csv"), missingFrom(after, before, officeItems));
    write(dir.file("jdel2603.csv"), missingFrom(before, after, officeItems));
    Database db = refreshed("offices.mdb", february);
    Database full = refreshed("march.mdb", march);
    ASSERT_NE(officeRows(db), officeRows(full));

    const int id = applied(db, dir.file("jadd2603.csv"));
    EXPECT_EQ(firstDifference(officeRows(db), officeRows(full)), "");
    // As the full refresh of the same months records it: 8 added, 4 removed,
    // 12 renamed, 7 moved.
    EXPECT_EQ(ChangeLog::changesOf(db, id).size(), 31u);
}

} // namespace
