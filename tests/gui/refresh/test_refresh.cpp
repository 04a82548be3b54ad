// The chooser and the refresh procedure on real files in a temporary working
// directory, with the real windows on the offscreen platform.

#include "RefreshWindowTest.h"
#include "base/AppError.h"
#include "db/DBEngine.h"
#include "gui/ui/MousePointer.h"
#include "import/FileSystem.h"
#include "import/InputChannel.h"
#include "import/RefreshLock.h"
#include "import/SelectedCSV.h"
#include "support/ChooserDriver.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Three towns in two cities, 大阪市北区 standing twice. Both prefectures, 大阪府 and 兵庫県, appear under 近畿
// as 京都府 of the old data does, so choosing 近畿 shows whether the window reads the old tables or the
// new.
const QString newData = kenAllRecord("27127", "602  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ﾁｮｳ",
                                     "大阪府", "大阪市北区", "梅田") +
                        kenAllRecord("27127", "602  ", "5300002", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ﾁｮｳ",
                                     "大阪府", "大阪市北区", "曽根崎") +
                        kenAllRecord("28101", "602  ", "6580000", "ﾋｮｳｺﾞｹﾝ", "ｺｳﾍﾞｼﾋｶﾞｼﾅﾀﾞｸ", "ﾁｮｳ",
                                     "兵庫県", "神戸市東灘区", "町");

// Adds to the shared fixture a valid KEN_ALL.CSV in code page 932, so that a test has a file to
// refresh from and can put others beside it.
class Refresh : public RefreshWindowTest {
protected:
    void SetUp() override {
        TestFiles::write(dir.file("KEN_ALL.CSV"), Cp932Text::encode(newData));
        RefreshWindowTest::SetUp();
    }

    // What a refresh left in the directory, without its input. Folders are not listed, which the
    // test with a folder named Zanfirel.Bak relies on. The sort goes by character code, capitals
    // first: Zanfirel.New, Zanfirel.mdb, bad.csv.
    QStringList files() {
        QStringList names = QDir(dir.path()).entryList(QDir::Files);
        names.removeAll("KEN_ALL.CSV");
        names.sort();
        return names;
    }
    QStringList refreshWithBytes(const QByteArray& bytes) {
        TestFiles::write(dir.file("bad.csv"), bytes);
        return refreshWith("bad.csv");
    }
};

TEST_F(Refresh, TheChooserListsTheCsvFilesWhateverTheirCase) {
    // notes.txt has another ending and csv is a bare name without a dot, so neither may be listed.
    for (const char* name : {"b.csv", "A.CSV", "データ 2.Csv", "notes.txt", "csv"})
        TestFiles::write(dir.file(QString::fromUtf8(name)), "x");
    SelectedCSV() = "left from before";
    // Without names to choose, the driver just closes the chooser.
    ChooserDriver chooser;
    w->Menu_DbSet_Click();
    // The order ignores case as well: A.CSV, b.csv, KEN_ALL.CSV, and the Japanese name last.
    EXPECT_EQ(chooser.listed, (QStringList{"A.CSV", "b.csv", "KEN_ALL.CSV", "データ 2.Csv"}));
    EXPECT_EQ(SelectedCSV(), "") << "reset when the chooser loads";
    EXPECT_TRUE(boxes.shown.empty()) << "closing the chooser asks nothing";
    EXPECT_EQ(date(mdb()), "2020/01/01");
    EXPECT_FALSE(InputChannel::number1().IsOpen());
}

