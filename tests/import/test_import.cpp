// The import of the postal-code CSV file: the loop and its row writers, and the
// import as a whole in its transaction, on small CSV files written by the test.

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/DataDates.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"
#include "support/Cp932Text.h"
#include "support/Failure.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <utime.h>

namespace {

// A record of a town whose codes, town reading and prefecture do not matter
// to the test.
QString town(const QString& gov, const QString& prefKana, const QString& cityKana,
             const QString& city, const QString& townName = "町") {
    return kenAllRecord(gov, "060  ", "0600000", prefKana, cityKana, "ﾁｮｳ", "県", city, townName);
}

// Keeps one database, one input channel and one import state through a test, so that a second
// import starts from what the first left behind. run() and import() write the text to in.csv, open
// the channel on it and return an error number; run() only refills the tables, while import()
// wraps the refill in a transaction and stamps the date. The row helpers read through the test's
// own connection, date() by the file's path.
class Import : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    }

    // Empties the tables and refills them from the text as a refresh does,
    // outside a transaction, so that the rows written before an error show;
    // the error number, 0 when none.
    int run(const QString& csv) { return runBytes(Cp932Text::encode(csv)); }
    int runBytes(const QByteArray& bytes) {
        open(bytes);
        return numberOf([&] { refillPostalTables(db, input, state); });
    }
    // The whole import of the text with the date, in its transaction.
    int import(const QString& csv, const QString& date) {
        open(Cp932Text::encode(csv));
        return numberOf([&] { importPostalFile(db, input, state, date); });
    }
    void open(const QByteArray& bytes) {
        TestFiles::write(dir.file("in.csv"), bytes);
        // A failed import leaves the channel open, so it is closed before it is opened on the new
        // text.
        input.Close();
        input.Open(dir.file("in.csv"));
    }
    // The number of the error the step throws, whose description is kept.
    int numberOf(const std::function<void()>& step) {
        const Failure failure = failureOf(step);
        // Set on each call, also when nothing is thrown, so a test must look at it before its next
        // run.
        description = failure.description;
        return failure.number;
    }
    QString date() {
        // The table and its field are both called Update, a word of SQL itself, hence the
        // brackets. One row gives the bare date; a second row would show as a comma.
        return TestDatabase::column(dir.file("Zanfirel.mdb"), "SELECT Update.Update FROM [Update];",
                                    "Update")
            .join(",");
    }
    // Each row comes back as one string, its fields joined by "|" in the order asked for.
    QStringList rows(const QString& statement, const QStringList& fields) {
        return TestDatabase::rows(db, statement, fields);
    }
    QStringList adDiv() {
        return rows("SELECT * FROM AdDiv", {"AdDivCD", "AdDivKanaName", "AdDivName"});
    }
    QStringList cities() {
        return rows("SELECT * FROM Cities",
                    {"AdDivCD", "CitiesCD", "CiTiesKanaName", "CitiesName"});
    }
    QStringList towns() {
        return rows("SELECT * FROM Town",
                    {"OldPostCD", "NewPostCD", "AdDivCD", "CitiesCD", "TownKanaName", "TownName"});
    }

    WorkingTempDir dir;
    Database db;
    InputChannel input;
    // Holds the city counter and the current prefecture code. Nothing resets it between the runs
    // of a test, and some tests set it beforehand to start from a chosen point.
    ImportState state;
    QString description;
};

