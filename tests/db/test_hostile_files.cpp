// Database files made to deceive, built with SQLite itself: each is refused
// with a clear description or used without running anything of its own, and
// nothing outside the working directory is created or changed.

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "import/DateStamp.h"
#include "import/PostalImport.h"
#include "support/CaseName.h"
#include "support/Cp932Text.h"
#include "support/Failure.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString csvRecord = kenAllRecord("26101", "603  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ﾁｮｳ",
                                       "京都府", "京都市北区", "町");

// A working directory with the delivered file, a CSV file to import, and a
// directory beside it where nothing may appear.
class HostileFile : public testing::Test {
protected:
    void SetUp() override {
        path = dir.file("Zanfirel.mdb");
        TestDatabase::createDelivered(path);
        csv = dir.file("KEN_ALL.CSV");
        TestFiles::write(csv, Cp932Text::encode(csvRecord));
        ASSERT_TRUE(outside.isValid());
    }
    // Statements for the raw engine; %1 is the directory outside.
    void make(const QString& statements) {
        TestDatabase::rawExecute(path, statements.arg(outside.path()));
    }
    QStringList outsideFiles() const {
        return QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    QStringList workingFiles() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files);
        names.sort();
        return names;
    }
    // Nothing changed: Areas holds its rows, no file appeared beside the two
    // of the working directory, and nothing appeared outside it.
    void expectNothingChanged(int areas = 47) const {
        EXPECT_EQ(TestDatabase::rawCount(path, "SELECT count(*) FROM Areas"), areas);
        EXPECT_EQ(workingFiles(), (QStringList{"KEN_ALL.CSV", "Zanfirel.mdb"}));
        EXPECT_TRUE(outsideFiles().isEmpty()) << outsideFiles().join(", ").toStdString();
    }

    WorkingTempDir dir;
    QTemporaryDir outside;
    QString path;
    QString csv;
};

struct RefusedCase {
    const char* name;
    const char* statements;
    int number;
    const char* named; // a word the description holds
};

class RefusedFile : public HostileFile, public testing::WithParamInterface<RefusedCase> {};

// Each is refused at open and by the import; the Areas rows the file's own
// statements would have removed are all still there, and no file appears.
TEST_P(RefusedFile, IsRefusedSayingWhyAndRunsNothingOfItsOwn) {
    make(QString::fromUtf8(GetParam().statements));
    const int areas = TestDatabase::rawCount(path, "SELECT count(*) FROM Areas");
    const QByteArray before = TestFiles::read(path);

    const Failure open = failureOf([&] { DBEngine::OpenDatabase(path); });
    EXPECT_EQ(open.number, GetParam().number) << open.description.toStdString();
    EXPECT_TRUE(open.description.contains(QString::fromUtf8(GetParam().named)))
        << open.description.toStdString();
    EXPECT_TRUE(open.description.contains(path)) << open.description.toStdString();

    const Failure import = failureOf([&] { importPostalFile(path, csv, "2030/01/01"); });
    EXPECT_EQ(import.number, GetParam().number);
    const Failure compact =
        failureOf([&] { DBEngine::CompactDatabase(path, dir.file("Zanfirel.New")); });
    EXPECT_EQ(compact.number, GetParam().number);

    expectNothingChanged(areas);
    EXPECT_EQ(TestFiles::read(path), before) << "the file is left as it was";
}