TEST_F(Refresh, NoForOneFileThenYesForAnotherConfirmsTheSecond) {
    TestFiles::write(dir.file("其の他 file.csv"), "x");
    boxes.answer = MessageBox::No;
    {
        // The inner block ends this driver before the next one is made.
        ChooserDriver chooser({"其の他 file.csv"});
        w->Menu_DbSet_Click();
        EXPECT_TRUE(chooser.stayedOpen);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "ファイル 其の他 file.csv で最新に更新します。");
        EXPECT_EQ(boxes.shown[0].title, "最新指定");
        // A file refused with No must not stay selected.
        EXPECT_EQ(SelectedCSV(), "");
    }
    int questions = 0;
    // This takes the place of the fixture's own hook, so it has to record the boxes itself. The
    // first question gets No and those after it Yes.
    MessageBox::setTestHook([&](const MessageBox::Shown& s) {
        boxes.shown.push_back(s);
        return ++questions == 1 ? MessageBox::No : MessageBox::Yes;
    });
    ChooserDriver chooser({"其の他 file.csv", "KEN_ALL.CSV"});
    boxes.shown.clear();
    w->Menu_DbSet_Click();
    EXPECT_FALSE(chooser.stayedOpen);
    EXPECT_EQ(SelectedCSV(), "KEN_ALL.CSV");
    // Box 0 asked about the first file and got No, box 1 asked about KEN_ALL.CSV and got Yes, so
    // box 2 is the question before the data is replaced.
    EXPECT_EQ(boxes.shown[2].text, "現在の郵便番号データをすべて削除し最新に更新します。");
    EXPECT_EQ(boxes.shown[2].title, "Zanfirel");
    EXPECT_EQ(towns(mdb()), (QStringList{"梅田", "曽根崎", "町"}));
}

TEST_F(Refresh, ASuccessfulRefreshSwapsInTheCompactedFileAndKeepsTheBackup) {
    // Choices made on the old data, to see below which of them the refresh resets and which it
    // leaves.
    choose(*w, "LAreas", "近畿");
    choose(*w, "LAdDiv", "京都府");
    const QString address = child<QLineEdit>(*w, "TName")->text();
    EXPECT_TRUE(refreshWith("KEN_ALL.CSV").isEmpty());
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  " + today());
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
    // The areas are loaded afresh, so none is selected although 近畿 was before.
    EXPECT_EQ(child<ListBox>(*w, "LAreas")->ListIndex(), -1);
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"京都府"})) << "the lists below stay";
    EXPECT_EQ(child<QLineEdit>(*w, "TName")->text(), address);
    EXPECT_EQ(MousePointer::get(w.get()), 0);
    // No Zanfirel.New is left, as it has become Zanfirel.mdb.
    EXPECT_EQ(files(), (QStringList{"Zanfirel.Bak", "Zanfirel.mdb"}));
    EXPECT_EQ(towns(mdb()), (QStringList{"梅田", "曽根崎", "町"}));
    // The backup holds the new towns, not the old: the tables are rebuilt and stamped in
    // Zanfirel.mdb first, and that file is then renamed to Zanfirel.Bak when its compacted copy
    // takes its place.
    EXPECT_EQ(towns(dir.file("Zanfirel.Bak")), towns(mdb()));
    EXPECT_EQ(date(dir.file("Zanfirel.Bak")), today());
    EXPECT_FALSE(InputChannel::number1().IsOpen());

    choose(*w, "LAreas", "近畿");
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"大阪府", "兵庫県"}));

    // A second refresh replaces the first backup and numbers its cities on.
    TestDatabase::execute(dir.file("Zanfirel.Bak"), "Delete Town.* FROM Town");
    EXPECT_TRUE(refreshWith("KEN_ALL.CSV").isEmpty());
    // The towns of the first backup were deleted just before, so three towns here show that the
    // file was replaced.
    EXPECT_EQ(towns(dir.file("Zanfirel.Bak")).size(), 3);
    // Two cities take two numbers in each refresh. After the second they are 3 and 4, so the
    // numbering does not begin again at 1 when the table is emptied.
    EXPECT_EQ(TestDatabase::column(mdb(), "SELECT * FROM Cities", "CitiesCD"),
              (QStringList{"3", "4"}));
}

