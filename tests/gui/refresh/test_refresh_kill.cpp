// Kills a real process running the refresh of the national file at random
// moments: each time the working directory still holds a database that opens
// with either all the data from before or all the new data.

#include "db/DBEngine.h"
#include "import/KinkiImport.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

int townCount(const QString& mdb) {
    Database db = DBEngine::OpenDatabase(mdb);
    Recordset rs = db.OpenRecordset("SELECT count(*) AS n FROM Town");
    return rs.Field("n").toInt();
}

// Each round kills a refresh in a fresh directory, then opens the main window there and checks
// that the town count and the date both belong to the same state.
TEST(RefreshKill, NothingIsLostOrHalfWrittenWhereverTheRefreshStops) {
    WorkingTempDir source;
    ASSERT_TRUE(SharedData::extractNational(source.file("KEN_ALL.CSV")));
    TestDatabase::createDelivered(source.file("Zanfirel.mdb"), QVariant());
    // Only records of prefecture 26 go in, so the old town count stays far below the national one
    // and the count alone tells the two states apart.
    importPrefectures(source.file("Zanfirel.mdb"), source.file("KEN_ALL.CSV"), {"26"},
                      "2020/01/01");
    const int before = townCount(source.file("Zanfirel.mdb"));
    const int after = 124825;

    auto prepare = [&](const QString& dir) {
        // The database is copied because a refresh changes it; the large CSV is only linked.
        QFile::copy(source.file("Zanfirel.mdb"), dir + "/Zanfirel.mdb");
        QFile::link(source.file("KEN_ALL.CSV"), dir + "/KEN_ALL.CSV");
    };
    auto start = [](QProcess& p, const QString& dir) {
        p.setWorkingDirectory(dir);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(REFRESH_DRIVER, {});
        EXPECT_TRUE(p.waitForStarted());
    };

    // One whole refresh, to know how long one takes.
    qint64 whole;
    {
        WorkingTempDir dir;
        prepare(dir.path());
        QElapsedTimer t;
        QProcess p;
        t.start();
        start(p, dir.path());
        ASSERT_TRUE(p.waitForFinished(600000));
        // The time includes starting the process, so the kills below can also fall before the
        // refresh begins.
        whole = t.elapsed();
        ASSERT_EQ(p.exitCode(), 0);
        EXPECT_EQ(townCount(dir.file("Zanfirel.mdb")), after);
    }

    int sawBefore = 0;
    int sawAfter = 0;
    for (int i = 0; i < 30; ++i) {
        WorkingTempDir dir;
        prepare(dir.path());
        QProcess p;
        start(p, dir.path());
        // The upper bound is exclusive, hence the + 1: with whole at 9000, the delay is 0 to 9000
        // ms.
        const qint64 at = QRandomGenerator::global()->bounded(whole + 1);
        // Serves as a sleep that ends early if the driver finishes first; such a round must show
        // the new data.
        p.waitForFinished(static_cast<int>(at));
        p.kill();
        // The process must be gone before the directory is examined, or it could still be writing.
        p.waitForFinished();

        // What the next start of the program finds.
        Boxes boxes;
        auto w = openMainWindow();
        ASSERT_TRUE(child<QLabel>(*w, "Label11")->text().startsWith("最終更新日"))
            << "the database opens; killed at " << at << " ms of " << whole;
        // Closes the window before the test opens the file itself.
        w.reset();
        const int towns = townCount(dir.file("Zanfirel.mdb"));
        EXPECT_TRUE(towns == before || towns == after) << towns << " towns, killed at " << at;
        const QString date = TestDatabase::column(dir.file("Zanfirel.mdb"),
                                                  "SELECT Update.Update FROM [Update];", "Update")
                                 .join("");
        // Both sides must agree: the old date with the new towns fails, and so does a new date
        // with the old towns.
        EXPECT_EQ(date == "2020/01/01", towns == before) << "the date belongs to the data";
        (towns == before ? sawBefore : sawAfter)++;
    }
    std::printf(
        "refresh of %lld ms killed 30 times: %d left the data from before, %d the new data\n",
        whole, sawBefore, sawAfter);
}

} // namespace
