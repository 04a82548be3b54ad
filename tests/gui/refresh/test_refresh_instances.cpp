// Two instances of the program in one working directory, each a real process:
// refreshes started at once, and a window open across another's refresh.

#include "db/DBEngine.h"
#include "import/KinkiImport.h"
#include "support/ChooserDriver.h"
#include "support/Cp932Text.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const QString busy = "他の Zanfirel が郵便番号データを更新中です。"
                     "更新が終わってから、もう一度実行してください。";

QString today() {
    return QDate::currentDate().toString("yyyy/MM/dd");
}

int townCount(const QString& mdb) {
    Database db = DBEngine::OpenDatabase(mdb);
    Recordset rs = db.OpenRecordset("SELECT count(*) AS n FROM Town");
    return rs.Field("n").toInt();
}

QString date(const QString& mdb) {
    return TestDatabase::column(mdb, "SELECT Update.Update FROM [Update];", "Update").join(",");
}

// A driver process refreshing the named CSV file of the directory.
class Driver {
public:
    Driver(const QString& dir, const QString& csv) {
        p_.setWorkingDirectory(dir);
        p_.start(REFRESH_DRIVER, {csv});
        EXPECT_TRUE(p_.waitForStarted());
    }
    ~Driver() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    // Until its window is open and its refresh begins.
    bool waitUntilRefreshing() {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(60000))
                return false;
        return p_.readLine().trimmed() == "refreshing";
    }
    // Its end: true when it showed no information box; the boxes' texts and
    // when its refresh ended.
    bool finish() {
        EXPECT_TRUE(p_.waitForFinished(600000));
        for (const QString& line : QString::fromUtf8(p_.readAllStandardError()).split('\n'))
            if (line.startsWith("information: "))
                boxes << line.mid(13);
        for (const QString& line : QString::fromUtf8(p_.readAllStandardOutput()).split('\n'))
            if (line.startsWith("done "))
                endedAt = line.mid(5).toLongLong();
        return p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
    }
    QStringList boxes;
    qint64 endedAt = 0;

private:
    QProcess p_;
};

// Both refresh files of the whole country: one of them all records, the other
// all but the last, so that the file tells whose data it holds.
class TwoRefreshes : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SharedData::extractNational(source.file("KEN_ALL.CSV")));
        QFile all(source.file("KEN_ALL.CSV"));
        ASSERT_TRUE(all.open(QIODevice::ReadOnly));
        QByteArray bytes = all.readAll();
        bytes.chop(1);
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
        TestFiles::write(source.file("KEN_LESS.CSV"), bytes);
        TestDatabase::createDelivered(source.file("Zanfirel.mdb"), "2020/01/01");
        importPrefectures(source.file("Zanfirel.mdb"), source.file("KEN_ALL.CSV"), {"26"},
                          "2020/01/01");
    }
    void prepare(const QString& dir) {
        QFile::copy(source.file("Zanfirel.mdb"), dir + "/Zanfirel.mdb");
        for (const char* csv : {"KEN_ALL.CSV", "KEN_LESS.CSV"})
            QFile::link(source.file(csv), dir + "/" + csv);
    }

    WorkingTempDir source;
};