TEST_F(Refresh, AnsweringNoChangesNothingAndLeavesTheChannelOpen) {
    // The question about the file begins with ファイル and gets Yes. The later one, about deleting the
    // data, gets No.
    MessageBox::setTestHook([&](const MessageBox::Shown& s) {
        return s.text.startsWith("ファイル") ? MessageBox::Yes : MessageBox::No;
    });
    {
        ChooserDriver chooser({"KEN_ALL.CSV"});
        w->Menu_DbSet_Click();
    }
    // Puts back a hook that records the boxes, because refreshWith below reads its result from
    // them.
    MessageBox::setTestHook([&](const MessageBox::Shown& s) {
        boxes.shown.push_back(s);
        return boxes.answer;
    });
    // The file is opened before the second question is asked, and No leaves without closing it.
    EXPECT_TRUE(InputChannel::number1().IsOpen());
    EXPECT_EQ(towns(mdb()), QStringList{"旧町"});
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
    EXPECT_TRUE(refreshWith("KEN_ALL.CSV").isEmpty()) << "the next refresh closes it first";
    EXPECT_EQ(towns(mdb()).size(), 3);
}

TEST_F(Refresh, BadInputShowsAClearBoxAndLeavesTheDatabaseAsItWas) {
    // Each case gives the bytes and a piece of the text the box must show. newData has three
    // records, so the one cut off after it is record 4. The replacements work on a copy, since
    // replace changes the string itself. The binary file needs its length, 12, as a plain string
    // would end at the first zero byte, and \x7f stands apart from ELF because E would be read as
    // another hexadecimal digit.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* saying;
    } cases[] = {
        {"ends inside a record", Cp932Text::encode(newData + "27127,\"530\""), "レコード 4 は"},
        {"14 items on a line",
         Cp932Text::encode(QString(newData).replace(",0,0,0,0,0,0\r\n", ",0,0,0,0,0\r\n")),
         "レコード"},
        {"16 items on a line",
         Cp932Text::encode(QString(newData).replace(",0,0,0,0,0,0\r\n", ",0,0,0,0,0,0,0\r\n")),
         "レコード 1 は"},
        {"bytes not in code page 932", "27127,\"530\",\"5300001\",\"\x85\x40\"", "932"},
        {"a binary file",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0\0\0",
                    12),
         "932"},
    };
    // All cases run on one database and one window, so each also needs the one before it to have
    // left them usable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList infos = refreshWithBytes(c.bytes);
        EXPECT_EQ(infos.size(), 1);
        // value(0) gives an empty text when no box was shown, so the checks below fail without
        // reaching past the end of the list.
        const QString info = infos.value(0);
        EXPECT_TRUE(info.contains(QString::fromUtf8(c.saying))) << info.toStdString();
        EXPECT_TRUE(info.contains("bad.csv")) << info.toStdString();
        EXPECT_EQ(towns(mdb()), QStringList{"旧町"});
        EXPECT_EQ(date(mdb()), "2020/01/01");
        // Neither a backup nor a new file: the refresh stopped before the compaction.
        EXPECT_EQ(files(), (QStringList{"Zanfirel.mdb", "bad.csv"}));
        EXPECT_EQ(MousePointer::get(w.get()), 0);
        choose(*w, "LAreas", "近畿");
        EXPECT_EQ(items(*w, "LAdDiv"), QStringList{"京都府"}) << "browsing goes on";
    }
}

// A file without records is valid input, not an error: the old towns go and the date is stamped.
TEST_F(Refresh, AnEmptyFileRefreshesToEmptyTables) {
    EXPECT_TRUE(refreshWithBytes("").isEmpty());
    EXPECT_TRUE(towns(mdb()).isEmpty());
    EXPECT_EQ(date(mdb()), today());
    // The areas do not come from the CSV file, so all eight stay, while the prefectures under them
    // are gone with the towns.
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
    choose(*w, "LAreas", "近畿");
    EXPECT_TRUE(items(*w, "LAdDiv").isEmpty());
}