TEST_F(Import, WritesAPrefectureRowPerKanaChangeACityRowPerRunAndATownRowPerRecord) {
    ASSERT_EQ(
        run(kenAllRecord("01101", "060  ", "0600000", "ﾎｯｶｲﾄﾞｳ", "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ",
                         "北海道", "札幌市中央区", "以下に掲載がない場合") +
            kenAllRecord("01101", "064  ", "0640941", "ﾎｯｶｲﾄﾞｳ", "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ", "ｱｻﾋｶﾞｵｶ",
                         "北海道", "札幌市中央区", "旭ケ丘") +
            kenAllRecord("02201", "03000", "300000", "ｱｵﾓﾘｹﾝ", "ｱｵﾓﾘｼ", "ｱｲﾉｷ", "青森県", "青森市",
                         "合浦") +
            kenAllRecord("02201", " 12 ", "0300001", "ｱｵﾓﾘｹﾝ", "ｱｵﾓﾘｼ", "ｱｻﾋ", "青森県", "青森市",
                         "旭")),
        0)
        << description.toStdString();
    // The prefecture code is the first two digits of the record's first item: 01101 gives 01 and
    // 02201 gives 02.
    EXPECT_EQ(adDiv(), (QStringList{"01|ﾎｯｶｲﾄﾞｳ|北海道", "02|ｱｵﾓﾘｹﾝ|青森県"}));
    // City numbers run on over prefectures: the first city of 02 gets 2, not 1. The two records of
    // each city share one row.
    EXPECT_EQ(cities(), (QStringList{"01|1|ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ|札幌市中央区", "02|2|ｱｵﾓﾘｼ|青森市"}));
    // The old codes lose their padding behind and get zeros for blanks in front, so " 12 " is
    // stored as 012. The new code 300000 is filled up to seven digits, 0300000.
    EXPECT_EQ(towns(), (QStringList{"060|0600000|01|1|ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ|以下に掲載がない場合",
                                    "064|0640941|01|1|ｱｻﾋｶﾞｵｶ|旭ケ丘",
                                    "03000|0300000|02|2|ｱｲﾉｷ|合浦", "012|0300001|02|2|ｱｻﾋ|旭"}));
    EXPECT_EQ(state.CurAdDivCD, "02");
    EXPECT_EQ(state.CitiesCount, 2);
    EXPECT_EQ(state.Record.TownName, "旭") << "the last record read stays";
}

TEST_F(Import, AnEmptyFileGivesNoRowsAndNoError) {
    EXPECT_EQ(run(""), 0);
    EXPECT_TRUE(towns().isEmpty());
    // Blank lines are no records: they are passed over, not refused as lines with too few items.
    EXPECT_EQ(run("\r\n\r\n"), 0);
    EXPECT_TRUE(adDiv().isEmpty());
}

TEST_F(Import, ChangeTestsLookOnlyAtTheKanaOfThePreviousRecord) {
    ASSERT_EQ(run(town("01101", "ｹﾝｲﾁ", "ｼｲﾁ", "一市") +
                  town("02101", "ｹﾝﾆ", "ｼｲﾁ", "一市") + // prefecture changes, city kana the same
                  town("02102", "ｹﾝﾆ", "ｼﾆ", "二市") +
                  town("02103", "ｹﾝﾆ", "ｼｲﾁ", "一市") +  // the same kana again, not adjacent
                  town("02104", "ｹﾝﾆ", "ｼｲﾁ", "別市") +  // same kana, other kanji: no new row
                  town("02105", "ｹﾝﾆ", "ｼｲﾁa", "三市") + // letter case counts
                  town("02106", "ｹﾝﾆ", "ｼｲﾁA", "四市") +
                  town("02107", "ｹﾝﾆ", "ｼｲﾁＡ", "五市")), // and the width
              0)
        << description.toStdString();
    EXPECT_EQ(adDiv(), (QStringList{"01|ｹﾝｲﾁ|県", "02|ｹﾝﾆ|県"}));
    // Eight records give six cities. The second and fifth start none, since their city kana equals
    // that of the record before; the fourth does, because its kana was last seen two records
    // earlier and only the neighbour counts.
    EXPECT_EQ(cities(), (QStringList{"01|1|ｼｲﾁ|一市", "02|2|ｼﾆ|二市", "02|3|ｼｲﾁ|一市",
                                     "02|4|ｼｲﾁa|三市", "02|5|ｼｲﾁA|四市", "02|6|ｼｲﾁＡ|五市"}));
    // The second town is stored as 02|1: its prefecture is new but the city kana did not change,
    // so it keeps number 1, whose city row stands under prefecture 01.
    EXPECT_EQ(rows("SELECT * FROM Town", {"AdDivCD", "CitiesCD"}),
              (QStringList{"01|1", "02|1", "02|2", "02|3", "02|3", "02|4", "02|5", "02|6"}));
}

TEST_F(Import, AFirstRecordWithEmptyKanaStartsNoRow) {
    // The kana compared with at the start is empty, so an empty first kana is no change and starts
    // no prefecture or city. That town then takes what the state holds, the 47 set here and the
    // counter's 0, and the next record, with kana, brings 01 and 1.
    state.CurAdDivCD = "47";
    ASSERT_EQ(run(town("01101", "", "", "市") + town("01101", "ｹﾝ", "ｼ", "市")), 0);
    EXPECT_EQ(adDiv(), QStringList{"01|ｹﾝ|県"});
    EXPECT_EQ(rows("SELECT * FROM Town", {"AdDivCD", "CitiesCD"}), (QStringList{"47|0", "01|1"}));
}

