// zanfirel-lookup --changes, the built command on a database that the
// program's refreshes recorded their changes in.

#include "CommandRun.h"
#include "changes/DataRefresh.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The update argument holds the last two items together: "2,6" turns the ending ",0,0" into
// ",2,6", a removal, and "1,5" marks an addition.
QString makihara(const char* name, const char* update) {
    return kenAllRecord("15202", "94024", "9402416", "ﾆｲｶﾞﾀｹﾝ", "ﾅｶﾞｵｶｼ", "ﾖｲﾀﾏﾁﾏｷﾊﾗ", "新潟県",
                        "長岡市", QString::fromUtf8(name))
        .replace(QStringLiteral(",0,0\r\n"), QStringLiteral(",%1\r\n").arg(update));
}

// Gives the command a log of two refreshes to read: a whole file in April that adds two towns,
// then a May pair that corrects the name of one.
class ChangesCommand : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(database);
        // Local to SetUp, so this handle is gone before a test starts the command on the same
        // file.
        Database db = DBEngine::OpenDatabase(database);
        ImportState state;
        TestFiles::write(dir.file("KEN_ALL.CSV"),
                         Cp932Text::encode(makihara("与板町槇原", "0,0") +
                                           kenAllRecord("26102", "602", "6028000", "ｷｮｳﾄﾌ",
                                                        "ｷｮｳﾄｼｶﾐｷﾞｮｳｸ", "ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "京都府",
                                                        "京都市上京区", "以下に掲載がない場合")));
        InputChannel whole;
        whole.Open(dir.file("KEN_ALL.CSV"), InputChannel::Encoding::FromContent);
        // The data date, 2026/04/28, differs from the time of the refresh, so the tests can tell
        // which of the two --since goes by.
        importRecordingChanges(db, whole, state, dir.file("KEN_ALL.CSV"), "2026/04/30",
                               "2026/04/30 09:00:00", QDate(2026, 4, 28));
        TestFiles::write(dir.file("del_2605.csv"),
                         Cp932Text::encode(makihara("与板町槇原", "2,6")));
        TestFiles::write(dir.file("add_2605.csv"),
                         Cp932Text::encode(makihara("与板町槙原", "1,5")));
        InputChannel difference;
        // Only the additions are chosen. The removals written beside them are brought in by the
        // refresh, and the log names both files, removals first.
        difference.Open(dir.file("add_2605.csv"), InputChannel::Encoding::FromContent);
        refreshPostalData(db, difference, state, dir.file("add_2605.csv"), "2026/05/31",
                          "2026/05/31 10:15:00");
    }
    WorkingTempDir dir;
    const QString database = dir.file("Zanfirel.mdb");
};

// Fifteen fields: the data date, the time of the refresh, the files, the subject, the change, the
// prefecture and city, then code, name, kana and place before and after. The data date 2026/05/01
// is the first day of the month that 2605 names.
const QByteArray renamed =
    "2026/05/01\t2026/05/31 10:15:00\tdel_2605.csv、add_2605.csv\t町域\t名称変更"
    "\t新潟県\t長岡市\t940-2416\t与板町槇原\tﾖｲﾀﾏﾁﾏｷﾊﾗ\t新潟県長岡市\t940-2416"
    "\t与板町槙原\tﾖｲﾀﾏﾁﾏｷﾊﾗ\t新潟県長岡市\n";

TEST_F(ChangesCommand, ListsEveryRefreshsChangesOldestFirst) {
    const CommandRun run = runCommand({"--changes", "--db", database});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QList<QByteArray> lines = run.output.split('\n');
    // Two towns added in April, one renamed in May, and the empty piece that split leaves after
    // the last line feed.
    ASSERT_EQ(lines.size(), 4) << run.output.toStdString();
    // An added town has nothing before it, so its four old fields are empty and five tabs stand in
    // a row.
    EXPECT_TRUE(lines[0].startsWith("2026/04/28\t2026/04/30 09:00:00\tKEN_ALL.CSV\t町域\t追加\t"
                                    "新潟県\t長岡市\t\t\t\t\t940-2416\t与板町槇原"))
        << lines[0].toStdString();
    EXPECT_EQ(lines[2] + '\n', renamed);
}

