// The whole national files through the input channel and the one import:
// KEN_ALL.CSV of data/, and the UTF-8 file and the office codes of the same
// date from ../shared/data, read from their zip archives as downloaded.

#include "db/DBEngine.h"
#include "import/PostalImport.h"
#include "lookup/TownJoining.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs of equal city kana, counted straight from the lines of the file.
int cityKanaRuns(const QString& path) {
    // Works on the raw bytes with the quotes left on, which is enough for telling whether two
    // items are equal. It shares no code with the importer, so the two counts check each other. A
    // file that cannot be opened gives -1, which no row count can equal.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int runs = 0;
    QByteArray previous;
    while (!f.atEnd()) {
        // The kana of the city is the fifth item, and the items before it hold no comma, so a
        // plain split finds it.
        const QList<QByteArray> items = f.readLine().split(',');
        if (items.size() > 4 && items[4] != previous) {
            ++runs;
            previous = items[4];
        }
    }
    return runs;
}

TEST(ImportNational, TheWholeFileImports) {
    WorkingTempDir dir;
    const QString csv = dir.file("KEN_ALL.CSV");
    ASSERT_TRUE(SharedData::extractNational(csv));
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    importPostalFile(dir.file("Zanfirel.mdb"), csv);
    Database db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));

    // The table name is put into the statement as text, which is fine for the fixed names used
    // here.
    auto count = [&](const char* table) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
        return rs.Field("n").toInt();
    };
    EXPECT_EQ(count("Town"), 124825);
    EXPECT_EQ(count("AdDiv"), 47);
    // The first check holds the importer to the file itself, the second to a fixed number. If only
    // the second fails, the file has changed and not the rule for starting a city.
    EXPECT_EQ(count("Cities"), cityKanaRuns(csv));
    EXPECT_EQ(count("Cities"), 1892);

    auto row = [&](const QString& where) {
        Recordset rs = db.OpenRecordset("SELECT * FROM Town WHERE " + where);
        // A search that finds nothing gives a word that differs from the expected rows, and no
        // field is read from an empty result.
        if (rs.Eof())
            return QString("none");
        return QStringList{rs.Field("OldPostCD").toString(),    rs.Field("NewPostCD").toString(),
                           rs.Field("AdDivCD").toString(),      rs.Field("CitiesCD").toString(),
                           rs.Field("TownKanaName").toString(), rs.Field("TownName").toString()}
            .join(u'|');
    };
    EXPECT_EQ(row("rowid = 1"), "060|0600000|01|1|ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ|以下に掲載がない場合");
    // Only the first three fields are compared, so the test does not fix the city number or the
    // names of this town.
    EXPECT_EQ(row("NewPostCD = '6028001'").section(u'|', 0, 2), "602|6028001|26");
    EXPECT_EQ(row("NewPostCD = '0640941'"), "064|0640941|01|1|ｱｻﾋｶﾞｵｶ|旭ケ丘");
    // Counts the towns through their city number. A number given one record too early or too late
    // would move towns to a neighbouring city and change this count.
    Recordset toyama = db.OpenRecordset(
        "SELECT count(*) AS n FROM Town INNER JOIN Cities ON Town.CitiesCD = Cities.CitiesCD "
        "WHERE Cities.CitiesName = '富山市'");
    EXPECT_EQ(toyama.Field("n").toInt(), 1147);
    Recordset last = db.OpenRecordset("SELECT * FROM Cities ORDER BY CitiesCD DESC");
    // The highest number equals the count of cities, so the numbering starts at 1 and runs on
    // without a gap.
    EXPECT_EQ(last.Field("CitiesCD").toInt(), 1892);
    EXPECT_EQ(last.Field("AdDivCD").toString(), "47");
}

// The towns as the lookup joins them: one a town, split records joined.
QStringList joinedTowns(Database& db) {
    QStringList out;
    // The joiner may hold a town back until it has seen the next record, so put can be called
    // later than the add that brought the town, or for the last one from finish.
    SplitTownJoiner joiner;
    const auto put = [&](const JoinedTown& town) {
        out << QStringList{town.code.toString(), town.prefectureCode.toString(),
                           town.cityNumber.toString(), town.kana.toString(), town.name.toString()}
                   .join(u'|');
    };
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Town")); !rs.Eof();
         rs.MoveNext()) {
        const QString code = rs.Field(QStringLiteral("NewPostCD")).toString();
        const QString prefecture = rs.Field(QStringLiteral("AdDivCD")).toString();
        const QString city = rs.Field(QStringLiteral("CitiesCD")).toString();
        const QString name = rs.Field(QStringLiteral("TownName")).toString();
        const QString kana = rs.Field(QStringLiteral("TownKanaName")).toString();
        joiner.add(TownRecord{code, prefecture, city, name, kana}, put);
    }
    // Without this call a town still held when the rows run out would be missing from the list.
    joiner.finish(put);
    return out;
}