TEST_F(Import, ASecondImportNumbersItsCitiesOn) {
    const QString csv = town("01101", "ｹﾝ", "ｼｲﾁ", "一市") + town("01102", "ｹﾝ", "ｼﾆ", "二市");
    ASSERT_EQ(run(csv), 0);
    ASSERT_EQ(run(csv), 0);
    // The second run empties the tables first, so 1 and 2 are gone, but the counter goes on from
    // 2. Towns follow the same numbers, which keeps them joined to their cities.
    EXPECT_EQ(rows("SELECT * FROM Cities", {"CitiesCD"}), (QStringList{"3", "4"}));
    EXPECT_EQ(rows("SELECT * FROM Town", {"CitiesCD"}), (QStringList{"3", "4"}));
}

TEST_F(Import, TheCityCounterOverflowsBeforeAnyRowIsAdded) {
    // One below the highest number the counter can take. The first city gets 32767 and the second
    // has no number left, so the run stops at record 2 and the third is never reached.
    state.CitiesCount = 32766;
    EXPECT_EQ(run(town("01101", "ｹﾝ", "ｼｲﾁ", "一市") + town("01102", "ｹﾝ", "ｼﾆ", "二市") +
                  town("01103", "ｹﾝ", "ｼｻﾝ", "三市")),
              ErrorNumber::Overflow);
    EXPECT_TRUE(description.contains("レコード 2")) << description.toStdString();
    // The failed step leaves the counter at its limit instead of wrapping to a negative number.
    EXPECT_EQ(state.CitiesCount, 32767);
    EXPECT_EQ(cities(), QStringList{"01|32767|ｼｲﾁ|一市"});
    // The town of record 2 is missing because a record's city is written before its town.
    EXPECT_EQ(towns().size(), 1);
    EXPECT_EQ(state.Record.CitiesName, "二市") << "the failing record stays";
    EXPECT_EQ(run(town("01101", "ｹﾝ", "ｼｲﾁ", "一市")), ErrorNumber::Overflow)
        << "every later import fails at its first city";
    // The run before this emptied the tables, so this row is its own: the prefecture is written
    // first, then the city fails. Outside a transaction nothing takes it back.
    EXPECT_EQ(adDiv().size(), 1) << "the prefecture row of the failing record stays";
}

