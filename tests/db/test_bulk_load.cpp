// Adding many rows in a transaction: rows are written in batches and indexes
// built at the commit, yet every reader sees what the program has added, and a
// rollback or a failure leaves the file as it was.

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "support/Failure.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a freshly created database in its own directory and works on it through db. Reads
// that take path instead of db use a separate connection, so they see committed data and not what
// db still holds back.
class BulkLoad : public testing::Test {
protected:
    BulkLoad() {
        path = dir.file("Zanfirel.mdb");
        TestDatabase::createDelivered(path);
        db = DBEngine::OpenDatabase(path);
    }

    // Town rows named 町1, 町2, ... whose CitiesCD is the row's number.
    void addTowns(int from, int to) {
        // No transaction is begun here, so the caller decides whether the rows wait for a commit.
        // The result set belongs to this call, and a second call in the same transaction continues
        // through a new one.
        Recordset town = db.OpenRecordset("SELECT * From Town");
        for (int i = from; i <= to; ++i) {
            town.AddNew();
            // The number is stored as its digits, because Town keeps CitiesCD as text. That is why
            // the tests compare it with quoted values such as '137'.
            town.SetField("CitiesCD", i);
            town.SetField("TownName", QStringLiteral("町%1").arg(i));
            town.Update();
        }
    }

    // What this connection reads.
    QStringList names(const char* statement = "SELECT TownName FROM Town") {
        // Reading through db includes rows of a transaction that is not committed yet.
        return TestDatabase::column(db, statement, "TownName");
    }

    // What another connection reads from the file.
    QStringList namesInFile() {
        return TestDatabase::column(path, "SELECT TownName FROM Town", "TownName");
    }

    // The defining SQL is listed beside the name, so an index rebuilt under the same name but on
    // other columns would not compare equal.
    QStringList indexes() {
        return TestDatabase::column(
            path,
            "SELECT name || ': ' || sql AS d FROM sqlite_master WHERE type = 'index' "
            "ORDER BY name",
            "d");
    }

    // Both ends are included: expected(1, 3) gives 町1, 町2, 町3.
    static QStringList expected(int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QStringLiteral("町%1").arg(i);
        return out;
    }

    // Members are destroyed in reverse order, so db goes before the directory that holds its file.
    WorkingTempDir dir;
    QString path;
    Database db;
};

TEST_F(BulkLoad, RowsOfATransactionAreSeenByEveryStatementInOrder) {
    // More rows than one batch holds, and a remainder.
    db.BeginTrans();
    addTowns(1, 200);
    EXPECT_EQ(names(), expected(1, 200)) << "a query in the transaction sees every row";
    EXPECT_EQ(names("SELECT TownName FROM Town WHERE CitiesCD = '137'"), QStringList{"町137"});
    // Row 200 is the last one added, so the update finds it only if rows still waiting in a batch
    // are written before the statement runs.
    db.Execute("UPDATE Town SET Town.TownKanaName = 'ﾁｮｳ' WHERE Town.CitiesCD = '200'");
    // Adding goes on after other statements have run. The final list of 203 names shows that
    // nothing was lost, doubled or reordered in between.
    addTowns(201, 203);
    db.CommitTrans();
    EXPECT_EQ(namesInFile(), expected(1, 203));
    EXPECT_EQ(TestDatabase::column(path, "SELECT TownKanaName FROM Town WHERE CitiesCD = '200'",
                                   "TownKanaName"),
              QStringList{"ﾁｮｳ"});
}

// Without BeginTrans there is no later commit to write the row, so Update has to do it before
// returning. The check uses another connection while db is still open.
TEST_F(BulkLoad, OutsideATransactionARowIsInTheFileOnReturn) {
    addTowns(1, 1);
    EXPECT_EQ(namesInFile(), expected(1, 1));
}