TEST_F(TwoRefreshes, AtOnceExactlyOneHappensAndTheOtherSaysSo) {
    const int all = 124825;
    const int less = all - 1;

    // One refresh alone, to know how long starting and refreshing take.
    qint64 ready;
    qint64 whole;
    {
        WorkingTempDir dir;
        prepare(dir.path());
        QElapsedTimer t;
        t.start();
        Driver alone(dir.path(), "KEN_ALL.CSV");
        ASSERT_TRUE(alone.waitUntilRefreshing());
        ready = t.elapsed();
        ASSERT_TRUE(alone.finish()) << alone.boxes.join(",").toStdString();
        whole = t.elapsed();
        ASSERT_EQ(townCount(dir.file("Zanfirel.mdb")), all);
    }
    // The second starts at these times after the first began its refresh, so
    // that it asks while the first holds the directory; -1: both start at once.
    const qint64 room = whole - 3 * ready;
    if (room < 0)
        GTEST_SKIP() << "starting (" << ready << " ms) takes too long beside refreshing (" << whole
                     << " ms)";
    const qint64 offsets[] = {-1, 0, room / 6, room / 3, room / 2};

    int firstWon = 0;
    int together = 0;
    int runs = 0;
    auto run = [&](qint64 offset) {
        ++runs;
        WorkingTempDir dir;
        prepare(dir.path());
        Driver first(dir.path(), "KEN_ALL.CSV");
        if (offset >= 0) {
            ASSERT_TRUE(first.waitUntilRefreshing());
            QThread::msleep(static_cast<unsigned long>(offset));
        }
        Driver second(dir.path(), "KEN_LESS.CSV");
        EXPECT_TRUE(second.waitUntilRefreshing());
        const bool firstRefreshed = first.finish();
        const bool secondRefreshed = second.finish();
        if (firstRefreshed && secondRefreshed) {
            // They did not meet (a machine slower for a while kept them apart):
            // each refreshed in turn, and the one that ended last holds the
            // file, complete, with its backup.
            const int last = second.endedAt > first.endedAt ? less : all;
            EXPECT_EQ(townCount(dir.file("Zanfirel.mdb")), last) << "in turn at " << offset;
            EXPECT_EQ(townCount(dir.file("Zanfirel.Bak")), last) << "in turn at " << offset;
            return;
        }
        ++together;

        ASSERT_TRUE(firstRefreshed || secondRefreshed)
            << "one of them refreshes, the second starting at " << offset
            << " ms; boxes: " << first.boxes.join(",").toStdString() << " / "
            << second.boxes.join(",").toStdString();
        EXPECT_EQ((firstRefreshed ? second : first).boxes, QStringList{busy})
            << "at " << offset << " ms";
        EXPECT_EQ((firstRefreshed ? first : second).boxes, QStringList());
        const int towns = townCount(dir.file("Zanfirel.mdb"));
        EXPECT_EQ(towns, firstRefreshed ? all : less) << "the data of the one that refreshed";
        EXPECT_EQ(date(dir.file("Zanfirel.mdb")), today());
        EXPECT_EQ(townCount(dir.file("Zanfirel.Bak")), towns) << "its backup";
        EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.New")));
        firstWon += firstRefreshed;
    };
    for (const qint64 offset : offsets)
        run(offset);
    // A machine busy with other work can keep them apart at every offset:
    // started at once again until they have met twice, or given up.
    for (int again = 0; together < 2 && again < 12; ++again)
        run(again % 2 == 0 ? -1 : 0);
    EXPECT_GE(together, 2) << "the two refreshes must meet when started at once";
    std::printf("refresh of %lld ms, %lld ms to start: %d of %d at once, the first won %d\n", whole,
                ready, together, runs, firstWon);
}

QString rec(const char* gov, const char* newCode, const char* prefKana, const char* cityKana,
            const char* pref, const char* city, const char* town) {
    return QStringLiteral(
               "%1,\"602  \",\"%2\",\"%3\",\"%4\",\"ﾁｮｳ\",\"%5\",\"%6\",\"%7\",0,0,0,0,0,0\r\n")
        .arg(gov, newCode, prefKana, cityKana, pref, city, town);
}

TEST(RefreshElsewhere, AWindowOpenAcrossAnotherInstancesRefreshesShowsTheirData) {
    WorkingTempDir dir;
    Boxes boxes;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), "2020/01/01");
    TestDatabase::importCsv(dir.file("Zanfirel.mdb"), rec("26101", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ",
                                                          "京都府", "京都市北区", "旧町"));
    TestFiles::write(
        dir.file("osaka.csv"),
        Cp932Text::encode(
            rec("27127", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "大阪府", "大阪市北区", "梅田") +
            rec("28101", "6580000", "ﾋｮｳｺﾞｹﾝ", "ｺｳﾍﾞｼﾋｶﾞｼﾅﾀﾞｸ", "兵庫県", "神戸市東灘区", "町")));
    TestFiles::write(dir.file("nara.csv"), Cp932Text::encode(rec("29201", "6300000", "ﾅﾗｹﾝ", "ﾅﾗｼ",
                                                                 "奈良県", "奈良市", "奈良")));
    auto w = openMainWindow();
    choose(*w, "LAreas", "近畿");
    ASSERT_EQ(items(*w, "LAdDiv"), QStringList{"京都府"});

    // The user goes to the other instance's window, refreshes there, and
    // comes back.
    QWidget other;
    auto refreshElsewhere = [&](const char* csv) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        Driver elsewhere(dir.path(), csv);
        ASSERT_TRUE(elsewhere.finish()) << elsewhere.boxes.join(",").toStdString();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    };
    refreshElsewhere("osaka.csv");
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  " + today());
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
    choose(*w, "LAreas", "近畿");
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"大阪府", "兵庫県"}));

    // A second refresh there deletes the file this window first opened.
    refreshElsewhere("nara.csv");
    choose(*w, "LAreas", "近畿");
    EXPECT_EQ(items(*w, "LAdDiv"), QStringList{"奈良県"});

    // Its own refresh works on the file in place.
    ChooserDriver chooser({"osaka.csv"});
    w->Menu_DbSet_Click();
    EXPECT_TRUE(boxes.shown.size() == 2 && boxes.shown[1].question) << "no information box";
    choose(*w, "LAreas", "近畿");
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"大阪府", "兵庫県"}));
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
}

} // namespace