TEST(ImportNational, TheUtf8FileAndKenAllGiveTheSameRows) {
    const QString kenAll = SharedData::nationalZip();
    // The macro declares utf, the path of the archive used below.
    NEED_SHARED_FILE(utf, "utf_ken_all-2026-05.zip");
    WorkingTempDir dir;
    for (const char* name : {"ken.mdb", "utf.mdb"})
        TestDatabase::createDelivered(dir.file(QString::fromLatin1(name)));
    // The import is given the archive's path as it is. Nothing is unpacked by the test.
    importPostalFile(dir.file("ken.mdb"), kenAll);
    importPostalFile(dir.file("utf.mdb"), utf);
    Database ken = DBEngine::OpenDatabase(dir.file("ken.mdb"));
    Database utf8 = DBEngine::OpenDatabase(dir.file("utf.mdb"));

    // Prefectures and cities must agree row by row without any joining, city numbers included, so
    // both files have to start their cities at the same places.
    for (const auto& [statement, fields] : std::vector<std::pair<QString, QStringList>>{
             {"SELECT * FROM AdDiv", {"AdDivCD", "AdDivKanaName", "AdDivName"}},
             {"SELECT * FROM Cities", {"AdDivCD", "CitiesCD", "CiTiesKanaName", "CitiesName"}}}) {
        SCOPED_TRACE(statement.toStdString());
        const QStringList fromKen = TestDatabase::rows(ken, statement, fields);
        EXPECT_EQ(TestDatabase::rows(utf8, statement, fields), fromKen);
        // Two empty tables would compare equal, so the rows must also be there.
        EXPECT_FALSE(fromKen.isEmpty());
    }
    const QStringList joined = joinedTowns(ken);
    // The old code is left out because the joiner is not given it, so the joined towns have none
    // to compare.
    const QStringList towns =
        TestDatabase::rows(utf8, "SELECT * FROM Town",
                           {"NewPostCD", "AdDivCD", "CitiesCD", "TownKanaName", "TownName"});
    // That is 314 fewer than the 124825 records counted in the test above: the UTF-8 file has each
    // town in one record where KEN_ALL may split it.
    ASSERT_EQ(towns.size(), 124511);
    // Stops the test when the sizes differ, as the loop below reads both lists by the same index.
    ASSERT_EQ(joined.size(), towns.size());
    int different = 0;
    // The lists are compared by position, so both tables must give their rows in the order they
    // were written. Each difference is counted, but only the first five are printed, since one
    // shifted row could make the rest differ.
    for (qsizetype i = 0; i < towns.size(); ++i)
        if (towns[i] != joined[i] && ++different <= 5)
            ADD_FAILURE() << "town " << i + 1 << ": " << towns[i].toStdString()
                          << "\n  KEN_ALL: " << joined[i].toStdString();
    EXPECT_EQ(different, 0);
}

TEST(ImportNational, TheWholeOfficeFileImportsBesideTheTowns) {
    const QString jigyosyo = SharedData::officesZip();
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    // One town is stored first, so the check further down can show that importing offices leaves
    // the towns alone.
    TestDatabase::importCsv(dir.file("Zanfirel.mdb"),
                            "26101,\"603  \",\"6038000\",\"ｷｮｳﾄﾌ\",\"ｷｮｳﾄｼｷﾀｸ\",\"ﾁｮｳ\","
                            "\"京都府\",\"京都市北区\",\"町\",0,0,0,0,0,0\r\n");
    // The same call as for towns. Here the rows go to the Office table.
    importPostalFile(dir.file("Zanfirel.mdb"), jigyosyo, "2026/05/26");
    Database db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    Recordset count = db.OpenRecordset("SELECT count(*) AS n FROM Office");
    EXPECT_EQ(count.Field("n").toInt(), 22416);
    EXPECT_EQ(TestDatabase::rows(db, "SELECT * FROM Town", {"TownName"}), QStringList{"町"});
    // The order of this list is the order of the parts in the expected row.
    const QStringList fields{"NewPostCD", "AdDivCD",        "OfficeKanaName", "OfficeName",
                             "AdDivName", "CitiesName",     "TownName",       "AddressRest",
                             "OldPostCD", "PostOfficeName", "OfficeKind"};
    EXPECT_EQ(
        TestDatabase::rows(db, "SELECT * FROM Office WHERE NewPostCD = '0608621'", fields),
        QStringList{"0608621|01|(ｶﾌﾞ) ﾆﾎﾝｹｲｻﾞｲｼﾝﾌﾞﾝｼﾔ ｻﾂﾎﾟﾛｼｼﾔ|株式会社　日本経済新聞社　"
                    "札幌支社|北海道|札幌市中央区|北一条西|６丁目１－２アーバンネット札幌ビル２Ｆ|"
                    "060|札幌中央|0"});
    Recordset boxes = db.OpenRecordset("SELECT count(*) AS n FROM Office WHERE OfficeKind = '1'");
    EXPECT_GT(boxes.Field("n").toInt(), 0) << "post-office boxes are among them";
}

} // namespace
