// Monthly difference files on a small database: a month's pair applied in
// place, the cities that come and go with it, and every kind of bad file
// refused whole with its record named.

#include "DifferenceFixture.h"

#include "base/AppError.h"
#include "changes/ChangeLog.h"
#include "changes/DataRefresh.h"
#include "changes/DifferenceApplication.h"
#include "changes/DifferenceFileName.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/ZipFixture.h"
#include "support/CaseName.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace DifferenceFixture;

// Same postal code and kana whatever the name, so taking out one spelling and putting in the other
// reads as one town renamed.
QString makihara(const char* name = "与板町槇原") {
    return kenAllRecord("15202", "94024", "9402416", "ﾆｲｶﾞﾀｹﾝ", "ﾅｶﾞｵｶｼ", "ﾖｲﾀﾏﾁﾏｷﾊﾗ", "新潟県",
                        "長岡市", QString::fromUtf8(name));
}
// A second town of 長岡市 that the April data holds beside makihara(). It keeps that city filled and
// shows whether a neighbour stays put.
const QString yoita = kenAllRecord("15202", "94024", "9402400", "ﾆｲｶﾞﾀｹﾝ", "ﾅｶﾞｵｶｼ", "ﾖｲﾀﾏﾁﾖｲﾀ",
                                   "新潟県", "長岡市", "与板町与板");
// The only town of its city and, in the April data, of 京都府, so removing it empties the city.
const QString kita = kenAllRecord("26101", "603", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ",
                                  "京都府", "京都市北区", "以下に掲載がない場合");
// Left out of the April data. Its code 26102 sorts after the 15202 and 26101 of the other records,
// which the tests of added cities and of record order rely on.
const QString kamigyo =
    kenAllRecord("26102", "602", "6028000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "京都府",
                 "京都市上京区", "以下に掲載がない場合");

// The record as a difference file marks it: 1 5 added, 2 6 removed.
QString as(const QString& record, bool added) {
    // The mark replaces the two last items, so a record ending ",0,0" ends ",1,5" when added and
    // ",2,6" when removed. A record with other endings would come back unmarked.
    QString marked = record;
    marked.replace(QStringLiteral(",0,0\r\n"),
                   added ? QStringLiteral(",1,5\r\n") : QStringLiteral(",2,6\r\n"));
    return marked;
}
QString added(const QString& record) {
    return as(record, true);
}
QString removed(const QString& record) {
    return as(record, false);
}

// Each test starts from a database holding yoita, makihara() and kita as the data of April 2026,
// with that one import in its change log. Tests then write difference files into the same
// directory and apply them by name.
class DifferenceFiles : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
        db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
        TestFiles::write(dir.file("KEN_ALL.CSV"), Cp932Text::encode(yoita + makihara() + kita));
        InputChannel input;
        input.Open(dir.file("KEN_ALL.CSV"), InputChannel::Encoding::FromContent);
        // The data is dated 2026/04/28 while the refresh is dated 2026/04/30. The month of the
        // data is what a difference file is held against: add_2603.csv is refused as older than
        // 2026/04.
        importRecordingChanges(db, input, state, dir.file("KEN_ALL.CSV"), "2026/04/30",
                               "2026/04/30 10:00:00", QDate(2026, 4, 28));
    }
    // Goes through refreshPostalData with one chosen file, so finding the other file of the pair
    // in the directory is part of what is tested. The id returned is the one that
    // ChangeLog::changesOf takes.
    int apply(const QString& name) {
        InputChannel input;
        input.Open(dir.file(name), InputChannel::Encoding::FromContent);
        return refreshPostalData(db, input, state, dir.file(name), "2026/05/31",
                                 "2026/05/31 10:00:00");
    }
    void writeCp932(const QString& name, const QString& text) {
        TestFiles::write(dir.file(name), Cp932Text::encode(text));
    }
    // Declared before db, so db is destroyed first and the directory after it.
    WorkingTempDir dir;
    Database db;
    ImportState state;
};