TEST_F(Refresh, AFileRemovedAfterItWasChosenIsReported) {
    TestFiles::write(dir.file("gone.csv"), "x");
    // Plays the user inside the chooser. The double click asks its question and gets Yes before it
    // returns, so the file vanishes after it was chosen and before the refresh opens it.
    NewCSVSel::setTestHook([&](NewCSVSel& chooser) {
        auto* list = chooser.findChild<QListWidget*>("File1");
        list->setCurrentItem(list->findItems("gone.csv", Qt::MatchExactly).first());
        chooser.File1_DblClick();
        QFile::remove(dir.file("gone.csv"));
    });
    w->Menu_DbSet_Click();
    NewCSVSel::setTestHook({});
    // The question about the file and then the error. The question about deleting the data does
    // not come, since opening the file fails before it.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(boxes.shown[1].question);
    EXPECT_TRUE(boxes.shown[1].text.contains("gone.csv")) << boxes.shown[1].text.toStdString();
    EXPECT_FALSE(InputChannel::number1().IsOpen());
    EXPECT_EQ(towns(mdb()), QStringList{"旧町"});
}

TEST_F(Refresh, AReadOnlyWorkingDirectoryIsReportedAndLosesNothing) {
    // Root writes through permission bits; an immutable directory stops it too.
    if (QProcess::execute("chattr", {"+i", dir.path()}) != 0)
        GTEST_SKIP() << "cannot make the directory immutable here";
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    // Taken back before the first check that can end the test, because an immutable directory
    // could not be removed afterwards.
    QProcess::execute("chattr", {"-i", dir.path()});
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(towns(mdb()), QStringList{"旧町"});
    EXPECT_EQ(date(mdb()), "2020/01/01");
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
}

TEST_F(Refresh, AStaleNewFileFailsTheCompactionAndBrowsingGoesOn) {
    // These five bytes do not look like a copy left by a stopped compaction, so the file is
    // neither removed nor overwritten, and the compaction fails on its name. The next test has a
    // leftover that is recognised.
    TestFiles::write(dir.file("Zanfirel.New"), "stale");
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("Zanfirel.New")) << infos[0].toStdString();
    EXPECT_EQ(towns(mdb()).size(), 3) << "the tables were rebuilt and stamped before";
    EXPECT_EQ(date(mdb()), today());
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  " + today())
        << "the window shows what the database holds";
    EXPECT_EQ(files(), (QStringList{"Zanfirel.New", "Zanfirel.mdb"})) << "not made by it";
    choose(*w, "LAreas", "近畿");
    // Both prefectures of the new data can be read, so the window has the database open again
    // after the failure.
    EXPECT_EQ(items(*w, "LAdDiv").size(), 2);
}

// A refresh killed during its compaction leaves the copy it began, without
// its first page: the next refresh removes it and completes.
TEST_F(Refresh, TheNewFileOfAStoppedCompactionDoesNotStopTheNextRefresh) {
    // A first page of 4096 zero bytes with data after it: the sign by which the leftover is told
    // from a file that is not the refresh's own.
    TestFiles::write(dir.file("Zanfirel.New"), QByteArray(4096, 0) + QByteArray(4096, 'x'));
    EXPECT_EQ(refreshWith("KEN_ALL.CSV"), QStringList());
    EXPECT_EQ(files(), (QStringList{"Zanfirel.Bak", "Zanfirel.mdb"}));
    EXPECT_EQ(towns(mdb()).size(), 3);
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  " + today());
}

// What a box says of a failure of the file: what happened and which file, in
// words, without the engine's text or the statement it ran.
void expectPlainWords(const QString& text) {
    // Compared without regard to case, so the engine's keywords are found in its messages too. The
    // failures do not end the check, so a text with several such words reports each.
    for (const char* engineWord :
         {"INSERT", "SELECT", "UPDATE", "DELETE", "database", "disk", "locked", "readonly", "SQL"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(engineWord), Qt::CaseInsensitive))
            << text.toStdString();
    EXPECT_LT(text.size(), 200) << text.toStdString();
}