const RefusedCase refusedCases[] = {
    {"TriggerThatEmptiesAreas",
     "CREATE TRIGGER Wipe AFTER DELETE ON Town BEGIN DELETE FROM Areas; END",
     ErrorNumber::NotADatabase, "Wipe"},
    {"TriggerOnAnotherTable",
     "CREATE TABLE Other (a); CREATE TRIGGER Quiet AFTER INSERT ON Other BEGIN "
     "DELETE FROM Areas; END",
     ErrorNumber::NotADatabase, "Quiet"},
    {"TriggerTextWithAnAttachAfterIt",
     "CREATE TRIGGER Wipe AFTER INSERT ON Town BEGIN DELETE FROM Areas; END;"
     "PRAGMA writable_schema = ON;"
     "UPDATE sqlite_master SET sql = sql || '; ATTACH ''%1/t.db'' AS t' WHERE name = 'Wipe';",
     ErrorNumber::NotADatabase, "Wipe"},
    {"TriggerWithAnAttachInItsBody",
     "PRAGMA writable_schema = ON;"
     "INSERT INTO sqlite_master VALUES ('trigger', 'Fetch', 'Town', 0, "
     "'CREATE TRIGGER Fetch AFTER INSERT ON Town BEGIN ATTACH ''%1/a.db'' AS a; END');",
     ErrorNumber::NotADatabase, "Fetch"},
    {"EndlessViewInPlaceOfTown",
     "DROP TABLE Town; CREATE VIEW Town AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
     "SELECT i + 1 FROM n) SELECT '' AS OldPostCD, '' AS NewPostCD, '' AS AdDivCD, "
     "i AS CitiesCD, '' AS TownKanaName, '' AS TownName FROM n",
     ErrorNumber::NotADatabase, "ビュー"},
    {"ViewInPlaceOfAreas",
     "ALTER TABLE Areas RENAME TO RealAreas; CREATE VIEW Areas AS SELECT * FROM RealAreas",
     ErrorNumber::NotADatabase, "Areas"},
    {"VirtualTableInPlaceOfCities",
     "DROP TABLE Cities; CREATE VIRTUAL TABLE Cities USING fts5(AdDivCD, CitiesCD, "
     "CiTiesKanaName, CitiesName)",
     ErrorNumber::NotADatabase, "仮想テーブル"},
    {"VirtualTableWhoseTextHidesIt",
     "DROP TABLE Cities; CREATE VIRTUAL TABLE Cities USING fts5(AdDivCD, CitiesCD, "
     "CiTiesKanaName, CitiesName); PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
     "replace(sql, 'CREATE VIRTUAL', 'CREATE/**/VIRTUAL') WHERE name = 'Cities'",
     ErrorNumber::NotADatabase, "仮想テーブル"},
    {"ComputedColumn",
     "DROP TABLE Town; CREATE TABLE Town (OldPostCD, NewPostCD, AdDivCD, "
     "CitiesCD AS (NewPostCD || ''), TownKanaName, TownName)",
     ErrorNumber::NotADatabase, "CitiesCD"},
    {"MissingColumn", "ALTER TABLE Cities DROP COLUMN CiTiesKanaName", ErrorNumber::UnknownName,
     "CiTiesKanaName"},
    {"MissingTable", "DROP TABLE \"Update\"", ErrorNumber::TableNotFound, "Update"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, testing::ValuesIn(refusedCases), ByCaseName());

struct IndexCase {
    const char* name;
    const char* tail; // after the index's own statement in its text
};

class DeceivingIndex : public HostileFile, public testing::WithParamInterface<IndexCase> {};

// The text of an index is never run: the refresh builds the program's own
// index again, and what the file added to the text has no effect.
TEST_P(DeceivingIndex, IsBuiltAgainFromTheProgramsOwnDefinition) {
    const QString tail = QString::fromUtf8(GetParam().tail).replace(u'\'', QStringLiteral("''"));
    make(QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || '") +
         tail + QStringLiteral("' WHERE name = 'TownByCities';"));
    ASSERT_EQ(TestDatabase::rawCount(path, "SELECT count(*) FROM pragma_integrity_check WHERE "
                                           "integrity_check = 'ok'"),
              1);

    importPostalFile(path, csv, "2030/01/01");

    EXPECT_EQ(TestDatabase::column(
                  path, "SELECT sql FROM sqlite_master WHERE name = 'TownByCities'", "sql"),
              QStringList{"CREATE INDEX TownByCities ON Town (CitiesCD)"});
    EXPECT_EQ(
        TestDatabase::column(path, "SELECT TownName FROM Town WHERE CitiesCD = '1'", "TownName"),
        QStringList{"町"});
    expectNothingChanged();
}

const IndexCase indexCases[] = {
    {"CompactsIntoAFileOutside", "; COMMIT; VACUUM INTO '%1/x.db'; BEGIN"},
    {"AttachesAFileOutside", "; ATTACH '%1/y.db' AS y; CREATE TABLE y.t (a)"},
    {"EmptiesAreas", "; DELETE FROM Areas"},
};

INSTANTIATE_TEST_SUITE_P(Files, DeceivingIndex, testing::ValuesIn(indexCases), ByCaseName());

struct ForbiddenCase {
    const char* name;
    const char* statement;
};

class ForbiddenStatement : public HostileFile, public testing::WithParamInterface<ForbiddenCase> {};

// What no statement of the program does is refused before it runs, even when
// a statement is handed in whole.
TEST_P(ForbiddenStatement, IsRefusedAndChangesNothing) {
    Database db = DBEngine::OpenDatabase(path);
    const QString statement = QString::fromUtf8(GetParam().statement).arg(outside.path());
    const Failure failure = failureOf([&] { db.Execute(statement); });
    EXPECT_NE(failure.number, 0);
    EXPECT_FALSE(failure.description.isEmpty());
    db.Close();
    expectNothingChanged();
    EXPECT_EQ(TestDatabase::rawCount(path, "SELECT count(*) FROM sqlite_master"), 7);
}

const ForbiddenCase forbiddenCases[] = {
    {"Attach", "ATTACH '%1/a.db' AS a"},
    {"Vacuum", "VACUUM"},
    {"VacuumInto", "VACUUM INTO '%1/v.db'"},
    {"WritableSchema", "PRAGMA writable_schema = ON"},
    {"JournalOff", "PRAGMA journal_mode = OFF"},
    {"CreateTrigger", "CREATE TRIGGER t AFTER INSERT ON Town BEGIN DELETE FROM Areas; END"},
    {"CreateView", "CREATE VIEW v AS SELECT * FROM Areas"},
    {"DropTable", "DROP TABLE Areas"},
    {"SecondStatement", "DELETE FROM Town; DELETE FROM Areas"},
    {"SecondStatementAfterAComment", "SELECT 1; /* */ DELETE FROM Areas"},
    {"LoadExtension", "SELECT load_extension('%1/x')"},
};

INSTANTIATE_TEST_SUITE_P(Statements, ForbiddenStatement, testing::ValuesIn(forbiddenCases),
                         ByCaseName());

TEST_F(HostileFile, BlanksAndCommentsAfterAStatementAreNoSecondStatement) {
    Database db = DBEngine::OpenDatabase(path);
    for (const char* statement : {"SELECT count(*) AS n FROM Areas;",
                                  "SELECT count(*) AS n FROM "
                                  "Areas ;  \r\n",
                                  "SELECT count(*) AS n FROM Areas; -- 地域"})
        EXPECT_EQ(db.OpenRecordset(statement).Field("n").toInt(), 47) << statement;
    Failure failure =
        failureOf([&] { db.OpenRecordset("SELECT * FROM Areas; DELETE FROM Areas"); });
    EXPECT_EQ(failure.number, ErrorNumber::SyntaxError);
    expectNothingChanged();
}

// A view the program does not read may stay in the file, but nothing of it
// runs, not even the program's First().
TEST_F(HostileFile, AViewBesideTheTablesOpensButNeverRuns) {
    make("CREATE VIEW Firsts AS SELECT First(AdDivCD) AS f FROM Areas");
    Database db = DBEngine::OpenDatabase(path);
    EXPECT_NE(failureOf([&] { db.OpenRecordset("SELECT * FROM Firsts"); }).number, 0);
    EXPECT_EQ(db.OpenRecordset("SELECT count(*) AS n FROM Areas").Field("n").toInt(), 47);
}

TEST_F(HostileFile, AStatementRunningFarLongerThanAnyQueryIsStopped) {
    Database db = DBEngine::OpenDatabase(path);
    const Failure failure = failureOf([&] {
        db.OpenRecordset("SELECT count(*) AS n FROM Areas a, Areas b, Areas c, Areas d, "
                         "Areas e, Areas f");
    });
    EXPECT_EQ(failure.number, ErrorNumber::QueryTimeout) << failure.description.toStdString();
    EXPECT_EQ(db.OpenRecordset("SELECT count(*) AS n FROM Areas").Field("n").toInt(), 47)
        << "the database goes on working";
}

// Stored text starts at any byte; the kana order compares it all the same.
// Texts of every length up to 80 characters, each twice, stand at odd and even
// places in the records the sort compares, and texts the collator finds equal
// are compared unit by unit besides.
TEST_F(HostileFile, TextAtOddPlacesSortsInJapaneseOrder) {
    QString rows;
    QStringList expected;
    for (int length = 1; length <= 80; ++length) {
        const QString text = QString(length, u'ｶ');
        for (const char* kana : {"ｶﾞｸｴﾝ", "ｶｲﾂﾞｶ"})
            rows += QStringLiteral("INSERT INTO Cities VALUES ('01', '%1', '%2', '%1');")
                        .arg(text, QString::fromUtf8(kana));
        expected << text << text;
    }
    make(rows);
    EXPECT_EQ(TestDatabase::column(path, "SELECT * FROM Cities ORDER BY CitiesCD;", "CitiesCD"),
              expected);
    const QStringList kana = TestDatabase::column(
        path, "SELECT * FROM Cities WHERE AdDivCD='01' ORDER BY Citieskananame;", "CiTiesKanaName");
    EXPECT_EQ(kana.size(), 160);
    EXPECT_EQ(kana.first(), "ｶｲﾂﾞｶ");
    EXPECT_EQ(kana.last(), "ｶﾞｸｴﾝ");
}

TEST_F(HostileFile, AFileWithoutItsDateRowGetsOneFromTheNextStamp) {
    TestDatabase::execute(path, "Delete Update.* FROM [Update]");
    ASSERT_EQ(TestDatabase::rawCount(path, "SELECT count(*) FROM \"Update\""), 0);
    importPostalFile(path, csv, "2030/01/02");
    EXPECT_EQ(TestDatabase::column(path, "SELECT Update.Update FROM [Update];", "Update"),
              QStringList{"2030/01/02"});

    // Every row gets the date; a table with rows gets no more of them.
    TestDatabase::rawExecute(path, "INSERT INTO \"Update\" VALUES ('1999/01/01')");
    TestDatabase::execute(path, dateStampStatement("2030/01/03"));
    EXPECT_EQ(TestDatabase::column(path, "SELECT Update.Update FROM [Update];", "Update"),
              (QStringList{"2030/01/03", "2030/01/03"}));
}

} // namespace
