// The whole national KEN_ALL.CSV of data/ through the input channel and the
// import loop.

#include "db/DBEngine.h"
#include "import/PostalImport.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs of equal city kana, counted straight from the lines of the file.
int cityKanaRuns(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int runs = 0;
    QByteArray previous;
    while (!f.atEnd()) {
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

    auto count = [&](const char* table) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
        return rs.Field("n").toInt();
    };
    EXPECT_EQ(count("Town"), 124825);
    EXPECT_EQ(count("AdDiv"), 47);
    EXPECT_EQ(count("Cities"), cityKanaRuns(csv));
    EXPECT_EQ(count("Cities"), 1892);

    auto row = [&](const QString& where) {
        Recordset rs = db.OpenRecordset("SELECT * FROM Town WHERE " + where);
        if (rs.Eof())
            return QString("none");
        return QStringList{rs.Field("OldPostCD").toString(),    rs.Field("NewPostCD").toString(),
                           rs.Field("AdDivCD").toString(),      rs.Field("CitiesCD").toString(),
                           rs.Field("TownKanaName").toString(), rs.Field("TownName").toString()}
            .join(u'|');
    };
    EXPECT_EQ(row("rowid = 1"), "060|0600000|01|1|ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ|以下に掲載がない場合");
    EXPECT_EQ(row("NewPostCD = '6028001'").section(u'|', 0, 2), "602|6028001|26");
    EXPECT_EQ(row("NewPostCD = '0640941'"), "064|0640941|01|1|ｱｻﾋｶﾞｵｶ|旭ケ丘");
    Recordset toyama = db.OpenRecordset(
        "SELECT count(*) AS n FROM Town INNER JOIN Cities ON Town.CitiesCD = Cities.CitiesCD "
        "WHERE Cities.CitiesName = '富山市'");
    EXPECT_EQ(toyama.Field("n").toInt(), 1147);
    Recordset last = db.OpenRecordset("SELECT * FROM Cities ORDER BY CitiesCD DESC");
    EXPECT_EQ(last.Field("CitiesCD").toInt(), 1892);
    EXPECT_EQ(last.Field("AdDivCD").toString(), "47");
}

} // namespace