TEST_F(DifferenceFiles, AMonthsPairCorrectsATownInItsPlace) {
    writeCp932("del_2605.csv", removed(makihara()));
    // The addition is zipped and the removal is a bare CSV, and only the zip is chosen below. The
    // pair has to be found by month across the two extensions.
    ZipFixture::write(dir.file("add_2605.zip"),
                      {{"add_2605.csv", Cp932Text::encode(added(makihara("与板町槙原")))}});
    const int id = apply("add_2605.zip");
    EXPECT_EQ(TestDatabase::column(db, "SELECT TownName FROM Town WHERE AdDivCD='15'", "TownName"),
              (QStringList{"与板町与板", "与板町槙原"}));
    // A single Renamed change proves that both files went in and were matched. With the addition
    // alone the old town would stay, and unmatched records would be logged as two changes.
    const std::vector<DataChange> changes = ChangeLog::changesOf(db, id);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, ChangeKind::Renamed);
    EXPECT_EQ(changes[0].before.name, "与板町槇原");
    EXPECT_EQ(changes[0].after.name, "与板町槙原");
    // The Update table takes the refresh date passed in, not the month in the file name.
    EXPECT_EQ(TestDatabase::column(db, "SELECT Update FROM [Update]", "Update"),
              QStringList{"2026/05/31"});
}

// Chosen in the file dialog, a month's file of additions used to be taken for
// a whole KEN_ALL.CSV, and the data held its towns and nothing else.
TEST_F(DifferenceFiles, AFileOfAdditionsAddsToTheData) {
    ZipFixture::write(dir.file("add_2605.zip"),
                      {{"add_2605.csv", Cp932Text::encode(added(kamigyo))}});
    apply("add_2605.zip");
    // Three April towns and the added one.
    EXPECT_EQ(TestDatabase::column(db, "SELECT NewPostCD FROM Town", "NewPostCD").size(), 4);
    // Ordering by CitiesCD also shows that the new city got a number after those already there.
    EXPECT_EQ(
        TestDatabase::column(db, "SELECT CitiesName FROM Cities ORDER BY CitiesCD", "CitiesName"),
        (QStringList{"長岡市", "京都市北区", "京都市上京区"}));
}

TEST_F(DifferenceFiles, ACityComesAndACityGoes) {
    // 京都府 keeps a town throughout, since kamigyo comes as kita goes, but its one city is exchanged
    // for another.
    writeCp932("del_2605.csv", removed(kita));
    writeCp932("add_2605.csv", added(kamigyo));
    const int id = apply("del_2605.csv");
    EXPECT_EQ(
        TestDatabase::column(db, "SELECT CitiesName FROM Cities ORDER BY CitiesCD", "CitiesName"),
        (QStringList{"長岡市", "京都市上京区"}));
    // Compares the two tables with each other rather than with a fixed number: the new town must
    // point at the row that the new city got.
    EXPECT_EQ(
        TestDatabase::column(db, "SELECT Town.CitiesCD FROM Town WHERE AdDivCD='26'", "CitiesCD"),
        TestDatabase::column(db, "SELECT CitiesCD FROM Cities WHERE AdDivCD='26'", "CitiesCD"));
    // Both towns bear the name 以下に掲載がない場合, yet with different codes and cities they stay one
    // removal and one addition.
    EXPECT_EQ(ChangeLog::changesOf(db, id).size(), 2u);
    // The removal of a prefecture's last town takes the prefecture too.
    writeCp932("del_2606.csv", removed(kamigyo));
    // No add_2606 file exists, so a month's removals are also accepted alone.
    apply("del_2606.csv");
    EXPECT_EQ(TestDatabase::column(db, "SELECT AdDivName FROM AdDiv", "AdDivName"),
              QStringList{"新潟県"});
}

// The refusal is only the beginning of the expected message, so a case can stop before wording it
// does not care about.
struct BadFile {
    const char* name;
    const char* file;
    QByteArray content;
    const char* refusal;
};

