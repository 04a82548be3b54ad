// Real city and town lines of 京都市上京区, drawn in the substitute for
// "Terminal": the columns line up in pixels, not only in characters.

#include "db/DBEngine.h"
#include "import/KinkiImport.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// Imports the real records of one prefecture, drills down to them in the main window and measures
// the text of the list lines in the font of the lists. A second connection reads the same cities
// and towns, and a row counter pairs each record with its line, so the query and the list have to
// agree in order. Widths are compared with multiples of the width of one blank.
TEST(Columns, EveryLineOfARealCityLinesUpOnScreen) {
    WorkingTempDir dir;
    ASSERT_TRUE(SharedData::extractNational(dir.file("KEN_ALL.CSV")));
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    importPrefectures(dir.file("Zanfirel.mdb"), dir.file("KEN_ALL.CSV"), {"26"}, "2026/05/26");
    Boxes boxes;
    auto w = openMainWindow();
    choose(*w, "LAreas", "近畿");
    choose(*w, "LAdDiv", "京都府");

    const QFontMetricsF metrics(child<ListBox>(*w, "LCities")->font());
    const qreal column = metrics.horizontalAdvance(u' ');
    Database db = DBEngine::OpenDatabase(dir.file("Zanfirel.mdb"));
    const QStringList cityLines = items(*w, "LCities");
    ASSERT_FALSE(cityLines.isEmpty());
    int row = 0;
    for (Recordset rs =
             db.OpenRecordset("SELECT * FROM Cities WHERE AdDivCD='26' ORDER BY CitiesCD");
         !rs.Eof(); rs.MoveNext(), ++row) {
        const QString kana = rs.Field("CiTiesKanaName").toString();
        const QString line = cityLines.value(row);
        EXPECT_TRUE(line.endsWith(kana)) << line.toStdString();
        // The kana starts after 32 columns: 京都市上京区 is 6 characters of 2 columns, followed by 20
        // blanks.
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(line.left(line.size() - kana.size())),
                         32 * column)
            << line.toStdString();
    }

    choose(*w, "LCities", "京都市上京区" + QString(20, u' ') + "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ");
    const QStringList townLines = items(*w, "LTown");
    ASSERT_EQ(townLines.size(), 656);
    row = 0;
    int longNames = 0;
    for (Recordset rs = db.OpenRecordset("SELECT * FROM Town WHERE CitiesCD='2';"); !rs.Eof();
         rs.MoveNext(), ++row) {
        // Each full-width character takes two columns, so a prefix of 50 columns has t characters
        // fewer. With 一条殿町, t is 4: 10 for the code, 4 for the name and 32 blanks make 46
        // characters.
        const qsizetype t = qMin<qsizetype>(20, rs.Field("TownName").toString().size());
        longNames += rs.Field("TownName").toString().size() > 16;
        const QString& line = townLines[row];
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(line.left(50 - t)), 50 * column)
            << "reading at column 51: " << line.toStdString();
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(line.left(88 - t)), 88 * column)
            << "old code at column 89: " << line.toStdString();
    }
    // Guards the loop above: without long names it would prove little about the padding.
    EXPECT_GT(longNames, 0) << "the city has long names";

    choose(*w, "LTown", 1);
    QDir().mkpath(SCREENSHOTS);
    ASSERT_TRUE(w->grab().save(SCREENSHOTS "/drilldown.png"));
}

} // namespace
