/*
 * Exercises the database engine on real files in temporary directories: opening and refusing
 * files, adding and reading rows through result sets, closing, and compacting into a new file.
 * Expected failures run inside a lambda given to errorNumber, whose result is compared with the
 * error's number, 0 meaning that nothing failed. Where another program's hold on a file matters, a
 * second connection made directly with SQLite supplies the lock or the write-ahead log. Results
 * are often read back by path instead of through the connection under test, to show what really
 * reached the file.
 */
#include "base/AppError.h"
#include "db/DBEngine.h"
#include "support/Failure.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Another connection to the file, through SQLite itself, that has run the
// statements and holds what they leave until it closes: locks, a log.
class OtherConnection {
public:
    // The statements run only if the file opened. GoogleTest's ASSERT macros cannot be used in a
    // constructor, so the outcome is kept for the test to check with ran().
    OtherConnection(const QString& path, const char* statements) {
        ran_ = sqlite3_open(QFile::encodeName(path).constData(), &db_) == SQLITE_OK &&
               sqlite3_exec(db_, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherConnection() { close(); }
    // A copy would close the same handle a second time.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    bool ran() const { return ran_; }
    void close() {
        // Closing gives up the locks and rolls back an open transaction. The handle is then set to
        // null because the destructor calls this again after an early close, and sqlite3_close
        // does nothing with a null pointer.
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool ran_ = false;
};

// A way to put something other than a database at a path, and the error number that opening it
// must give.
struct BadFile {
    const char* what;
    std::function<void(const QString&)> make;
    int number;
};

TEST(OpenDatabase, FailsOnAnythingButADatabaseAndLeavesItUntouched) {
    const BadFile cases[] = {
        {"missing", [](const QString&) {}, ErrorNumber::DatabaseFileNotFound},
        {"empty", [](const QString& p) { TestFiles::write(p, {}); }, ErrorNumber::NotADatabase},
        {"random bytes",
         [](const QString& p) {
             // The bytes follow a fixed formula, starting 13, 252, so a failure can be repeated.
             // As 7919 is odd, the sequence runs through all 256 byte values.
             QByteArray bytes;
             for (int i = 0; i < 8192; ++i)
                 bytes.append(char((i * 7919 + 13) & 0xff));
             TestFiles::write(p, bytes);
         },
         ErrorNumber::NotADatabase},
        {"text", [](const QString& p) { TestFiles::write(p, "Not a database at all\r\n"); },
         ErrorNumber::NotADatabase},
        {"directory", [](const QString& p) { QDir().mkdir(p); }, ErrorNumber::InvalidPath},
    };
    for (const BadFile& c : cases) {
        // A directory for each case keeps the entry count below free of leftovers from the case
        // before.
        WorkingTempDir dir;
        const QString path = dir.file("Zanfirel.mdb");
        c.make(path);
        const QByteArray before = TestFiles::read(path);
        EXPECT_EQ(errorNumber([&] { DBEngine::OpenDatabase(path); }), c.number) << c.what;
        EXPECT_EQ(TestFiles::read(path), before) << c.what;
        // Only the missing file leaves the directory empty. For the others the one entry is what
        // make created, so neither a journal nor a new database may appear.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
                  c.number == ErrorNumber::DatabaseFileNotFound ? 0 : 1)
            << c.what << ": nothing is created beside it";
    }
}

TEST(OpenDatabase, FailsOnAFileAnotherConnectionHoldsLocked) {
    WorkingTempDir dir;
    const QString path = dir.file("Zanfirel.mdb");
    TestDatabase::createDelivered(path);
    // The exclusive transaction is left open with an uncommitted change, so the lock stays for as
    // long as holder is open.
    OtherConnection holder(path, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                 "UPDATE \"Update\" SET \"Update\" = '2000/01/01'");
    ASSERT_TRUE(holder.ran());
    EXPECT_EQ(errorNumber([&] { DBEngine::OpenDatabase(path); }), ErrorNumber::CannotOpenFile);
    // This ends the lock, and the next open shows that the refusal came from the lock and not from
    // the file.
    holder.close();
    EXPECT_TRUE(DBEngine::OpenDatabase(path).IsOpen());
}

TEST(OpenDatabase, FindsTheFileWhateverTheCaseOfItsName) {
    WorkingTempDir dir;
    // The file is created in capitals and then asked for in mixed case, so on a case-sensitive
    // file system the engine has to look for a matching name.
    TestDatabase::createDelivered(dir.file("ZANFIREL.MDB"));
    EXPECT_TRUE(DBEngine::OpenDatabase(dir.file("Zanfirel.mdb")).IsOpen());
}

// Starts each test with a newly delivered database, already open. As db is declared last it is
// destroyed first, before the directory that holds its file.
class TableResultSet : public testing::Test {
protected:
    void SetUp() override {
        path = dir.file("Zanfirel.mdb");
        TestDatabase::createDelivered(path);
        db = DBEngine::OpenDatabase(path);
    }
    WorkingTempDir dir;
    QString path;
    Database db;
};

TEST_F(TableResultSet, AddsRowsWithTheValuesSetAndReadsThemBack) {
    Recordset town = db.OpenRecordset("SELECT * From Town");
    EXPECT_TRUE(town.Eof());
    town.AddNew();
    // Column names match in any case, here all lower and on the next line all upper.
    town.SetField("citiescd", qint16(42));
    town.SetField("NEWPOSTCD", "0600000");
    town.SetField("TownName", "大通西");
    // Before Update, Field reads from the row being added, with values already converted to the
    // column's type. A column not yet set reads as null.
    EXPECT_EQ(town.Field("CitiesCD"), QVariant("42")) << "a number in a text column is its digits";
    EXPECT_TRUE(town.Field("TownKanaName").isNull());
    town.Update();
    // typeof shows how SQLite stored the value, which confirms that 42 went in as text and not as
    // an integer.
    Recordset rs = db.OpenRecordset("SELECT CitiesCD, typeof(CitiesCD) AS t, NewPostCD FROM Town");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field("CitiesCD"), QVariant("42"));
    EXPECT_EQ(rs.Field("t"), QVariant("text"));
    EXPECT_EQ(rs.Field("newpostcd"), QVariant("0600000"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST_F(TableResultSet, ReadsNumbersAsNumbersAndNullAsNull) {
    Recordset cities = db.OpenRecordset("SELECT * From Cities");
    cities.AddNew();
    // The opposite conversion: text made of digits becomes an integer in a numeric column.
    cities.SetField("CitiesCD", "7");
    cities.Update();
    Recordset rs = db.OpenRecordset("SELECT * FROM Cities");
    EXPECT_EQ(rs.Field("CitiesCD").typeId(), QMetaType::Int);
    EXPECT_EQ(rs.Field("CitiesCD").toInt(), 7);
    EXPECT_TRUE(rs.Field("CitiesName").isNull());
}

TEST_F(TableResultSet, RefusesWhatDoesNotFitAndSavesNothingOfIt) {
    Recordset cities = db.OpenRecordset("SELECT * From Cities");
    // The numeric cases lie just outside the 16-bit range of -32768 to 32767, and the long name
    // has 256 characters where 255 fit. The others are text that is no number, a code too long for
    // its column and an unknown column.
    const struct {
        const char* column;
        QVariant value;
        int number;
    } cases[] = {
        {"CitiesCD", 32768, ErrorNumber::NumericOverflow},
        {"CitiesCD", -32769, ErrorNumber::NumericOverflow},
        {"CitiesCD", "十二", ErrorNumber::ConversionError},
        {"AdDivCD", "123", ErrorNumber::FieldTooSmall},
        {"CitiesName", QString(256, u'長'), ErrorNumber::FieldTooSmall},
        {"NoSuchColumn", 1, ErrorNumber::ItemNotFound},
    };
    for (const auto& c : cases) {
        // The rows begun here are not saved: each round starts a new one without calling Update.
        cities.AddNew();
        EXPECT_EQ(errorNumber([&] { cities.SetField(c.column, c.value); }), c.number) << c.column;
    }
    // The row begun in the last round is still usable after its refused value. The 1 set here is
    // replaced by 32767 below.
    EXPECT_EQ(errorNumber([&] { cities.SetField("CitiesCD", 1); }), 0);
    // Exactly 255 characters and exactly 32767 are accepted, which fixes both limits from the
    // inside.
    cities.SetField("CitiesName", QString(255, u'長'));
    cities.SetField("CitiesCD", 32767);
    cities.Update();
    // A single row proves that none of the refused rounds left anything behind.
    EXPECT_EQ(TestDatabase::column(path, "SELECT * FROM Cities", "CitiesCD"), QStringList{"32767"});
}

TEST_F(TableResultSet, MisuseIsAnErrorNotACrash) {
    Recordset rs = db.OpenRecordset("SELECT * From Town");
    // Update and SetField both need a preceding AddNew.
    EXPECT_EQ(errorNumber([&] { rs.Update(); }), ErrorNumber::UpdateWithoutAddNew);
    EXPECT_EQ(errorNumber([&] { rs.SetField("TownName", "x"); }), ErrorNumber::UpdateWithoutAddNew);
    // Town is empty, so there is no record to read or to move on from.
    EXPECT_EQ(errorNumber([&] { rs.Field("TownName"); }), ErrorNumber::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), ErrorNumber::NoCurrentRecord);
    // A join has no single table that a new row could go to, so its result set is read-only.
    Recordset join = db.OpenRecordset("SELECT Areas.Group FROM Areas INNER JOIN AdDiv ON "
                                      "Areas.AdDivCD = AdDiv.AdDivCD");
    EXPECT_EQ(errorNumber([&] { join.AddNew(); }), ErrorNumber::ReadOnly);
    // A missing table is reported the same way whether the statement reads or deletes, and
    // differently from a statement that cannot be parsed.
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELECT * FROM Nowhere"); }),
              ErrorNumber::TableNotFound);
    EXPECT_EQ(errorNumber([&] { db.Execute("Delete Nowhere.* FROM Nowhere"); }),
              ErrorNumber::TableNotFound);
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELEKT"); }), ErrorNumber::SyntaxError);
}

TEST_F(TableResultSet, ClosingTheDatabaseReleasesItsResultSets) {
    // The result set is left on a row, so the close happens while it is still in use.
    Recordset areas = db.OpenRecordset("SELECT * From Areas");
    ASSERT_FALSE(areas.Eof());
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(areas.IsOpen());
    // Using a result set or the database after the close must give an error, not old data.
    EXPECT_EQ(errorNumber([&] { areas.Field("Group"); }), ErrorNumber::ObjectClosed);
    EXPECT_EQ(errorNumber([&] { db.Execute("Delete Town.* FROM Town"); }),
              ErrorNumber::ObjectClosed);
    // The file is free again: it can be renamed and reopened.
    ASSERT_TRUE(QFile::rename(path, dir.file("moved.mdb")));
    EXPECT_TRUE(DBEngine::OpenDatabase(dir.file("moved.mdb")).IsOpen());
}

TEST_F(TableResultSet, FileStaysReadableByTheSqliteShell) {
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    // The shell is an optional tool, so its absence skips the test instead of failing it.
    if (shell.isEmpty())
        GTEST_SKIP() << "no sqlite3 shell";
    Recordset cities = db.OpenRecordset("SELECT * From Cities");
    cities.AddNew();
    cities.SetField("CiTiesKanaName", "ｷｮｳﾄｼ");
    cities.Update();
    // Closing first lets the shell open a file that this process no longer holds.
    db.Close();
    QProcess p;
    // The plain shell does not know the program's ja collation, so the ordering by a text column
    // would fail if the schema relied on it.
    p.start(shell, {path, "select count(*) from Town; select count(*) from Areas; "
                          "select CiTiesKanaName from Cities order by CiTiesKanaName;"});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // No towns, the 47 delivered areas and the one city added above.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "0\n47\nｷｮｳﾄｼ\n");
}

TEST(CompactDatabase, WritesACopyToANewFileOnly) {
    WorkingTempDir dir;
    const QString source = dir.file("Zanfirel.mdb");
    TestDatabase::createDelivered(source, "2001/02/03");
    DBEngine::CompactDatabase(source, dir.file("Zanfirel.New"), "", 4);
    EXPECT_EQ(TestDatabase::column(dir.file("Zanfirel.New"), "SELECT Update.Update FROM [Update];",
                                   "Update"),
              QStringList{"2001/02/03"});
    EXPECT_EQ(
        TestDatabase::column(dir.file("Zanfirel.New"), "SELECT * FROM Areas", "AdDivCD").size(),
        47);

    // The second name differs from the destination only in case, and it too must count as already
    // taken.
    for (const char* existing : {"Zanfirel.New", "zanfirel.NEW"}) {
        WorkingTempDir other;
        TestDatabase::createDelivered(other.file("Zanfirel.mdb"));
        TestFiles::write(other.file(existing), "keep me");
        EXPECT_EQ(errorNumber([&] {
                      DBEngine::CompactDatabase(other.file("Zanfirel.mdb"),
                                                other.file("Zanfirel.New"), "", 4);
                  }),
                  ErrorNumber::DatabaseExists)
            << existing;
        // The refusal has to come before anything is written over the existing file.
        EXPECT_EQ(TestFiles::read(other.file(existing)), "keep me");
    }
}

// A file with free pages is rebuilt without them; one without is copied as it
// is. Either way the copy holds every row and is whole.
TEST(CompactDatabase, LeavesNoFreePagesAndEveryRow) {
    // The flag smaller tells both whether the source has free pages and whether the copy must have
    // fewer pages than the source.
    struct Case {
        const char* name;
        const char* setUp;
        bool smaller;
    };
    // The first case inserts 3000 towns and deletes those after the tenth, which frees pages. The
    // second inserts just 10, so both end with the same ten rows.
    const Case cases[] = {
        {"with free pages",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
         "INSERT INTO Town (TownName) SELECT printf('町%04d', i) FROM n;"
         "DELETE FROM Town WHERE rowid > 10",
         true},
        {"without free pages",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
         "INSERT INTO Town (TownName) SELECT printf('町%04d', i) FROM n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingTempDir dir;
        const QString source = dir.file("Zanfirel.mdb");
        const QString copy = dir.file("Zanfirel.New");
        TestDatabase::createDelivered(source, "2001/02/03");
        TestDatabase::rawExecute(source, QString::fromUtf8(c.setUp));
        const auto pragma = [](const QString& path, const char* name) {
            return TestDatabase::rawCount(path, QByteArray("PRAGMA ").append(name).constData());
        };
        // Confirms that the set-up really produced free pages, or none, before the copy is judged.
        EXPECT_EQ(pragma(source, "freelist_count") > 0, c.smaller);

        DBEngine::CompactDatabase(source, copy);
        EXPECT_EQ(pragma(copy, "freelist_count"), 0);
        // With free pages the copy must be smaller; without them it must not be.
        EXPECT_EQ(pragma(copy, "page_count") < pragma(source, "page_count"), c.smaller);
        // SQLite's integrity check returns one row reading ok for a sound file and descriptions of
        // the problems otherwise, so a count of 1 means that the copy is whole.
        EXPECT_EQ(TestDatabase::rawCount(copy, "SELECT count(*) FROM pragma_integrity_check "
                                               "WHERE integrity_check = 'ok'"),
                  1);
        // Ordering by rowid makes the two lists comparable row by row.
        const QString rows = "SELECT TownName FROM Town ORDER BY rowid";
        EXPECT_EQ(TestDatabase::column(copy, rows, "TownName"),
                  TestDatabase::column(source, rows, "TownName"));
        EXPECT_EQ(TestDatabase::column(copy, "SELECT TownName FROM Town", "TownName").size(), 10);
        EXPECT_EQ(TestDatabase::column(copy, "SELECT Update.Update FROM [Update];", "Update"),
                  QStringList{"2001/02/03"});
    }
}

// Rows another connection wrote to the write-ahead log of a file are in the
// copy, though the file itself does not hold them yet.
TEST(CompactDatabase, TakesTheRowsOfAWriteAheadLog) {
    WorkingTempDir dir;
    const QString source = dir.file("Zanfirel.mdb");
    TestDatabase::createDelivered(source);
    // Automatic checkpoints are off, so the rows stay in the log. The writer must also outlive the
    // copying, because SQLite moves the log into the file when the last connection closes.
    const OtherConnection writer(source, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                         "INSERT INTO Town (TownName) VALUES ('町1'), ('町2')");
    ASSERT_TRUE(writer.ran());
    // Makes sure the log exists; otherwise the test would pass without trying the case it is meant
    // for.
    ASSERT_TRUE(QFile::exists(source + "-wal"));

    DBEngine::CompactDatabase(source, dir.file("Zanfirel.New"));
    // The expected list stands in parentheses because the preprocessor would otherwise split the
    // macro's arguments at its comma.
    EXPECT_EQ(
        TestDatabase::column(dir.file("Zanfirel.New"), "SELECT TownName FROM Town", "TownName"),
        (QStringList{"町1", "町2"}));
}

TEST(CompactDatabase, FailsOnAMissingSourceWithoutLeavingADestination) {
    WorkingTempDir dir;
    EXPECT_EQ(errorNumber([&] {
                  DBEngine::CompactDatabase(dir.file("Zanfirel.mdb"), dir.file("Zanfirel.New"));
              }),
              ErrorNumber::DatabaseFileNotFound);
    // The failure must not leave an empty or partial destination, which would make a later attempt
    // fail with DatabaseExists.
    EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.New")));
}

} // namespace
