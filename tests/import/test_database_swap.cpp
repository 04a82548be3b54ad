// The swap of the compacted database into place, and the recovery of a swap
// that stopped half-way, on real files in a temporary working directory.

#include "base/AppError.h"
#include "import/DatabaseSwap.h"
#include "import/FileSystem.h"
#include "import/RefreshLock.h"
#include "support/CaseName.h"
#include "support/Failure.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The dates serve as labels: entries() reports the date inside a database, so a test can tell
// which file ended up under which name.
const QString refreshed = "2026/05/26";
const QString old = "2020/01/01";

// Records enough to fill many pages.
QString records(int count) {
    QString csv;
    // The padding makes the rows long, and the running number keeps the town names within one call
    // distinct.
    for (int i = 0; i < count; ++i)
        csv += kenAllRecord("26101", "603  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ﾁｮｳ", "京都府",
                            "京都市北区", QString(40, u'町') + QString::number(i));
    return csv;
}

class Swap : public testing::Test {
protected:
    // The refreshed database, with the free pages an emptied and refilled file
    // has, and the backup of an earlier refresh.
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), refreshed);
        // The second import replaces the rows of the first, so three towns remain in a file that
        // has grown to hold two thousand. That slack is what the compaction is expected to remove.
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), records(2000));
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), records(3));
        TestDatabase::createDelivered(dir.file("Zanfirel.Bak"), old);
    }
    // The hook is set for the whole process and not for one fixture. Clearing it here keeps it out
    // of the next test even when this one stops early.
    void TearDown() override { FileSystem::setRenameHook({}); }

    // Each entry of the directory with what it holds: a database by its date,
    // another file by its text.
    QStringList entries() {
        QStringList out;
        // Sorted with capitals before small letters, so the expected lists name Zanfirel.New
        // before Zanfirel.mdb and put elsewhere last.
        for (const QString& name :
             QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString path = dir.file(name);
            QString holds;
            // Links are tested first, because isDir and the query would both follow a link and
            // describe its target instead.
            if (QFileInfo(path).isSymLink()) {
                holds = "link";
            } else if (QFileInfo(path).isDir()) {
                holds = "directory";
            } else {
                try {
                    // The query fails with an AppError on a file that is no database, such as one
                    // holding "stale", and the handler falls back to the file's text.
                    holds =
                        TestDatabase::column(path, "SELECT Update.Update FROM [Update];", "Update")
                            .join(",");
                } catch (const AppError&) {
                    holds = QString::fromUtf8(TestFiles::read(path));
                }
            }
            out << name + ":" + holds;
        }
        return out;
    }
    QStringList towns(const char* name) {
        return TestDatabase::column(dir.file(name), "SELECT * FROM Town", "TownName");
    }
    // The description of the error the swap passed on; "" when none.
    static QString swapError() {
        // An error without a description gets a text of its own here, so that an empty result can
        // only mean that the swap succeeded.
        const Failure failure = failureOf(&DatabaseSwap::swapInCompacted);
        return failure.number != 0 && failure.description.isEmpty() ? "(no description)"
                                                                    : failure.description;
    }

    WorkingTempDir dir;
};

// Makes the renames between two names fail and lets others pass the hook. The names are captured
// by value because the hook outlives this call. The message carries the source name, which lets a
// case state which of the two renames failed.
void failRenamesFrom(const QString& fromName, const QString& toName) {
    FileSystem::setRenameHook([=](const QString& from, const QString& to) {
        if (from.endsWith(fromName) && to.endsWith(toName))
            throw AppError(ErrorNumber::PathFileAccessError, "ディスクのエラー " + fromName);
    });
}

struct SwapCase {
    const char* name;
    // Runs after SetUp, so it starts from a refreshed Zanfirel.mdb and an old backup and changes
    // only what the case needs.
    std::function<void(WorkingTempDir&)> arrange;
    const char* saying; // in the error passed on; "" for a swap that succeeds
    // The whole directory afterwards, in the order entries() gives. A file left over or missing
    // fails the case as surely as wrong contents do.
    QStringList entries;
};
// GoogleTest finds this overload by its name and prints the case's name in a failure instead of
// the bytes of the struct.
void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

