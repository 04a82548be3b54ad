// A refilled table is made anew, its old rows set aside until they are
// dropped, unless it is exactly as the program makes it and either empty,
// when it is kept as it is, or one that is emptied in place (the offices).

#include "db/DBEngine.h"
#include "db/Transaction.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Checks when renewing a table keeps it, empties it where it stands, or replaces it with a new
// one. Each case prepares a database file, alters it with raw SQL, then calls RenewTable and
// DropReplaced in one transaction. The outcome is read from SQLite's own catalogue: an unchanged
// root page means the same table is still there, and a name ending in _Replaced means the old one
// was set aside. Whatever the outcome, the table must be empty after RenewTable and must have the
// program's own definition at the end.
enum class Outcome { Kept, EmptiedInPlace, MadeAnew };

// One starting state and what renewal must make of it. The name becomes part of the test's name
// through ByCaseName.
struct RenewalCase {
    const char* name;
    const char* table;
    // Run on the new file before the renewal, through SQLite itself; the
    // program's office table is made first for a case on the offices.
    const char* setUp;
    Outcome outcome;
};

class TableRenewal : public testing::TestWithParam<RenewalCase> {
protected:
    QString table() const { return QString::fromUtf8(GetParam().table); }
    // Listed in name order, because objects() sorts by name and the two lists are compared as they
    // are.
    QStringList programObjects() const {
        return table() == u"Town" ? QStringList{"Town", "TownByCities"} : QStringList{"Office"};
    }
    // The root page serves as the table's identity. A replaced table that is set aside still
    // occupies its page, so the new one has to start on another.
    QStringList rootPage(Database& db) {
        return TestDatabase::column(
            db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table()),
            QStringLiteral("rootpage"));
    }
    // After arg() the pattern reads 'Town%' or 'Office%', so it finds the table, a set-aside
    // Town_Replaced and the indexes belonging to either.
    QStringList objects(Database& db) {
        return TestDatabase::column(
            db,
            QStringLiteral("SELECT name FROM sqlite_master WHERE tbl_name LIKE '%1%' "
                           "ORDER BY name")
                .arg(table()),
            QStringLiteral("name"));
    }
    // The whole cycle in one transaction. On a file that has no such table yet it creates one,
    // which is how the office cases get theirs.
    void renew(Database& db) {
        Transaction transaction(db);
        db.RenewTable(table());
        db.DropReplaced(table());
        transaction.commit();
    }

    WorkingTempDir dir;
};

TEST_P(TableRenewal, KeepsOrEmptiesOnlyATableAsTheProgramMakesIt) {
    const QString path = dir.file(QStringLiteral("Zanfirel.mdb"));
    TestDatabase::createDelivered(path);
    // The delivered file comes without the office table, so it is made by the code under test
    // before the case alters it.
    if (table() == u"Office") {
        Database db = DBEngine::OpenDatabase(path);
        renew(db);
    }
    // An empty setUp string means the file is used as it was created.
    if (*GetParam().setUp)
        TestDatabase::rawExecute(path, QString::fromUtf8(GetParam().setUp));
    // Opened after the raw SQL has run, so this connection starts from the altered schema.
    Database db = DBEngine::OpenDatabase(path);
    // Taken before the renewal, since afterwards there is nothing left to compare with.
    const QStringList before = rootPage(db);
    const Outcome outcome = GetParam().outcome;
    {
        Transaction transaction(db);
        db.RenewTable(table());
        // The page is compared while the old table still exists. Kept and EmptiedInPlace both
        // leave it unchanged, and the row count below covers the emptying.
        EXPECT_EQ(rootPage(db) == before, outcome != Outcome::MadeAnew);
        if (outcome == Outcome::MadeAnew)
            EXPECT_TRUE(objects(db).contains(table() + QStringLiteral("_Replaced")))
                << objects(db).join(u' ').toStdString();
        else
            EXPECT_EQ(objects(db), programObjects());
        // Zero rows are required in all three outcomes, even while the old rows still wait in the
        // set-aside table.
        EXPECT_EQ(TestDatabase::column(db,
                                       QStringLiteral("SELECT count(*) AS n FROM %1").arg(table()),
                                       QStringLiteral("n")),
                  QStringList{QStringLiteral("0")});
        // Called for every outcome, so it must also cope with there being nothing set aside.
        db.DropReplaced(table());
        transaction.commit();
    }
    // Whatever came before, the table is now the program's, with its index alone.
    EXPECT_EQ(objects(db), programObjects());
    // The declared type shows which definition won. The narrower cases declare TownName as
    // TEXT(255) in Town and TEXT(100) in Office, so leaving either in place would give the wrong
    // width.
    EXPECT_EQ(TestDatabase::column(db,
                                   QStringLiteral("SELECT type FROM pragma_table_info('%1') "
                                                  "WHERE name = 'TownName'")
                                       .arg(table()),
                                   QStringLiteral("type")),
              QStringList{table() == u"Town" ? QStringLiteral("TEXT(1000)")
                                             : QStringLiteral("TEXT(255)")});
}