TEST_F(Refresh, AFileThatAnotherProgramHoldsIsSaidToBeInUse) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qPrintable(mdb()), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps the refresh from using the file until
    // it is rolled back.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    // Released before the checks: an ASSERT that ends the test would otherwise leave the lock, and
    // the towns could not be read below.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("Zanfirel.mdb")) << infos[0].toStdString();
    EXPECT_TRUE(infos[0].contains("ほかのプログラムが使用中")) << infos[0].toStdString();
    expectPlainWords(infos[0]);
    EXPECT_EQ(towns(mdb()), QStringList{"旧町"});
}

TEST_F(Refresh, AFileThatCannotBeWrittenIsSaidSo) {
    // Root writes through permission bits; an immutable file stops it too.
    if (QProcess::execute("chattr", {"+i", mdb()}) != 0)
        GTEST_SKIP() << "cannot make the file immutable here";
    // The window is opened again so that it meets the file as one it cannot write from the start.
    w = openMainWindow();
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    // Made writable again before the checks, so that the directory can be removed even when one of
    // them ends the test.
    QProcess::execute("chattr", {"-i", mdb()});
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("Zanfirel.mdb")) << infos[0].toStdString();
    EXPECT_TRUE(infos[0].contains("書き込めません")) << infos[0].toStdString();
    expectPlainWords(infos[0]);
    EXPECT_EQ(towns(mdb()), QStringList{"旧町"});
}

// A refresh on a disk that fills up says so, in a box of a few lines, and
// keeps the data.
TEST(RefreshOnAFullDisk, SaysThatTheDiskIsFullAndKeepsTheData) {
    WorkingTempDir dir;
    Boxes boxes;
    const QString small = dir.file("small");
    QDir().mkdir(small);
    // Mounting needs rights that an ordinary user lacks. The test is skipped where it fails.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1536k", "tmpfs", small}) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // The process first leaves the mounted directory, as a file system that is someone's working
    // directory cannot be unmounted. The guard is declared after dir and so runs before the
    // directory is removed.
    const auto unmount = qScopeGuard([&] {
        QDir::setCurrent(dir.path());
        QProcess::execute("umount", {small});
    });
    ASSERT_TRUE(QDir::setCurrent(small));
    TestDatabase::createDelivered("Zanfirel.mdb", "2020/01/01");
    TestDatabase::importCsv("Zanfirel.mdb", oldTowns);
    QString csv;
    // Each name has 290 characters of two bytes, so 1000 records take over 580 KB of the 1536 KB
    // in the CSV file alone. The database must then hold the same names again, for which there is
    // no room. The number at the end keeps the names apart.
    for (int i = 0; i < 1000; ++i)
        csv += kenAllRecord("27127", "530  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ﾁｮｳ", "大阪府",
                            "大阪市北区", QString(290, u'町') + QString::number(i));
    TestFiles::write("KEN_ALL.CSV", Cp932Text::encode(csv));
    InputChannel::number1().Close();
    {
        // The block ends the window, and with it its hold on the database file, before the file
        // system is unmounted.
        auto w = openMainWindow();
        ChooserDriver chooser({"KEN_ALL.CSV"});
        w->Menu_DbSet_Click();
    }
    // An open CSV file on the channel would keep the small file system busy too.
    InputChannel::number1().Close();
    QStringList infos;
    for (const auto& shown : boxes.shown)
        if (!shown.question)
            infos << shown.text;
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("ディスクがいっぱい")) << infos[0].toStdString();
    EXPECT_TRUE(infos[0].contains("Zanfirel.mdb")) << infos[0].toStdString();
    expectPlainWords(infos[0]);
    // The deletion of the old town was undone along with the records that had been added.
    EXPECT_EQ(TestDatabase::column("Zanfirel.mdb", "SELECT * FROM Town", "TownName"),
              QStringList{"旧町"});
}