// A record is one line: items of a line of another count would land in the
// wrong columns of every record after it.
TEST_F(Import, ALineOfOtherThan15ItemsIsRefusedAfterTheCompleteRecords) {
    const QString complete = town("01101", "ｹﾝ", "ｼ", "市");
    const struct {
        const char* name;
        QString line;
        const char* saying;
    } cases[] = {
        {"16 items",
         "02201,\"030\",\"0300000\",\"ｹﾝﾆ\",\"ｼﾆ\",\"ﾁｮｳ\",\"県\",\"市\",\"町\",0,0,0,0,0,0,"
         "02201\r\n",
         "項目が 15 を超える数"},
        {"14 items",
         "02201,\"030\",\"0300000\",\"ｹﾝﾆ\",\"ｼﾆ\",\"ﾁｮｳ\",\"県\",\"市\",\"町\",0,0,0,0,0\r\n",
         "項目が 14 個"},
        {"the end inside a record", "01101,\"060\",\"0600000\"", "項目が 3 個"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two complete records come first, so the bad line is record 3 and the two towns before it
        // stay, as no transaction is open.
        EXPECT_EQ(run(complete + complete + c.line), ErrorNumber::BadInputItem);
        EXPECT_EQ(towns().size(), 2);
        EXPECT_TRUE(description.contains("in.csv のレコード 3 は KEN_ALL.CSV の形ではありません"))
            << description.toStdString();
        EXPECT_TRUE(description.contains(QString::fromUtf8(c.saying))) << description.toStdString();
    }
}

TEST_F(Import, ALastRecordWithoutALineEndIsImported) {
    QString csv = town("01101", "ｹﾝ", "ｼ", "市");
    // Takes off the closing line end, two characters, so the file stops right after its last item.
    csv.chop(2);
    EXPECT_EQ(run(csv), 0);
    EXPECT_EQ(towns().size(), 1);
}

TEST_F(Import, PostalCodesAreNormalisedOrRefused) {
    // In an old code blanks at the end are dropped and the others become zeros: " 1 " gives 001
    // and "4 5" gives 045. A new code is trimmed and filled with zeros in front to seven digits,
    // so 600000 gives 0600000.
    const struct {
        const char* oldCode;
        const char* newCode;
        const char* storedOld;
        const char* storedNew;
    } good[] = {{"060  ", "0600000", "060", "0600000"},
                {"06000", "600000", "06000", "0600000"},
                {" 1 ", " 0000001 ", "001", "0000001"},
                {"4 5", "1234567", "045", "1234567"}};
    for (const auto& c : good) {
        SCOPED_TRACE(std::string(c.oldCode) + "/" + c.newCode);
        EXPECT_EQ(
            run(kenAllRecord("01101", c.oldCode, c.newCode, "ｹﾝ", "ｼ", "ﾁｮｳ", "県", "市", "町")), 0)
            << description.toStdString();
        EXPECT_EQ(rows("SELECT * FROM Town", {"OldPostCD", "NewPostCD"}),
                  QStringList{QString(c.storedOld) + "|" + c.storedNew});
    }
    // In each pair one code is bad and the other good, so the text looked for belongs to that one.
    // 12345678 is a whole number but too long, and so gets the message about 7 digits rather than
    // the one about integers.
    const struct {
        const char* oldCode;
        const char* newCode;
        const char* saying;
    } bad[] = {{"", "0600000", "旧郵便番号"},       {"06a", "0600000", "旧郵便番号"},
               {"123456", "0600000", "旧郵便番号"}, {"060", "", "整数"},
               {"060", "12-3456", "整数"},          {"060", "-600000", "整数"},
               {"060", "12345678", "7 桁"},         {"060", "1.5", "整数"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.oldCode) + "/" + c.newCode);
        const QString ok = town("01101", "ｹﾝ", "ｼ", "市");
        // A good record goes first, so the message must name record 2 and the single town left
        // must be the good one.
        EXPECT_EQ(run(ok + kenAllRecord("01101", c.oldCode, c.newCode, "ｹﾝ", "ｼ", "ﾁｮｳ", "県", "市",
                                        "町")),
                  ErrorNumber::BadPostalCode);
        EXPECT_TRUE(description.contains("レコード 2")) << description.toStdString();
        EXPECT_TRUE(description.contains(QString::fromUtf8(c.saying))) << description.toStdString();
        EXPECT_EQ(towns().size(), 1) << "the bad row is not stored";
    }
}

TEST_F(Import, ATooLongNameIsTheEnginesErrorAndNothingOfTheRow) {
    // The name is neither cut to fit nor stored in part: the error ends the run before the town
    // row exists.
    EXPECT_EQ(run(town("01101", "ｹﾝ", "ｼ", "市", QString(1001, u'町'))),
              ErrorNumber::FieldTooSmall);
    EXPECT_TRUE(towns().isEmpty());
}

TEST_F(Import, AnImportCommitsItsRowsAndItsDateAndClosesTheInput) {
    // Leaves an old city with number 1 and the counter at 1. The import below then numbers its
    // cities 2 and 3, and the last one gets 4.
    ASSERT_EQ(run(town("01101", "ｹﾝ", "ｼｲﾁ", "旧市")), 0);
    ASSERT_EQ(import(town("02101", "ｹﾝﾆ", "ｼｲﾁ", "一市") + town("02102", "ｹﾝﾆ", "ｼﾆ", "二市"),
                     "2026/05/26"),
              0)
        << description.toStdString();
    EXPECT_FALSE(input.IsOpen());
    // Reads by the file's path, not through db, so rows still waiting in an open transaction would
    // not show.
    EXPECT_EQ(TestDatabase::column(dir.file("Zanfirel.mdb"), "SELECT * FROM Cities", "CitiesName"),
              (QStringList{"一市", "二市"}))
        << "another connection sees the rows, and the rows before are gone";
    EXPECT_EQ(date(), "2026/05/26");
    EXPECT_EQ(state.CitiesCount, 3);
    ASSERT_EQ(import(town("02101", "ｹﾝﾆ", "ｼｲﾁ", "一市"), ""), 0);
    EXPECT_EQ(date(), "2026/05/26") << "no date, no stamp";
    EXPECT_EQ(cities(), QStringList{"02|4|ｼｲﾁ|一市"});
}