// In the rows that succeed, both files end with the refreshed date, since the backup is then the
// former Zanfirel.mdb. A backup still dated old shows that the swap stopped before it touched that
// file.
const SwapCase swapCases[] = {
    {"ReplacesTheOldBackup",
     [](WorkingTempDir&) {},
     "",
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.mdb:" + refreshed}},
    {"WithoutABackupAsOnTheFirstRefresh",
     [](WorkingTempDir& dir) { QFile::remove(dir.file("Zanfirel.Bak")); },
     "",
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.mdb:" + refreshed}},
    {"ReplacesABackupWhateverTheCaseOfItsName",
     [](WorkingTempDir& dir) { QFile::rename(dir.file("Zanfirel.Bak"), dir.file("zanfirel.bak")); },
     "",
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.mdb:" + refreshed}},
    {"AStaleNewFileFailsTheCompactionBeforeAnyFileChanges",
     [](WorkingTempDir& dir) { TestFiles::write(dir.file("Zanfirel.New"), "stale"); },
     "Zanfirel.New",
     {"Zanfirel.Bak:" + old, "Zanfirel.New:stale", "Zanfirel.mdb:" + refreshed}},
    // A compaction stopped on its way leaves its file behind: that file goes,
    // so that the refresh completes; any other file keeps the compaction's
    // refusal.
    {"AnEmptyNewFileOfAStoppedCompactionGoes",
     [](WorkingTempDir& dir) { TestFiles::write(dir.file("Zanfirel.New"), {}); },
     "",
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.mdb:" + refreshed}},
    {"ANewFileWithoutItsFirstPageGoes",
     [](WorkingTempDir& dir) {
         // Zeros fill the place of a first page and other data follows, so the file is not empty
         // and yet has no database header.
         TestFiles::write(dir.file("Zanfirel.New"), QByteArray(4096, 0) + QByteArray(8192, 'x'));
     },
     "",
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.mdb:" + refreshed}},
    {"AWholeCopyLeftBeforeTheRenamesGoes",
     [](WorkingTempDir& dir) { TestDatabase::createDelivered(dir.file("Zanfirel.New"), old); },
     "",
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.mdb:" + refreshed}},
    {"ALinkedNewFileFailsTheCompaction",
     [](WorkingTempDir& dir) {
         // The target is a sound database, so being a link is the only reason left for the
         // refusal. It sits in a subdirectory, which entries() lists by name without looking
         // inside.
         QDir().mkdir(dir.file("elsewhere"));
         TestDatabase::createDelivered(dir.file("elsewhere/target.mdb"), old);
         QFile::link(dir.file("elsewhere/target.mdb"), dir.file("Zanfirel.New"));
     },
     "Zanfirel.New",
     {"Zanfirel.Bak:" + old, "Zanfirel.New:link", "Zanfirel.mdb:" + refreshed,
      "elsewhere:directory"}},
    // A failure past the compaction removes the copy it made, which would
    // otherwise stop every later compaction, wherever Zanfirel.mdb holds the data.
    {"ABackupDirectoryFailsTheFirstRenameAndTheNewFileGoes",
     [](WorkingTempDir& dir) {
         // The file has to go first, as a directory cannot be made under a name that is taken.
         QFile::remove(dir.file("Zanfirel.Bak"));
         QDir().mkdir(dir.file("Zanfirel.Bak"));
     },
     "Zanfirel.Bak",
     {"Zanfirel.Bak:directory", "Zanfirel.mdb:" + refreshed}},
    {"BackupsInBothSpellingsFailTheFirstRenameAndTheNewFileGoes",
     [](WorkingTempDir& dir) { TestDatabase::createDelivered(dir.file("Zanfirel.BAK"), old); },
     "Zanfirel.Bak",
     {"Zanfirel.Bak:" + old, "Zanfirel.mdb:" + refreshed}},
    {"AFailedFirstRenameRemovesTheNewFile",
     [](WorkingTempDir&) { failRenamesFrom("Zanfirel.mdb", "Zanfirel.Bak"); },
     "ディスクのエラー Zanfirel.mdb",
     {"Zanfirel.mdb:" + refreshed}},
    {"AFailedSecondRenamePutsTheBackupBackAndRemovesTheNewFile",
     [](WorkingTempDir&) { failRenamesFrom("Zanfirel.New", "Zanfirel.mdb"); },
     "ディスクのエラー Zanfirel.New",
     {"Zanfirel.mdb:" + refreshed}},
    // Without a Zanfirel.mdb the new file stays for the recovery at start-up.
    {"AFailedPutBackPassesOnTheErrorOfTheSecondRename",
     [](WorkingTempDir&) {
         // Blocks both renames onto Zanfirel.mdb: that of the new file, and that of the backup on
         // its way back. The text depends on the source, so expecting 最初 proves that the error of
         // the put-back does not hide the one that caused it.
         FileSystem::setRenameHook([](const QString& from, const QString& to) {
             if (to.endsWith("Zanfirel.mdb"))
                 throw AppError(ErrorNumber::PathFileAccessError,
                                from.endsWith("Zanfirel.New") ? "最初" : "二番目");
         });
     },
     "最初",
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.New:" + refreshed}},
    {"WithoutADatabaseNothingIsCreated",
     [](WorkingTempDir& dir) { QFile::remove(dir.file("Zanfirel.mdb")); },
     "Zanfirel.mdb",
     {"Zanfirel.Bak:" + old}},
};

class Swapping : public Swap, public testing::WithParamInterface<SwapCase> {};

TEST_P(Swapping, LeavesTheFilesItShould) {
    GetParam().arrange(dir);
    // The swap's error is kept as text instead of ending the test, because the state of the files
    // matters just as much after a failure.
    const QString error = swapError();
    if (*GetParam().saying == '\0')
        EXPECT_EQ(error, "");
    else
        EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().saying))) << error.toStdString();
    FileSystem::setRenameHook({});
    EXPECT_EQ(entries(), GetParam().entries);
    // Some cases end without a Zanfirel.mdb, and opening one there would fail for the wrong
    // reason. Where it exists it must hold the three towns, which a matching date alone would not
    // show.
    if (QFile::exists(dir.file("Zanfirel.mdb"))) {
        EXPECT_EQ(towns("Zanfirel.mdb").size(), 3) << "the data it was given";
    }
}

INSTANTIATE_TEST_SUITE_P(DatabaseSwap, Swapping, testing::ValuesIn(swapCases), ByCaseName());

TEST_F(Swap, TheDatabaseBecomesTheCompactedCopyAndTheBackupTheFileItWas) {
    const qint64 before = QFileInfo(dir.file("Zanfirel.mdb")).size();
    ASSERT_EQ(swapError(), "");
    EXPECT_EQ(QFileInfo(dir.file("Zanfirel.Bak")).size(), before);
    // The copy needs room for three towns only, while the original kept the pages of two thousand;
    // half the size leaves a wide margin.
    EXPECT_LT(QFileInfo(dir.file("Zanfirel.mdb")).size(), before / 2);
    EXPECT_EQ(towns("Zanfirel.mdb"), towns("Zanfirel.Bak"));
}

// A database of another program under the name is no compaction of this one.
TEST_F(Swap, ANewDatabaseOfAnotherSchemaFailsTheCompactionAndStays) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qPrintable(dir.file("Zanfirel.New")), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE Notes (Text)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the size is taken and the swap runs, so that no connection of this test is
    // still on the file.
    sqlite3_close(other);
    const qint64 size = QFileInfo(dir.file("Zanfirel.New")).size();
    EXPECT_TRUE(swapError().contains("Zanfirel.New"));
    EXPECT_EQ(QFileInfo(dir.file("Zanfirel.New")).size(), size);
    // The old backup was created without any towns. An empty list therefore means that it is still
    // in place, while a backup replaced by the swap would hold three.
    EXPECT_EQ(towns("Zanfirel.Bak"), QStringList());
}

// Has no error text, unlike SwapCase: the recovery is expected to return normally in all these
// situations, so an exception from it fails the test.
struct RecoveryCase {
    const char* name;
    std::function<void(WorkingTempDir&)> arrange;
    QStringList entries;
};
void PrintTo(const RecoveryCase& c, std::ostream* os) {
    *os << c.name;
}

// The recovery acts in the first case only. The others differ from it in one respect each, such as
// a database still in place or a new file of the wrong kind, and must leave the directory as
// arranged.
const RecoveryCase recoveryCases[] = {
    {"ASwapStoppedBetweenItsRenamesIsCompleted",
     [](WorkingTempDir& dir) {
         // Rebuilds the moment between the two renames: the former database is already the backup,
         // the compacted copy still has its temporary name, and nothing is called Zanfirel.mdb.
         QFile::rename(dir.file("Zanfirel.mdb"), dir.file("Zanfirel.New"));
         QFile::remove(dir.file("Zanfirel.Bak"));
         TestDatabase::createDelivered(dir.file("Zanfirel.Bak"), refreshed);
     },
     {"Zanfirel.Bak:" + refreshed, "Zanfirel.mdb:" + refreshed}},
    {"ADatabaseInPlaceStaysBesideANewFile",
     [](WorkingTempDir& dir) { TestDatabase::createDelivered(dir.file("Zanfirel.New"), old); },
     {"Zanfirel.Bak:" + old, "Zanfirel.New:" + old, "Zanfirel.mdb:" + refreshed}},
    {"ANewFileThatIsNoDatabaseStays",
     [](WorkingTempDir& dir) {
         QFile::remove(dir.file("Zanfirel.mdb"));
         TestFiles::write(dir.file("Zanfirel.New"), "stale");
     },
     {"Zanfirel.Bak:" + old, "Zanfirel.New:stale"}},
    // A link would make the next refresh write through it into another file.
    {"ALinkedNewFileIsNotTaken",
     [](WorkingTempDir& dir) {
         QDir().mkdir(dir.file("elsewhere"));
         QFile::rename(dir.file("Zanfirel.mdb"), dir.file("elsewhere/target.mdb"));
         QFile::link(dir.file("elsewhere/target.mdb"), dir.file("Zanfirel.New"));
     },
     {"Zanfirel.Bak:" + old, "Zanfirel.New:link", "elsewhere:directory"}},
    {"ANewFileWithASecondNameIsNotTaken",
     [](WorkingTempDir& dir) {
         QDir().mkdir(dir.file("elsewhere"));
         QFile::rename(dir.file("Zanfirel.mdb"), dir.file("elsewhere/target.mdb"));
         // A hard link looks like an ordinary file, so entries() reads the refreshed date through
         // it. The contents are those of a good database, and only the second name in elsewhere
         // speaks against taking it.
         ASSERT_EQ(::link(qPrintable(dir.file("elsewhere/target.mdb")),
                          qPrintable(dir.file("Zanfirel.New"))),
                   0);
     },
     {"Zanfirel.Bak:" + old, "Zanfirel.New:" + refreshed, "elsewhere:directory"}},
    {"ANewDirectoryIsNotTaken",
     [](WorkingTempDir& dir) {
         QFile::remove(dir.file("Zanfirel.mdb"));
         QDir().mkdir(dir.file("Zanfirel.New"));
     },
     {"Zanfirel.Bak:" + old, "Zanfirel.New:directory"}},
    {"WithoutANewFileNothingHappens",
     [](WorkingTempDir& dir) { QFile::remove(dir.file("Zanfirel.mdb")); },
     {"Zanfirel.Bak:" + old}},
};

class Recovering : public Swap, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(Recovering, LeavesTheFilesItShould) {
    GetParam().arrange(dir);
    DatabaseSwap::completeInterrupted();
    EXPECT_EQ(entries(), GetParam().entries);
}

TEST_F(Swap, WhileARefreshHoldsTheLockTheSwapIsNotTakenForStopped) {
    // Looks just like a swap that stopped half-way, which is also how a running one looks between
    // its renames. Only the lock tells the two apart.
    QFile::rename(dir.file("Zanfirel.mdb"), dir.file("Zanfirel.New"));
    {
        // Held until the end of the inner scope. The same call made after that, with the files
        // unchanged, has to complete the swap.
        const RefreshLock refreshing;
        ASSERT_TRUE(refreshing.held());
        DatabaseSwap::completeInterrupted();
        EXPECT_EQ(entries(), (QStringList{"Zanfirel.Bak:" + old, "Zanfirel.New:" + refreshed}));
    }
    DatabaseSwap::completeInterrupted();
    // The backup keeps its old date, since the recovery only gives the new file its final name.
    EXPECT_EQ(entries(), (QStringList{"Zanfirel.Bak:" + old, "Zanfirel.mdb:" + refreshed}));
}

INSTANTIATE_TEST_SUITE_P(DatabaseSwap, Recovering, testing::ValuesIn(recoveryCases), ByCaseName());

// A kill late in a refresh's compaction leaves Zanfirel.New with the engine's
// journal beside it. The next swap removes the pair, when Zanfirel.mdb is
// whole, and compacts as if nothing had been left.
TEST_F(Swap, TheStoppedCompactionsFileAndItsJournalAreRemovedTogether) {
    QFile::remove(dir.file("Zanfirel.Bak"));
    // Enough pages, and free ones, that the compaction rebuilds the file for a
    // while instead of copying it.
    TestDatabase::rawExecute(
        dir.file("Zanfirel.mdb"),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
        "INSERT INTO Town (TownName, NewPostCD) SELECT hex(randomblob(60)), '6038000' FROM n; "
        "DELETE FROM Town WHERE rowid % 2 = 0;");
    const QString compacted = dir.file("Zanfirel.New");
    const QString journal = compacted + "-journal";
    // Late in the copy: its journal there and its first page, which the
    // engine writes last, written. The moment is short; a run that ends
    // before the kill lands is made again.
    const auto late = [&] {
        QFile file(compacted);
        return QFile::exists(journal) && file.open(QIODevice::ReadOnly) &&
               file.read(16) == QByteArray("SQLite format 3", 16);
    };
    bool stopped = false;
    for (int run = 0; run < 20 && !stopped; ++run) {
        QFile::remove(compacted);
        QFile::remove(journal);
        QProcess driver;
        driver.start(COMPACTION_DRIVER, {dir.file("Zanfirel.mdb"), compacted});
        ASSERT_TRUE(driver.waitForReadyRead(30000));
        // waitForFinished polls the child, so that one ending before the
        // moment ends the wait instead of leaving its state unread.
        while (!late() && !driver.waitForFinished(0)) {
        }
        if (driver.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
        driver.waitForFinished();
        stopped = QFile::exists(journal) && QFile::exists(compacted);
    }
    ASSERT_TRUE(stopped) << "no run of the compaction was stopped late";

    const QString before = towns("Zanfirel.mdb").join(",");
    ASSERT_EQ(swapError(), "");
    EXPECT_FALSE(QFile::exists(compacted));
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(towns("Zanfirel.mdb").join(","), before);
    EXPECT_EQ(towns("Zanfirel.Bak").join(","), before);
}

// A Zanfirel.New with a journal that is a link is no compaction of this
// program's: it stays, and the compaction refuses it.
TEST_F(Swap, ANewFileWithALinkedJournalStays) {
    TestFiles::write(dir.file("Zanfirel.New"), "not ours");
    TestFiles::write(dir.file("elsewhere"), "journal of another");
    ASSERT_TRUE(QFile::link(dir.file("elsewhere"), dir.file("Zanfirel.New-journal")));
    EXPECT_NE(swapError(), "");
    EXPECT_EQ(TestFiles::read(dir.file("Zanfirel.New")), "not ours");
    EXPECT_EQ(TestFiles::read(dir.file("elsewhere")), "journal of another");
}

} // namespace