TEST_F(Refresh, AFailedSecondRenamePutsTheBackupBack) {
    // The swap has two renames, Zanfirel.mdb to Zanfirel.Bak and then Zanfirel.New to
    // Zanfirel.mdb. The hook lets the first pass and fails the second, the moment when no file
    // bears the database's name.
    FileSystem::setRenameHook([](const QString& from, const QString&) {
        if (from.endsWith("Zanfirel.New"))
            throw AppError(ErrorNumber::PathFileAccessError, "ディスクのエラー (試験)");
    });
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    // The hook serves the whole process and would fail the swaps of later tests.
    FileSystem::setRenameHook({});
    EXPECT_EQ(infos, QStringList{"ディスクのエラー (試験)"});
    // The backup that is put back was already rebuilt and stamped, so the new towns and today's
    // date stand although the swap failed.
    EXPECT_EQ(towns(mdb()).size(), 3);
    EXPECT_EQ(date(mdb()), today());
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"}) << "the compacted copy is not left behind";
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  " + today());
    EXPECT_EQ(MousePointer::get(w.get()), 0);
    choose(*w, "LAreas", "近畿");
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"大阪府", "兵庫県"})) << "reopened on the data";
}

TEST_F(Refresh, AFailedSwapLeavesNoNewFileToStopTheNextRefresh) {
    // A folder bearing the backup's name stands in the way of the first rename, so the swap fails
    // before Zanfirel.mdb has moved.
    QDir().mkdir(dir.file("Zanfirel.Bak"));
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("Zanfirel.Bak")) << infos[0].toStdString();
    // The folder itself is not listed. What matters is that Zanfirel.New was removed, as a
    // leftover could stop the next compaction.
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
    EXPECT_EQ(towns(mdb()).size(), 3);
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  " + today());
    EXPECT_EQ(items(*w, "LAreas").size(), 8);
    EXPECT_EQ(MousePointer::get(w.get()), 0);
    choose(*w, "LAreas", "近畿");
    EXPECT_EQ(items(*w, "LAdDiv"), (QStringList{"大阪府", "兵庫県"}));

    QDir().rmdir(dir.file("Zanfirel.Bak"));
    // With the folder gone the same window completes a refresh, so the failure left nothing behind
    // that hinders it.
    EXPECT_EQ(refreshWith("KEN_ALL.CSV"), QStringList());
    EXPECT_EQ(files(), (QStringList{"Zanfirel.Bak", "Zanfirel.mdb"}));
}

TEST_F(Refresh, WhileAnotherRefreshRunsItIsSaidAndNothingChanges) {
    // The lock is held by the test itself, in the same process, and the refresh must still find it
    // taken. It is released when the test ends.
    const RefreshLock elsewhere;
    ASSERT_TRUE(elsewhere.held());
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    EXPECT_EQ(infos, QStringList{"他の Zanfirel が郵便番号データを更新中です。"
                                 "更新が終わってから、もう一度実行してください。"});
    EXPECT_EQ(towns(mdb()), QStringList{"旧町"});
    EXPECT_EQ(date(mdb()), "2020/01/01");
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  2020/01/01");
    EXPECT_EQ(MousePointer::get(w.get()), 0);
    EXPECT_TRUE(InputChannel::number1().IsOpen()) << "as after No, for the next refresh";
}

TEST_F(Refresh, AFileSwappedInByAnotherInstanceIsTheOneRefreshed) {
    TestDatabase::createDelivered(dir.file("other.mdb"), "2026/05/26");
    // Does what another instance's swap does, under the open window: an open connection would go
    // on with the old file, now named Zanfirel.Bak, and not with the one now named Zanfirel.mdb.
    ASSERT_EQ(std::rename(qPrintable(mdb()), qPrintable(dir.file("Zanfirel.Bak"))), 0);
    ASSERT_EQ(std::rename(qPrintable(dir.file("other.mdb")), qPrintable(mdb())), 0);
    EXPECT_EQ(refreshWith("KEN_ALL.CSV"), QStringList());
    EXPECT_EQ(towns(mdb()), (QStringList{"梅田", "曽根崎", "町"}));
    // The refresh makes the file it rebuilt its backup, so today's date here shows that it worked
    // on the file swapped in. The label of the window agrees with it.
    EXPECT_EQ(date(dir.file("Zanfirel.Bak")), today()) << "the other instance's file, refreshed";
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  " + today());
}