TEST_F(BulkLoad, TextNullAndNumbersKeepTheirKind) {
    db.BeginTrans();
    Recordset cities = db.OpenRecordset("SELECT * From Cities");
    cities.AddNew();
    cities.SetField("CitiesCD", 7);
    // A null QString still counts as text and is stored as '', whereas the empty QVariant on the
    // next column becomes NULL.
    cities.SetField("CitiesName", QString());
    cities.SetField("CiTiesKanaName", QVariant());
    cities.Update();
    db.CommitTrans();
    // AdDivCD was never set and reads as null. typeof returns the word 'null' instead of NULL, so
    // the concatenation survives, and quote distinguishes '' from NULL.
    EXPECT_EQ(TestDatabase::column(path,
                                   "SELECT typeof(AdDivCD) || ' ' || typeof(CitiesCD) || ' ' || "
                                   "typeof(CiTiesKanaName) || ' ' || quote(CitiesName) AS k "
                                   "FROM Cities",
                                   "k"),
              QStringList{"null integer null ''"})
        << "an empty text is stored as text, not as null";
}

TEST_F(BulkLoad, ARollbackOrClosingDropsEveryRowOfTheTransaction) {
    addTowns(1, 2);
    db.BeginTrans();
    addTowns(3, 100);
    db.Rollback();
    // The rollback must drop rows 3 to 100 whether they were already written or still waiting in a
    // batch.
    EXPECT_EQ(names(), expected(1, 2));
    db.BeginTrans();
    addTowns(3, 5);
    // Closing with the transaction open must not act as a commit, so rows 3 to 5 are gone as well.
    db.Close();
    EXPECT_EQ(namesInFile(), expected(1, 2));
}

TEST_F(BulkLoad, ARowTheEngineRefusesFailsTheCommitAndTheRollbackRestoresAll) {
    const QStringList areas =
        TestDatabase::column(path, "SELECT AdDivName FROM Areas", "AdDivName");
    db.BeginTrans();
    db.Execute("Delete Areas.* FROM Areas");
    Recordset rs = db.OpenRecordset("SELECT * From Areas");
    rs.AddNew();
    rs.SetField("AdDivName", "京都府");
    rs.Update(); // no group: the engine refuses the row once it is written
    // The bad row passes Update and is refused at the commit, when it is written.
    const Failure failure = failureOf([&] { db.CommitTrans(); });
    EXPECT_EQ(failure.number, ErrorNumber::ConversionError) << failure.description.toStdString();
    // The failed commit does not end the matter: this rollback has to bring back the areas deleted
    // earlier in the transaction.
    db.Rollback();
    EXPECT_EQ(TestDatabase::column(path, "SELECT AdDivName FROM Areas", "AdDivName"), areas);
}

TEST_F(BulkLoad, DeferredIndexesAreBuiltAtTheCommitAndBackAfterARollback) {
    const QStringList before = indexes();
    ASSERT_EQ(before.size(), 2);
    db.DeferIndexes("Town");
    EXPECT_EQ(indexes(), before) << "outside a transaction nothing is deferred";

    db.BeginTrans();
    db.DeferIndexes("Town");
    // This must be asked through db, since the dropped index is not committed and indexes() reads
    // through another connection.
    Recordset rs = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'index'");
    EXPECT_EQ(rs.Field("name").toString(), "CitiesByAdDiv") << "only the table's index is gone";
    rs.Close();
    db.Rollback();
    EXPECT_EQ(indexes(), before);

    db.BeginTrans();
    db.DeferIndexes("Town");
    addTowns(1, 100);
    db.CommitTrans();
    EXPECT_EQ(indexes(), before);
    // INDEXED BY makes SQLite reject the statement if that index cannot be used, so a count of 1
    // shows that the rebuilt index is there and contains the row for 42.
    EXPECT_EQ(TestDatabase::column(path,
                                   "SELECT count(*) AS n FROM Town INDEXED BY TownByCities "
                                   "WHERE CitiesCD = '42'",
                                   "n"),
              QStringList{"1"});
}

} // namespace