QByteArray cp932(const QString& text) {
    return Cp932Text::encode(text);
}

const BadFile badFiles[] = {
    {"a removal the data does not hold", "del_2605.csv", cp932(removed(makihara("与板町槙原"))),
     "del_2605.csv のレコード 1 (〒9402416 新潟県長岡市与板町槙原) は郵便番号データにありません。"},
    {"an addition the data holds", "add_2605.csv",
     cp932(added(makihara("与板町槙原")) + added(kita)),
     "add_2605.csv のレコード 2 (〒6038000 京都府京都市北区以下に掲載がない場合) "
     "はすでに郵便番号データ"
     "にあります。"},
    {"records of another file than the name says", "utf_add_2605.csv", cp932(added(kamigyo)),
     "utf_add_2605.csv は utf_ken_all.csv のレコードを持つ差分ファイルの名前ですが、レコード 1 は "
     "KEN_ALL.CSV のレコードです。"},
    {"a record of the wrong shape", "add_2605.csv",
     cp932(added(kamigyo) + "26103,\"603\",\"6038001\",\"ｷｮｳﾄﾌ\"\r\n"),
     "add_2605.csv のレコード 2"},
    {"a record twice", "add_2605.csv", cp932(added(kamigyo) + added(kamigyo)),
     "add_2605.csv のレコード 2 はレコード 1 と同じです。"},
    {"records reordered", "add_2605.csv", cp932(added(kamigyo) + added(makihara("与板町槙原"))),
     "add_2605.csv のレコード 2 は全国地方公共団体コードの順に並んでいません (15202 が 26102 の後に"
     "あります)。"},
    {"a month older than the data", "add_2603.csv", cp932(added(kamigyo)),
     "add_2603.csv は 2026/03 の差分ですが、郵便番号データは 2026/04 のものです。"},
    {"an empty file", "add_2605.csv", {}, "add_2605.csv にはレコードがありません。"},
    {"a file cut in a record", "add_2605.csv",
     cp932(added(kamigyo) + added(makihara("与板町槙原")).left(40)),
     "add_2605.csv の 2 行目 (レコード 2 の"},
    {"a whole month's file under the name of a difference", "add_2605.csv", cp932(kamigyo),
     "add_2605.csv のレコード 1 の 14 番目の項目が '0' です。追加の差分のレコードでは 1 です。"},
    {"a removal marked as added", "del_2605.csv", cp932(added(kita)),
     "del_2605.csv のレコード 1 の 14 番目の項目が '1' です。削除の差分のレコードでは 2 です。"},
    {"a local-government code of no prefecture", "add_2605.csv",
     cp932(added(kamigyo).replace("26102", "99102")),
     "add_2605.csv のレコード 1 の 1 番目の項目、全国地方公共団体コード '99102' が"},
};

// Takes the April database from DifferenceFiles and adds only the parameter, so SetUp runs anew
// for each bad file.
class BadDifference : public DifferenceFiles, public testing::WithParamInterface<BadFile> {};

TEST_P(BadDifference, IsRefusedWholeWithItsRecordNamed) {
    const BadFile& bad = GetParam();
    TestFiles::write(dir.file(bad.file), bad.content);
    const QStringList towns = townRows(db);
    try {
        apply(bad.file);
        // FAIL returns from the test, so the comparisons after the catch run only when the file
        // was refused.
        FAIL() << "refused nothing";
    } catch (const AppError& e) {
        // The message must open with the file and record at fault and close by saying that the
        // data is unchanged. What stands between is left free.
        EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(bad.refusal)))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith(u"郵便番号データは変更していません。"))
            << e.description().toStdString();
    }
    EXPECT_EQ(townRows(db), towns);
    // The one entry is the April import: a refused file leaves no trace in the log either.
    EXPECT_EQ(ChangeLog::entries(db).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadDifference, testing::ValuesIn(badFiles), ByCaseName());

