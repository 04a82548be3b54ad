// Refreshes through six consecutive months of the national KEN_ALL.CSV and
// two of JIGYOSYO.CSV, each recording what it changed, and the log read back.

#include "base/AppError.h"
#include "changes/ChangeLog.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

// The changes of one subject, by kind. Expected values are written by position, so the order of
// the members matters: Counts{4, 1, 12, 0} is 4 added, 1 removed, 12 renamed and none moved.
struct Counts {
    int added = 0;
    int removed = 0;
    int renamed = 0;
    int moved = 0;
    bool operator==(const Counts&) const = default;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Counts.
void PrintTo(const Counts& c, std::ostream* os) {
    *os << "added " << c.added << ", removed " << c.removed << ", renamed " << c.renamed
        << ", moved " << c.moved;
}

Counts countsOf(const std::vector<DataChange>& changes, ChangeSubject subject) {
    Counts c;
    for (const DataChange& change : changes) {
        if (change.subject != subject)
            continue;
        // Refers to the one member to raise; a kind that is none of the three named is counted as
        // moved.
        int& n = change.kind == ChangeKind::Added     ? c.added
                 : change.kind == ChangeKind::Removed ? c.removed
                 : change.kind == ChangeKind::Renamed ? c.renamed
                                                      : c.moved;
        ++n;
    }
    return c;
}

// Matches the side of the change that shown() gives and returns the first match, or null. The
// pointer leads into the vector passed in, so that vector must be a named one that outlives it,
// not a temporary.
const DataChange* find(const std::vector<DataChange>& changes, const QString& code,
                       const QString& newName) {
    for (const DataChange& change : changes)
        if (change.shown().code == code && change.shown().name == newName)
            return &change;
    return nullptr;
}

// One database and one import state serve all refreshes of a test, so each refresh is compared
// with what the one before it left.
class ChangesNational : public testing::Test {
protected:
    // The file has to exist before it can be opened, so the database member starts out empty and
    // is assigned here.
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    }
    // Returns the id of the log entry, by which a test reads back the changes of this very
    // refresh.
    int refresh(const QString& path) {
        InputChannel input;
        input.Open(path, InputChannel::Encoding::FromContent);
        return importRecordingChanges(db, input, state, path, QStringLiteral("2027/01/03"),
                                      QStringLiteral("2027/01/03 10:00:00"));
    }
    WorkingTempDir dir;
    // Declared after the directory and so destroyed before it, since members go in reverse order.
    Database db;
    ImportState state;
};

TEST_F(ChangesNational, EachMonthRecordsWhatItChanged) {
    const char* months[] = {"2025-10", "2025-11", "2025-12", "2026-01", "2026-02", "2026-03"};
    std::vector<QString> files;
    // All six files are looked up before the first import, so that a file that cannot be had is
    // noticed before any work is done.
    for (const char* month : months) {
        const std::string name = std::string("ken_all-") + month + ".zip";
        NEED_SHARED_FILE(path, name.c_str());
        files.push_back(path);
    }
    for (const QString& file : files)
        refresh(file);

    const std::vector<ChangeEntry> entries = ChangeLog::entries(db);
    ASSERT_EQ(entries.size(), 6u);
    // The data's date is the day Japan Post made the file.
    EXPECT_EQ(entries[0],
              (ChangeEntry{1, "2027/01/03 10:00:00", "2025/10/29", "ken_all-2025-10.zip"}));
    // Ids count up from 1 in the order of the refreshes, so entry 5 of the list has id 6 and holds
    // the change from February to March.
    EXPECT_EQ(entries[5].id, 6);
    EXPECT_EQ(entries[5].dataDate, "2026/03/31");

    // From an empty database every town is added, split records joined.
    const std::vector<DataChange> first = ChangeLog::changesOf(db, 1);
    EXPECT_EQ(countsOf(first, ChangeSubject::Town).removed, 0);
    EXPECT_GT(countsOf(first, ChangeSubject::Town).added, 124000);
    EXPECT_LT(countsOf(first, ChangeSubject::Town).added, 124809);

    std::map<int, Counts> counts;
    // Starts at 2 because id 1 is the filling of the empty database. Id 2 is the change from
    // 2025-10 to 2025-11, and so on up to id 6.
    for (int id = 2; id <= 6; ++id)
        counts[id] = countsOf(ChangeLog::changesOf(db, id), ChangeSubject::Town);
    // 2025-11: 別府市's 大字 became 町, 飯能市's ﾁｮｳ read ﾏﾁ; 2026-03: 石狩市 drops
    // its 区 from 38 names, 大阪市中央区's tower is renamed floor by floor.
    EXPECT_EQ(counts[2], (Counts{4, 1, 12, 0}));
    // Id 3 is the refresh to 2025-12; one of its three renamed towns is looked up by name further
    // down.
    EXPECT_EQ(counts[3], (Counts{8, 1, 3, 0}));
    EXPECT_EQ(counts[4], (Counts{2, 1, 0, 0}));
    EXPECT_EQ(counts[5], (Counts{2, 0, 4, 0}));
    EXPECT_EQ(counts[6], (Counts{1, 1, 70, 0}));

    const std::vector<DataChange> december = ChangeLog::changesOf(db, 3);
    const DataChange* reading = find(december, "5691114", "別所新町");
    ASSERT_TRUE(reading);
    // Name and code are the same on both sides and only the reading differs, by a small ｮ for a
    // large ﾖ; that too is recorded as Renamed.
    EXPECT_EQ(reading->kind, ChangeKind::Renamed);
    EXPECT_EQ(reading->before.kana, "ﾍﾞｯｼﾖｼﾝﾏﾁ");
    EXPECT_EQ(reading->after.kana, "ﾍﾞｯｼｮｼﾝﾏﾁ");
    EXPECT_EQ(reading->after.prefecture, "大阪府");
    EXPECT_EQ(reading->after.city, "高槻市");

    const std::vector<DataChange> february = ChangeLog::changesOf(db, 5);
    // Looked up by the new name, since a renamed town is shown as it is after the change; the old
    // name is found in `before`.
    const DataChange* kanji = find(february, "6370013", "居傳町");
    ASSERT_TRUE(kanji);
    EXPECT_EQ(kanji->kind, ChangeKind::Renamed);
    EXPECT_EQ(kanji->before.name, "居伝町");
}