TEST_F(Refresh, WithoutAnOpenDatabaseTheRefreshFailsAndCreatesNothing) {
    // The window is closed first, so that the file is removed while nothing has it open.
    w.reset();
    QFile::remove(mdb());
    w = openMainWindow();
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    ASSERT_EQ(infos.size(), 1);
    // SQLite would by default create a missing file on opening. Neither the start nor the refresh
    // may leave such an empty database.
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(MousePointer::get(w.get()), 0);
}

// A file the start-up refused quietly is refused by the refresh with the reason.
TEST_F(Refresh, AFileWithATriggerIsRefusedWithTheReasonAndKeepsItsData) {
    w.reset();
    // A refresh deletes the old towns, so this trigger would empty the areas as well, which the
    // CSV file does not bring back.
    TestDatabase::rawExecute(mdb(), "CREATE TRIGGER Wipe AFTER DELETE ON Town BEGIN "
                                    "DELETE FROM Areas; END");
    w = openMainWindow();
    // Read after the window has opened, so the comparison covers the refresh alone.
    const QByteArray before = [&] {
        QFile f(mdb());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QStringList infos = refreshWith("KEN_ALL.CSV");
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("トリガー")) << infos[0].toStdString();
    QFile f(mdb());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every byte is compared, which also shows changes that a look at the towns would miss.
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
    EXPECT_EQ(MousePointer::get(w.get()), 0);
}

// The directory is as it stands between the two renames: the old file is already Zanfirel.Bak, the
// compacted one still Zanfirel.New, and there is no Zanfirel.mdb. The fixture would have made one,
// so it is not used.
TEST(RefreshStartUp, ASwapStoppedBetweenItsRenamesIsCompletedAtStart) {
    WorkingTempDir dir;
    Boxes boxes;
    TestDatabase::createDelivered(dir.file("Zanfirel.Bak"), "2026/05/26");
    TestDatabase::createDelivered(dir.file("Zanfirel.New"), "2026/05/26");
    auto w = openMainWindow();
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), "最終更新日  2026/05/26");
    // The start carried out the second rename, so the new file is gone under its old name and
    // there as Zanfirel.mdb.
    EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.New")));
    EXPECT_TRUE(QFile::exists(dir.file("Zanfirel.mdb")));
}

// At the window's size from the layout, the instruction shows whole, every
// line inside its window, and the list is written in the window's own font
// family at 12 pt, as the layout gives it.
TEST_F(Refresh, TheChoosersInstructionShowsWholeAndItsListInTheWindowsFont) {
    for (const char* name : {"ken_all.zip", "jigyosyo.zip", "utf_ken_all.zip"})
        TestFiles::write(dir.file(QString::fromUtf8(name)), "x");
    // The checks stand in a hook, which would pass unnoticed if the chooser did not open.
    bool looked = false;
    NewCSVSel::setTestHook([&](NewCSVSel& chooser) {
        looked = true;
        auto* instruction = chooser.findChild<QLabel*>("Label2");
        auto* list = chooser.findChild<QListWidget*>("File1");
        ASSERT_TRUE(instruction && list);
        // The text is wrapped at the label's own width in a rectangle far higher than needed, so
        // the height that comes back is what the lines take and is not cut to the label.
        const QRect text = instruction->fontMetrics().boundingRect(
            QRect(0, 0, instruction->width(), 10000), Qt::TextWordWrap, instruction->text());
        EXPECT_LE(text.height(), instruction->height()) << "the instruction's lines fit";
        EXPECT_LE(instruction->geometry().bottom(), chooser.height());
        EXPECT_EQ(list->font().family(), chooser.font().family());
        EXPECT_EQ(list->font().pointSizeF(), 12);
        QDir().mkpath(SCREENSHOTS);
        EXPECT_TRUE(chooser.grab().save(SCREENSHOTS "/chooser.png"));
        // Menu_DbSet_Click returns once the chooser is closed.
        chooser.close();
    });
    w->Menu_DbSet_Click();
    NewCSVSel::setTestHook({});
    EXPECT_TRUE(looked);
}

} // namespace