// A good file of the pair does not go in when its partner is refused.
TEST_F(DifferenceFiles, APairIsRefusedWholeForOneBadFile) {
    writeCp932("del_2605.csv", removed(makihara()));
    // The chosen removal is valid by itself, and the repeated record is in its partner. Applying
    // the removal before checking the addition would lose 槇原 here.
    writeCp932("add_2605.csv", added(kamigyo) + added(kamigyo));
    const QStringList towns = townRows(db);
    EXPECT_THROW(apply("del_2605.csv"), AppError);
    EXPECT_EQ(townRows(db), towns);
}

TEST_F(DifferenceFiles, FilesOfTwoMonthsAreNoPair) {
    writeCp932("del_2605.csv", removed(makihara()));
    writeCp932("add_2606.csv", added(makihara("与板町槙原")));
    try {
        // The two files are handed over directly, because the search beside a chosen file pairs
        // files of one month only.
        refreshByDifference(db, state, {dir.file("del_2605.csv"), dir.file("add_2606.csv")},
                            "2026/06/30", "2026/06/30 10:00:00");
        FAIL() << "refused nothing";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().startsWith(
            u"del_2605.csv と add_2606.csv は同じ月の追加と削除の対ではありません。"))
            << e.description().toStdString();
    }
    EXPECT_EQ(ChangeLog::entries(db).size(), 1u);
}

// An expected value of nullopt means that the name is not that of a difference file.
struct Name {
    const char* name;
    const char* file;
    std::optional<DifferenceFileName> expected;
};

// The fields are the subject, true for additions, the kind of file, the year and the month: 2605
// gives 2026 and 5. Capitals are accepted and the line after jadd or jdel may be missing, but
// month 13, another extension or a trailing " (1)" makes the name no difference at all.
const Name names[] = {
    {"add", "add_2605.zip",
     DifferenceFileName{ChangeSubject::Town, true, PostalFileKind::KenAll, 2026, 5}},
    {"del in capitals", "DEL_2605.CSV",
     DifferenceFileName{ChangeSubject::Town, false, PostalFileKind::KenAll, 2026, 5}},
    {"utf add", "utf_add_2507.zip",
     DifferenceFileName{ChangeSubject::Town, true, PostalFileKind::UtfKenAll, 2025, 7}},
    {"offices added", "jadd2605.zip",
     DifferenceFileName{ChangeSubject::Office, true, PostalFileKind::Jigyosyo, 2026, 5}},
    {"offices removed with a line", "jdel_2605.zip",
     DifferenceFileName{ChangeSubject::Office, false, PostalFileKind::Jigyosyo, 2026, 5}},
    {"whole file", "ken_all.zip", std::nullopt},
    {"month 13", "add_2613.zip", std::nullopt},
    {"other extension", "add_2605.txt", std::nullopt},
    {"copy of a download", "add_2605 (1).zip", std::nullopt},
};

class DifferenceName : public testing::TestWithParam<Name> {};

TEST_P(DifferenceName, IsToldByTheName) {
    EXPECT_EQ(differenceFileName(QString::fromUtf8(GetParam().file)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, DifferenceName, testing::ValuesIn(names), ByCaseName());

TEST(DifferencePair, TheOtherFileOfTheMonthBesideTheChosenComesFirstWhenItRemoves) {
    WorkingTempDir dir;
    // The content "x" is neither an archive nor a record, so the pair can only come from the
    // names. del_2604 is of another month and utf_del_2605 of another kind of file, and neither
    // may join add_2605.
    for (const char* name : {"add_2605.zip", "del_2605.zip", "del_2604.zip", "utf_del_2605.zip"})
        TestFiles::write(dir.file(name), "x");
    EXPECT_EQ(differenceFiles(dir.file("add_2605.zip")),
              (QStringList{dir.file("del_2605.zip"), dir.file("add_2605.zip")}));
    // With no add_2604 beside it, the chosen file is returned alone.
    EXPECT_EQ(differenceFiles(dir.file("del_2604.zip")), QStringList{dir.file("del_2604.zip")});
}

} // namespace