TEST_F(ChangesNational, OfficesOfTwoMonths) {
    NEED_SHARED_FILE(towns, "ken_all-2026-03.zip");
    NEED_SHARED_FILE(february, "jigyosyo-2026-02.zip");
    NEED_SHARED_FILE(march, "jigyosyo-2026-03.zip");
    refresh(towns);
    // The first office file meets an empty table, so the change worth testing in detail is that of
    // the second.
    const int first = refresh(february);
    const int second = refresh(march);
    // The towns stay as they were; only the offices are compared.
    EXPECT_EQ(countsOf(ChangeLog::changesOf(db, first), ChangeSubject::Town), Counts{});
    const std::vector<DataChange> changes = ChangeLog::changesOf(db, second);
    // 8 added, 4 removed, 12 renamed and 7 moved: 31 changes in all.
    EXPECT_EQ(countsOf(changes, ChangeSubject::Office), (Counts{8, 4, 12, 7}));
    // 石狩市 dropped the 区 of its towns, and its branch offices moved with them.
    const DataChange* branch = find(changes, "0613692", "石狩市役所　厚田支所");
    ASSERT_TRUE(branch);
    // Code and name stay and only the place differs, which makes it a move and not a new name.
    EXPECT_EQ(branch->kind, ChangeKind::Moved);
    EXPECT_EQ(branch->before.place, "厚田区厚田１８番地");
    EXPECT_EQ(branch->after.place, "厚田１８番地");
    const DataChange* renamed = find(changes, "4678530", "ＮＧＫ　株式会社");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->kind, ChangeKind::Renamed);
    EXPECT_EQ(renamed->before.name, "日本ガイシ　株式会社");
}

TEST_F(ChangesNational, AFailedRefreshRecordsNothing) {
    NEED_SHARED_FILE(towns, "ken_all-2026-03.zip");
    refresh(towns);
    const QString bad = dir.file("KEN_ALL.CSV");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The record breaks off after its seventh item, the prefecture, so the refresh has to fail on
    // it.
    f.write("01101,\"060  \",\"0600000\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\",\"ｲｶﾆ\",\"北海道\"\r\n");
    // Closed before the refresh, so that the bytes are in the file when it is read.
    f.close();
    EXPECT_THROW(refresh(bad), AppError);
    // The one entry is that of the good refresh before.
    EXPECT_EQ(ChangeLog::entries(db).size(), 1u);
    // The good refresh has LogID 1, so a row with a higher one would be a change left behind by
    // the failed refresh without its entry.
    EXPECT_EQ(TestDatabase::column(db, "SELECT count(*) AS n FROM Changes WHERE LogID > 1", "n"),
              QStringList{"0"});
}

} // namespace