TEST_F(ChangesCommand, SinceADateKeepsTheLaterRefreshes) {
    // The date given is itself included, since the May data is dated 2026/05/01.
    EXPECT_EQ(runCommand({"--changes", "--since", "2026-05-01", "--db", database}).output, renamed);
    EXPECT_EQ(runCommand({"--changes", "--since=2026-06-01", "--db", database}).output, "");
    const CommandRun json =
        runCommand({"--changes", "--json", "--since", "2026-04-29", "--db", database});
    // One object alone is expected. April's refresh ran on 2026/04/30, after the date asked for,
    // but its data is of 2026/04/28, so --since goes by the data date.
    EXPECT_EQ(json.output,
              "{\"date\":\"2026/05/01\",\"refreshed\":\"2026/05/31 10:15:00\",\"file\":"
              "\"del_2605.csv、add_2605.csv\",\"subject\":\"町域\",\"change\":\"名称変更\","
              "\"prefecture\":\"新潟県\",\"city\":\"長岡市\",\"old_code\":\"940-2416\","
              "\"old_name\":\"与板町槇原\",\"old_kana\":\"ﾖｲﾀﾏﾁﾏｷﾊﾗ\",\"old_place\":"
              "\"新潟県長岡市\",\"new_code\":\"940-2416\",\"new_name\":\"与板町槙原\","
              "\"new_kana\":\"ﾖｲﾀﾏﾁﾏｷﾊﾗ\",\"new_place\":\"新潟県長岡市\"}\n");
}

TEST_F(ChangesCommand, RefusesABadDateAndAnUnreadableDatabase) {
    // A month that does not exist, slashes in place of hyphens, and a word: all three get the same
    // refusal and nothing on standard output.
    for (const char* date : {"2026-13-01", "2026/05/01", "yesterday"}) {
        const CommandRun run = runCommand({"--changes", "--since", date, "--db", database});
        EXPECT_EQ(run.status, 2) << date;
        EXPECT_TRUE(run.errors.contains("--since needs a date as YYYY-MM-DD")) << date;
        EXPECT_EQ(run.output, "");
    }
    TestFiles::write(dir.file("not.mdb"), "not a database");
    const CommandRun run = runCommand({"--changes", "--db", dir.file("not.mdb")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.contains("cannot read the database")) << run.errors.toStdString();
}

// A book converted before the refresh of May: its row of 与板町槇原, whose
// name the May data corrected, is listed with the check of its address now.
TEST_F(ChangesCommand, ABookConvertedBeforeIsCheckedAgainstTheChange) {
    // 佐藤's code 602-8000 came in with the April data and did not change in May, so that row must
    // not be listed.
    TestFiles::write(dir.file("book.csv"),
                     QStringLiteral("氏名,郵便番号,住所\r\n山田,940-2416,新潟県長岡市与板町槇原\r\n"
                                    "佐藤,602-8000,京都府京都市上京区\r\n")
                         .toUtf8());
    const CommandRun run = runCommand(
        {"--book", dir.file("book.csv"), "--changes-since", "2026-05-01", "--db", database});
    // Status 1 says that some row is affected. The later run, which finds none, exits 0.
    EXPECT_EQ(run.status, 1) << run.errors.toStdString();
    const QList<QByteArray> items = run.output.trimmed().split('\t');
    ASSERT_EQ(items.size(), 8) << run.output.toStdString();
    // The row number counts the heading as row 1, so 山田 is 2. After it come the code in the book,
    // the change, the old name, and the new code and name.
    EXPECT_EQ(items.mid(0, 6), (QList<QByteArray>{"2", "940-2416", "名称変更", "与板町槇原",
                                                  "940-2416", "与板町槙原"}));
    // The last field is what the old address is matched to now, already under the corrected name.
    EXPECT_TRUE(items[7].startsWith("940-2416 新潟県長岡市与板町槙原")) << items[7].toStdString();

    const CommandRun later = runCommand(
        {"--book", dir.file("book.csv"), "--changes-since=2026-06-01", "--db", database});
    EXPECT_EQ(later.status, 0);
    EXPECT_EQ(later.output, "");
    const CommandRun bad =
        runCommand({"--book", dir.file("book.csv"), "--changes-since", "May", "--db", database});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.errors.contains("--changes-since needs a date as YYYY-MM-DD"));
}

// The delivered database has had no refresh recorded in it. That counts as an empty list and not
// as an error.
TEST(ChangesCommandWithoutLog, PrintsNothing) {
    WorkingTempDir dir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"));
    const CommandRun run = runCommand({"--changes", "--db", dir.file("Zanfirel.mdb")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

} // namespace