TEST_F(Import, AFailedImportLeavesTheDataAndTheDateItHadButCountsOn) {
    const QString good = town("01101", "ｹﾝ", "ｼｲﾁ", "一市") + town("01102", "ｹﾝ", "ｼﾆ", "二市");
    ASSERT_EQ(import(good, "2026/05/26"), 0);
    // The local list hides the method of the same name, which is why the later call is written
    // this->towns().
    const QStringList towns = this->towns();
    // Both good records are written, with cities 3 and 4, before the third one fails for having
    // three items. The rollback takes the rows back but not the counter, so the next import begins
    // at 5.
    EXPECT_EQ(import(good + "01101,\"060\",\"0600000\"", "2026/06/30"), ErrorNumber::BadInputItem);
    EXPECT_TRUE(input.IsOpen()) << "the input stays where reading stopped";
    EXPECT_EQ(this->towns(), towns);
    EXPECT_EQ(cities(), (QStringList{"01|1|ｼｲﾁ|一市", "01|2|ｼﾆ|二市"}));
    EXPECT_EQ(date(), "2026/05/26");
    EXPECT_EQ(state.CitiesCount, 4) << "the counter is never reset";
    ASSERT_EQ(import(good, "2026/06/30"), 0);
    EXPECT_EQ(rows("SELECT * FROM Cities", {"CitiesCD"}), (QStringList{"5", "6"}));
    EXPECT_EQ(date(), "2026/06/30");
}

// The file's last change is the day Japan Post made its data; an office file
// dates the offices and leaves the towns' date alone.
TEST_F(Import, EachImportRecordsTheDateItsFileWasMadeForThePartItReplaces) {
    // The time is set after open() has written the file, since writing would change it again, and
    // the channel is then reopened on the file with its final time. An ASSERT that fails in here
    // leaves the lambda, not the test.
    const auto openMadeOn = [&](const QByteArray& bytes, const QDateTime& made) {
        open(bytes);
        input.Close();
        const utimbuf times{made.toSecsSinceEpoch(), made.toSecsSinceEpoch()};
        ASSERT_EQ(::utime(dir.file("in.csv").toLocal8Bit().constData(), &times), 0);
        input.Open(dir.file("in.csv"), InputChannel::Encoding::FromContent);
    };
    openMadeOn(Cp932Text::encode(town("01101", "ｹﾝ", "ｼｲﾁ", "一市")),
               QDateTime(QDate(2026, 5, 26), QTime(9, 57)));
    // The date handed in is far from the file's own, so that a mix-up of the two would show.
    ASSERT_EQ(numberOf([&] { importPostalFile(db, input, state, "2027/01/03"); }), 0)
        << description.toStdString();
    EXPECT_EQ(DataDates::of(db).towns, QDate(2026, 5, 26));
    EXPECT_FALSE(DataDates::of(db).offices.isValid());
    EXPECT_EQ(date(), "2027/01/03") << "Update keeps the day of the refresh";

    // An office record has 13 items in an order of its own, and it is by the content that the
    // import tells it from a town file.
    openMadeOn(
        Cp932Text::encode(QStringLiteral(
            "01101,\"(ｶﾌﾞ) ﾆﾎﾝ\",\"株式会社　日本\",\"北海道\",\"札幌市中央区\",\"北一条西\","
            "\"６丁目１－２\",\"0608621\",\"060  \",\"札幌中央\",0,0,0\r\n")),
        QDateTime(QDate(2026, 3, 31), QTime(23, 30)));
    ASSERT_EQ(numberOf([&] { importPostalFile(db, input, state, "2027/01/03"); }), 0)
        << description.toStdString();
    // Where local time is behind UTC, 23:30 is already the next day in UTC, so a date taken in UTC
    // would give April 1 there.
    EXPECT_EQ(DataDates::of(db).offices, QDate(2026, 3, 31)) << "the local date, late in the day";
    EXPECT_EQ(DataDates::of(db).towns, QDate(2026, 5, 26));
}

TEST_F(Import, AFailedImportLeavesTheDataDateItHad) {
    ASSERT_EQ(import(town("01101", "ｹﾝ", "ｼｲﾁ", "一市"), "2026/05/26"), 0);
    const QDate before = DataDates::of(db).towns;
    ASSERT_TRUE(before.isValid());
    EXPECT_EQ(import(town("01101", "ｹﾝ", "ｼｲﾁ", "一市") + "01101,\"060\"", "2026/06/30"),
              ErrorNumber::BadInputItem);
    EXPECT_EQ(DataDates::of(db).towns, before);
}

} // namespace
