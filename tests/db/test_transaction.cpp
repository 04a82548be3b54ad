// The transaction of a scope on real database files: what a commit keeps, and
// how every other way out of the scope leaves the file as it was.

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/Transaction.h"
#include "support/CaseName.h"
#include "support/Failure.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives transactions on a real database file made anew for each test, then compares what the file
// holds with two fixed strings. The constructor has the file created before it opens db on it.
// change() edits through db, while inFile() reads by path and not through db, so it shows what has
// reached the file and not what is still pending. Each test wraps change() in a Transaction and
// checks the file before, during or after the scope. The parameterised suite repeats this for
// several ways of leaving the scope without a successful commit.
class TransactionTest : public testing::Test {
protected:
    TransactionTest() {
        path = dir.file("Zanfirel.mdb");
        TestDatabase::createDelivered(path, "2020/01/01");
        db = DBEngine::OpenDatabase(path);
    }

    // A town row added through a result set, and the date changed by a statement.
    void change() {
        // Index names are part of both before and after, so an index still missing once the
        // transaction has ended fails the comparison.
        db.DeferIndexes("Town");
        Recordset town = db.OpenRecordset("SELECT * From Town");
        town.AddNew();
        town.SetField("TownName", "新町");
        town.Update();
        db.Execute("UPDATE [Update] SET [Update].[Update] = '2026/05/26';");
    }

    // What another connection reads from the file.
    QString inFile() {
        // Three parts joined by bars: town names, date, index names. With no towns the first part
        // is empty, which is why before starts with a bar. The sorted index query keeps the string
        // stable.
        return TestDatabase::column(path, "SELECT TownName FROM Town", "TownName").join(",") + "|" +
               TestDatabase::column(path, "SELECT Update.Update FROM [Update];", "Update")
                   .join(",") +
               "|" +
               TestDatabase::column(path,
                                    "SELECT name FROM sqlite_master WHERE type = 'index' "
                                    "ORDER BY name",
                                    "name")
                   .join(",");
    }

    // Declared ahead of db, so db is destroyed while the directory object still exists.
    WorkingTempDir dir;
    QString path;
    Database db;
    const QString before = "|2020/01/01|CitiesByAdDiv,TownByCities";
    const QString after = "新町|2026/05/26|CitiesByAdDiv,TownByCities";
};

TEST_F(TransactionTest, ACommitKeepsEverythingAndTheEndOfTheScopeChangesNothing) {
    {
        Transaction transaction(db);
        change();
        EXPECT_EQ(inFile(), before) << "nothing is in the file before the commit";
        transaction.commit();
        EXPECT_EQ(inFile(), after);
    }
    EXPECT_EQ(inFile(), after);
    EXPECT_EQ(errorNumber([&] { Transaction(db).commit(); }), 0) << "the next one begins";
}

// The ways out of a scope other than a successful commit.
struct Leaving {
    const char* name;
    // Runs after change(), inside the scope of the transaction; it may throw.
    std::function<void(Database&)> before;
    // When true, commit() is called once the function above has returned, and that commit is
    // expected to fail.
    bool commits;
    // The number errorNumber() must give for the whole scope; 0 means that no error came out.
    int error;
};

void PrintTo(const Leaving& c, std::ostream* os) {
    *os << c.name;
}

const Leaving leavings[] = {
    {"ByAnError", [](Database&) { throw AppError(ErrorNumber::Overflow, "試験"); }, false,
     ErrorNumber::Overflow},
    {"ByAReturn", [](Database&) {}, false, 0},
    {"AfterTheDatabaseWasClosed", [](Database& db) { db.Close(); }, false, 0},
    {"ByAFailedCommit",
     [](Database& db) {
         Recordset areas = db.OpenRecordset("SELECT * From Areas");
         areas.AddNew();
         areas.SetField("AdDivName", "京都府");
         areas.Update(); // no group: the engine refuses the row once it is written
     },
     true, ErrorNumber::ConversionError},
};

class TransactionLeft : public TransactionTest, public testing::WithParamInterface<Leaving> {};

TEST_P(TransactionLeft, WithoutACommitLeavesTheFileAsItWas) {
    // Read beforehand because the failed commit adds a row to Areas, a table inFile() does not
    // look at.
    const QStringList areas = TestDatabase::column(path, "SELECT * FROM Areas", "AdDivCD");
    // The transaction lives inside the lambda, so its destructor has run, by unwinding if need be,
    // before the file is checked.
    EXPECT_EQ(errorNumber([&] {
                  Transaction transaction(db);
                  change();
                  GetParam().before(db);
                  if (GetParam().commits)
                      transaction.commit();
              }),
              GetParam().error);
    EXPECT_EQ(inFile(), before);
    EXPECT_EQ(TestDatabase::column(path, "SELECT * FROM Areas", "AdDivCD"), areas);
    // The case that closes the database stops here, since a Transaction on a closed one gives
    // ObjectClosed.
    if (db.IsOpen()) {
        EXPECT_EQ(errorNumber([&] { Transaction(db).commit(); }), 0) << "the next one begins";
        EXPECT_EQ(inFile(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Transaction, TransactionLeft, testing::ValuesIn(leavings), ByCaseName());

TEST_F(TransactionTest, ASecondTransactionOnTheSameDatabaseIsRefusedAndTheFirstGoesOn) {
    Transaction outer(db);
    change();
    // An object whose constructor throws is never destroyed, so no destructor of inner can touch
    // the work of outer.
    EXPECT_NE(errorNumber([&] { Transaction inner(db); }), 0);
    EXPECT_EQ(inFile(), before) << "the refused one rolled nothing back, nor committed";
    outer.commit();
    EXPECT_EQ(inFile(), after);
}

TEST_F(TransactionTest, ASecondCommitIsAnErrorAndKeepsWhatTheFirstDid) {
    Transaction transaction(db);
    change();
    transaction.commit();
    EXPECT_EQ(errorNumber([&] { transaction.commit(); }), ErrorNumber::ObjectClosed);
    EXPECT_EQ(inFile(), after);
}

TEST_F(TransactionTest, OnAClosedDatabaseNothingBegins) {
    db.Close();
    EXPECT_EQ(errorNumber([&] { Transaction transaction(db); }), ErrorNumber::ObjectClosed);
    EXPECT_EQ(inFile(), before);
}

} // namespace