// The cases differ from the program's table in one respect at a time: a row, a column width, an
// extra index, or an index of the right name on another column. One row alone is enough to have
// Town made anew, while Office with a row is emptied in place as long as its definition matches.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableRenewal,
    testing::Values(
        RenewalCase{"empty as made", "Town", "", Outcome::Kept},
        RenewalCase{"with a row", "Town", "INSERT INTO Town (TownName) VALUES ('町')",
                    Outcome::MadeAnew},
        RenewalCase{"empty but narrower", "Town",
                    "DROP TABLE Town; CREATE TABLE Town (OldPostCD TEXT(5), NewPostCD TEXT(7), "
                    "AdDivCD TEXT(2), CitiesCD TEXT(6), TownKanaName TEXT(255), "
                    "TownName TEXT(255)); CREATE INDEX TownByCities ON Town (CitiesCD)",
                    Outcome::MadeAnew},
        RenewalCase{"empty with an index of its own", "Town",
                    "CREATE INDEX TownByName ON Town (TownName)", Outcome::MadeAnew},
        RenewalCase{"empty with the index defined otherwise", "Town",
                    "DROP INDEX TownByCities; CREATE INDEX TownByCities ON Town (TownName)",
                    Outcome::MadeAnew},
        RenewalCase{"offices as made", "Office",
                    "INSERT INTO Office (OfficeName, NewPostCD) VALUES ('本社', '0608621')",
                    Outcome::EmptiedInPlace},
        RenewalCase{"offices with an index on their code", "Office",
                    "INSERT INTO Office (OfficeName) VALUES ('本社');"
                    "CREATE INDEX OfficeByPostCD ON Office (NewPostCD)",
                    Outcome::MadeAnew},
        RenewalCase{"offices with an index of their own", "Office",
                    "INSERT INTO Office (OfficeName) VALUES ('本社');"
                    "CREATE INDEX OfficeByName ON Office (OfficeName)",
                    Outcome::MadeAnew},
        RenewalCase{"offices narrower", "Office",
                    "DROP TABLE Office; CREATE TABLE Office (GovCD TEXT(5), AdDivCD TEXT(2), "
                    "OfficeKanaName TEXT(100), OfficeName TEXT(100), AdDivName TEXT(100), "
                    "CitiesName TEXT(100), TownName TEXT(100), AddressRest TEXT(100), "
                    "NewPostCD TEXT(7), OldPostCD TEXT(5), PostOfficeName TEXT(100), "
                    "OfficeKind TEXT(1), MultipleFlag TEXT(1), CorrectionFlag TEXT(1));"
                    "INSERT INTO Office (OfficeName) VALUES ('本社')",
                    Outcome::MadeAnew}),
    ByCaseName());

} // namespace
