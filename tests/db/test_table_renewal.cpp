// A refilled table is made anew, its old rows set aside until they are
// dropped, unless it is empty and exactly as the program makes it: then there
// is nothing to set aside, and it is kept.

#include "db/DBEngine.h"
#include "db/Transaction.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct RenewalCase {
    const char* name;
    // Run on the new file before the renewal, through SQLite itself.
    const char* setUp;
    bool kept;
};

class TableRenewal : public testing::TestWithParam<RenewalCase> {
protected:
    QStringList rootPage(Database& db) {
        return TestDatabase::column(
            db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Town'"),
            QStringLiteral("rootpage"));
    }
    QStringList objects(Database& db) {
        return TestDatabase::column(
            db,
            QStringLiteral("SELECT name FROM sqlite_master WHERE tbl_name LIKE 'Town%' "
                           "ORDER BY name"),
            QStringLiteral("name"));
    }

    WorkingTempDir dir;
};

TEST_P(TableRenewal, KeepsOnlyAnEmptyTableAsTheProgramMakesIt) {
    const QString path = dir.file(QStringLiteral("Zanfirel.mdb"));
    TestDatabase::createDelivered(path);
    if (*GetParam().setUp)
        TestDatabase::rawExecute(path, QString::fromUtf8(GetParam().setUp));
    Database db = DBEngine::OpenDatabase(path);
    const QStringList before = rootPage(db);
    {
        Transaction transaction(db);
        db.RenewTable(QStringLiteral("Town"));
        EXPECT_EQ(rootPage(db) == before, GetParam().kept);
        if (GetParam().kept)
            EXPECT_EQ(objects(db), (QStringList{"Town", "TownByCities"}));
        else
            EXPECT_TRUE(objects(db).contains(QStringLiteral("Town_Replaced")))
                << objects(db).join(u' ').toStdString();
        EXPECT_EQ(TestDatabase::column(db, QStringLiteral("SELECT count(*) AS n FROM Town"),
                                       QStringLiteral("n")),
                  QStringList{QStringLiteral("0")});
        db.DropReplaced(QStringLiteral("Town"));
        transaction.commit();
    }
    // Whatever came before, the table is now the program's, with its index alone.
    EXPECT_EQ(objects(db), (QStringList{"Town", "TownByCities"}));
    EXPECT_EQ(TestDatabase::column(db,
                                   QStringLiteral("SELECT type FROM pragma_table_info('Town') "
                                                  "WHERE name = 'TownName'"),
                                   QStringLiteral("type")),
              QStringList{QStringLiteral("TEXT(1000)")});
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableRenewal,
    testing::Values(
        RenewalCase{"empty as made", "", true},
        RenewalCase{"with a row", "INSERT INTO Town (TownName) VALUES ('町')", false},
        RenewalCase{"empty but narrower",
                    "DROP TABLE Town; CREATE TABLE Town (OldPostCD TEXT(5), NewPostCD TEXT(7), "
                    "AdDivCD TEXT(2), CitiesCD TEXT(6), TownKanaName TEXT(255), "
                    "TownName TEXT(255)); CREATE INDEX TownByCities ON Town (CitiesCD)",
                    false},
        RenewalCase{"empty with an index of its own", "CREATE INDEX TownByName ON Town (TownName)",
                    false},
        RenewalCase{"empty with the index defined otherwise",
                    "DROP INDEX TownByCities; CREATE INDEX TownByCities ON Town (TownName)",
                    false}),
    ByCaseName());

} // namespace
