// The refresh of a confirmed file without any window: its questions, messages
// and work through a session of the test's own, on real files in a temporary
// working directory.

#include "ScriptedSession.h"
#include "ZipFixture.h"
#include "import/InputChannel.h"
#include "import/Refresh.h"
#include "import/RefreshLock.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

// Drives refreshFromFile and refreshNational with a ScriptedSession, which answers the questions
// and records what is said in order. The fixture sets up a database holding one old town beside a
// CSV file with one new town, so the town's name alone tells whether a refresh took place. Tests
// then compare the recorded talk, the towns, the files in the directory and the state of the
// shared input channel. A refusal or failure must leave the old town in place.
const QString oldTowns = kenAllRecord("26101", "602  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ﾁｮｳ",
                                      "京都府", "京都市北区", "旧町");
const QString newTowns = kenAllRecord("27127", "530  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ｳﾒﾀﾞ",
                                      "大阪府", "大阪市北区", "梅田");
const QString theQuestion = QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。");

class RefreshCore : public testing::Test {
protected:
    void SetUp() override {
        // The stamp is long past, so a refresh that writes today's date can be told from one that
        // leaves it alone.
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), "2020/01/01");
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), oldTowns);
        TestFiles::write(dir.file("KEN_ALL.CSV"), Cp932Text::encode(newTowns));
        // The refresh reads through this one channel, which outlives a test, and a No leaves it
        // open. It is closed before and after each test so that none starts with another's file.
        InputChannel::number1().Close();
    }
    void TearDown() override { InputChannel::number1().Close(); }

    QStringList towns(const QString& file = QStringLiteral("Zanfirel.mdb")) {
        return TestDatabase::column(dir.file(file), "SELECT * FROM Town", "TownName");
    }
    QStringList files() {
        QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        // The source file is always there. Without it the list shows the database and what a
        // refresh left beside it, such as a Zanfirel.New not cleared away.
        names.removeAll("KEN_ALL.CSV");
        return names;
    }

    // The refresh is given no path to the database; it works on Zanfirel.mdb in the working
    // directory, which this object provides.
    WorkingTempDir dir;
};

TEST_F(RefreshCore, AYesRefillsStampsSwapsAndStartsUpAgain) {
    ScriptedSession session;
    refreshFromFile(session, dir.file("KEN_ALL.CSV"));
    EXPECT_EQ(session.said, (QStringList{"? " + theQuestion, "working", "done"}));
    EXPECT_EQ(session.startUps, 1);
    EXPECT_TRUE(session.db.IsOpen()) << "the start-up routine opened the new file";
    EXPECT_EQ(towns(), QStringList{"梅田"});
    // The backup holds the new town as well: after a successful refresh it is a copy of the new
    // data, not of the data replaced.
    EXPECT_EQ(towns("Zanfirel.Bak"), QStringList{"梅田"});
    EXPECT_EQ(files(), (QStringList{"Zanfirel.Bak", "Zanfirel.mdb"}));
    EXPECT_EQ(TestDatabase::column(dir.file("Zanfirel.mdb"), "SELECT * FROM [Update]", "Update"),
              QStringList{QDate::currentDate().toString("yyyy/MM/dd")});
    EXPECT_FALSE(InputChannel::number1().IsOpen());
}

TEST_F(RefreshCore, ANoChangesNothingAndLeavesTheInputOpen) {
    ScriptedSession session;
    session.answers = {false};
    refreshFromFile(session, dir.file("KEN_ALL.CSV"));
    // Neither "working" nor "done" is there: the work begins after the Yes.
    EXPECT_EQ(session.said, QStringList{"? " + theQuestion});
    EXPECT_EQ(towns(), QStringList{"旧町"});
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
    EXPECT_TRUE(InputChannel::number1().IsOpen());
    EXPECT_EQ(session.startUps, 0);
}

// A No for one file leaves it open; a Yes for the next refreshes from that
// next file, not from the one still open.
TEST_F(RefreshCore, ANoForOneFileThenAYesForAnotherRefreshesFromTheSecond) {
    TestFiles::write(dir.file("other.csv"), Cp932Text::encode(kenAllRecord(
                                                "26101", "603  ", "6038001", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ",
                                                "ﾁｮｳ", "京都府", "京都市北区", "他町")));
    ScriptedSession declined;
    declined.answers = {false};
    refreshFromFile(declined, dir.file("other.csv"));
    ASSERT_EQ(declined.said, QStringList{"? " + theQuestion});
    // The case needs the first file still open here; otherwise the second refresh would show
    // nothing about which file it reads.
    ASSERT_TRUE(InputChannel::number1().IsOpen());
    ScriptedSession confirmed;
    refreshFromFile(confirmed, dir.file("KEN_ALL.CSV"));
    EXPECT_EQ(confirmed.said, (QStringList{"? " + theQuestion, "working", "done"}));
    EXPECT_EQ(towns(), QStringList{"梅田"});
}

// An empty file is asked about as any other and, confirmed, empties the towns
// and stamps the day; an archive's empty member is no download of a whole
// file, and is refused with the data kept.
TEST_F(RefreshCore, AnEmptyFileEmptiesTheTownsAndAnEmptyMemberIsRefused) {
    // The archive itself is whole and its member is named as usual, but the member has no bytes.
    ZipFixture::write(dir.file("empty.zip"), {{"KEN_ALL.CSV", QByteArray("")}});
    TestFiles::write(dir.file("empty.csv"), QByteArray());
    struct Case {
        const char* name;
        QStringList said;
        QStringList towns;
        QString stamped;
    };
    // Both are asked about and begin the work. The member's emptiness is told between "working"
    // and "done", so there the old town and the old stamp must remain.
    const Case cases[] = {
        {"empty.csv",
         {"? " + theQuestion, "working", "done"},
         {},
         QDate::currentDate().toString("yyyy/MM/dd")},
        {"empty.zip",
         {"? " + theQuestion, "working",
          "! empty.zip の中の KEN_ALL.CSV "
          "にはレコードがありません。郵便番号データは変更していません。",
          "done"},
         {"旧町"},
         "2020/01/01"},
    };
    for (const Case& c : cases) {
        // The case before may have emptied the towns and changed the stamp, so each one starts
        // from a new database.
        QFile::remove(dir.file("Zanfirel.mdb"));
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), "2020/01/01");
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), oldTowns);
        ScriptedSession session;
        refreshFromFile(session, dir.file(c.name));
        EXPECT_EQ(session.said, c.said) << c.name;
        EXPECT_EQ(towns(), c.towns) << c.name;
        EXPECT_EQ(
            TestDatabase::column(dir.file("Zanfirel.mdb"), "SELECT * FROM [Update]", "Update"),
            QStringList{c.stamped})
            << c.name;
    }
}

TEST_F(RefreshCore, AnotherRefreshHoldingTheLockIsToldAndNothingChanges) {
    // Holds the lock until the test ends. The refresh tries to take it too and must give up, even
    // within one process.
    const RefreshLock elsewhere;
    ASSERT_TRUE(elsewhere.held());
    ScriptedSession session;
    refreshFromFile(session, dir.file("KEN_ALL.CSV"));
    ASSERT_EQ(session.messages().size(), 1);
    EXPECT_TRUE(session.messages()[0].contains("更新中")) << session.messages()[0].toStdString();
    EXPECT_EQ(towns(), QStringList{"旧町"});
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
}

// Each failure before the swap is told by its description, ends the work it
// began, and leaves the data as it was.
TEST_F(RefreshCore, AFailureIsToldAndLeavesTheDataItHad) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // Neither case reaches the question: the file is opened and its first record read before
        // anything is asked.
        bool asked;
        const char* told;
    };
    const Case cases[] = {
        {"missing.csv", QByteArray(), false, "見つかりません"},
        {"short.csv", Cp932Text::encode(oldTowns.left(40) + "\r\n"), false, "short.csv"},
    };
    for (const Case& c : cases) {
        // A null array stands for a file that is not to exist, so missing.csv is never written.
        // short.csv gets the first 40 characters of a record, a line with too few items.
        if (!c.bytes.isNull())
            TestFiles::write(dir.file(c.name), c.bytes);
        ScriptedSession session;
        refreshFromFile(session, dir.file(c.name));
        EXPECT_EQ(session.questions().size(), c.asked ? 1 : 0) << c.name;
        ASSERT_EQ(session.messages().size(), 1) << c.name;
        EXPECT_TRUE(session.messages()[0].contains(QString::fromUtf8(c.told)))
            << c.name << ": " << session.messages()[0].toStdString();
        // The work that was begun is ended on the failure path too, after the message; a window
        // would otherwise stay in its busy state.
        EXPECT_EQ(session.said.last(), "done") << c.name;
        EXPECT_EQ(towns(), QStringList{"旧町"}) << c.name;
        EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.Bak"))) << c.name;
        EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.New"))) << c.name;
    }
}

TEST_F(RefreshCore, ADatabaseTheStartUpCouldNotOpenIsOpenedToSayWhy) {
    // Must come before the session is made, because the session opens the database as it starts.
    TestFiles::write(dir.file("Zanfirel.mdb"), "not a database at all");
    ScriptedSession session;
    ASSERT_FALSE(session.db.IsOpen());
    // With no database open, the refresh tries to open it itself, and the error of that attempt is
    // what the user is told.
    refreshFromFile(session, dir.file("KEN_ALL.CSV"));
    ASSERT_EQ(session.messages().size(), 1);
    EXPECT_TRUE(session.messages()[0].contains("Zanfirel.mdb"))
        << session.messages()[0].toStdString();
    // A file that cannot be read as a database is left byte for byte, not replaced by a new one.
    EXPECT_EQ(TestFiles::read(dir.file("Zanfirel.mdb")), "not a database at all");
}

// Each of these is refused with a message before any question, and nothing
// changes: a name that is no regular file (a pipe is refused, never waited
// on, whatever its name), a zip archive cut short whatever its name, and a
// file of another kind, such as a customer list.
TEST_F(RefreshCore, WhatIsNoPostalFileIsRefusedBeforeAnyQuestion) {
    // Builds a whole archive just to get its bytes, then removes it so that only the cut copy
    // remains.
    QByteArray archive = ZipFixture::bytes([&] {
        ZipFixture::write(dir.file("whole.zip"), {{"KEN_ALL.CSV", Cp932Text::encode(newTowns)}});
        return dir.file("whole.zip");
    }());
    QFile::remove(dir.file("whole.zip"));
    // A zip archive keeps its directory at the end, so the first half has none. The name does not
    // end in .zip either, so the archive must be known by its content.
    ZipFixture::writeBytes(dir.file("ken_all.zip.crdownload"), archive.left(archive.size() / 2));
    TestFiles::write(dir.file("顧客.csv"), "名前,住所\r\n山田,京都市北区\r\n");
    // Opening a pipe for reading waits for a writer, and none comes here: a refresh that opened it
    // would hang the test. The name differs from the fixture's KEN_ALL.CSV in letter case alone,
    // so the file system has to tell the two apart.
    ASSERT_EQ(::mkfifo(dir.file("ken_all.csv").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe.zip").toLocal8Bit().constData(), 0600), 0);
    const struct {
        const char* file;
        const char* told;
    } cases[] = {
        {"ken_all.csv", "名前付きパイプ"},
        {"pipe.zip", "名前付きパイプ"},
        {"ken_all.zip.crdownload", "zip 書庫の途中までしかありません"},
        {"顧客.csv", "郵便番号データ"},
    };
    for (const auto& c : cases) {
        // A file from elsewhere brings one more question, "?file", and the refusal has to come
        // before that one too.
        for (const ChosenIn chosenIn : {ChosenIn::Chooser, ChosenIn::Elsewhere}) {
            SCOPED_TRACE(c.file);
            ScriptedSession session;
            refreshFromFile(session, dir.file(QString::fromUtf8(c.file)), chosenIn);
            EXPECT_EQ(session.questions(), QStringList());
            EXPECT_FALSE(session.said.contains("?file " + QString::fromUtf8(c.file)));
            ASSERT_EQ(session.messages().size(), 1);
            EXPECT_TRUE(session.messages()[0].contains(QString::fromUtf8(c.told)))
                << session.messages()[0].toStdString();
            EXPECT_EQ(towns(), QStringList{"旧町"});
            EXPECT_FALSE(InputChannel::number1().IsOpen());
        }
    }
}

// A file of far fewer prefectures or towns than the database, as one
// prefecture's file or half of the national file is, is asked about with both
// counts before the question of the chosen file and the question that the
// current data will be deleted, No the default; a file of as many is not.
TEST_F(RefreshCore, AFileOfFarFewerTownsIsAskedAboutWithBothCounts) {
    // The import replaces the rows, so the old town is given again with the new one. The database
    // then has 2 prefectures and 2 towns against the file's 1 and 1.
    TestDatabase::importCsv(dir.file("Zanfirel.mdb"),
                            oldTowns + kenAllRecord("27127", "530  ", "5300002", "ｵｵｻｶﾌ",
                                                    "ｵｵｻｶｼｷﾀｸ", "ｿﾈｻﾞｷ", "大阪府", "大阪市北区",
                                                    "曽根崎"));
    {
        ScriptedSession session;
        session.answers = {false};
        refreshFromFile(session, dir.file("KEN_ALL.CSV"));
        ASSERT_EQ(session.said.size(), 1);
        EXPECT_TRUE(session.said[0].startsWith("?? ")) << "No is the default";
        EXPECT_TRUE(session.said[0].contains("1 都道府県の 1 町域しかありません"))
            << session.said[0].toStdString();
        EXPECT_TRUE(session.said[0].contains("今のデータは 2 都道府県の 2 町域です"))
            << session.said[0].toStdString();
        EXPECT_EQ(towns(), (QStringList{"旧町", "曽根崎"}));
        // A No to this question closes the input, unlike a No to the question about deleting the
        // data.
        EXPECT_FALSE(InputChannel::number1().IsOpen());
    }
    ScriptedSession session;
    refreshFromFile(session, dir.file("KEN_ALL.CSV"), ChosenIn::Elsewhere);
    // Three questions, "working", "done" and the closing message that a refresh from elsewhere
    // gives make six.
    ASSERT_EQ(session.said.size(), 6) << session.said.join("\n").toStdString();
    EXPECT_TRUE(session.said[0].startsWith("?? "));
    EXPECT_EQ(session.said[1], "?file KEN_ALL.CSV") << "then the chooser's question";
    EXPECT_EQ(session.said[2], "? " + theQuestion)
        << "then the question that the data will be deleted";
    EXPECT_EQ(towns(), QStringList{"梅田"});

    // The refresh above left one town in one prefecture, the same as the file, so the counts no
    // longer differ.
    ScriptedSession again;
    refreshFromFile(again, dir.file("KEN_ALL.CSV"));
    EXPECT_EQ(again.questions(), QStringList{theQuestion}) << "as many towns: no such question";
}

TEST_F(RefreshCore, AnOfficeFileSaysTheOfficesAreReplacedAndTheTownsKept) {
    // A record of 13 items in the order of an office file, where the office's name is the third
    // item.
    TestFiles::write(dir.file("JIGYOSYO.CSV"),
                     Cp932Text::encode("\"27127\",\"(ｶﾌﾞ) ｼﾔ\",\"株式会社　一\",\"大阪府\","
                                       "\"大阪市北区\",\"梅田\",\"１丁目１－１\",\"5308201\","
                                       "\"530  \",\"大阪中央\",\"0\",\"0\",\"0\"\r\n"));
    ScriptedSession session;
    refreshFromFile(session, dir.file("JIGYOSYO.CSV"));
    ASSERT_EQ(session.questions().size(), 1);
    EXPECT_TRUE(session.questions()[0].contains("事業所")) << session.questions()[0].toStdString();
    EXPECT_TRUE(session.questions()[0].contains("町域のデータはそのまま残ります"))
        << session.questions()[0].toStdString();
    // The old town stays although the refresh ran to its end: an office file replaces the office
    // rows alone.
    EXPECT_EQ(towns(), QStringList{"旧町"});
    EXPECT_EQ(TestDatabase::column(dir.file("Zanfirel.mdb"), "SELECT * FROM Office", "OfficeName"),
              QStringList{"株式会社　一"});
}

// A refresh writes Zanfirel.mdb's own directory; a linked database is refused,
// and the link and its target stay as they are.
TEST_F(RefreshCore, ADatabaseThatIsASymbolicLinkIsRefusedNamingItsTarget) {
    // The database moves to another name and a link takes its old one, so the start-up still finds
    // a database under the usual name.
    ASSERT_TRUE(QFile::rename(dir.file("Zanfirel.mdb"), dir.file("elsewhere.mdb")));
    ASSERT_TRUE(QFile::link(dir.file("elsewhere.mdb"), dir.file("Zanfirel.mdb")));
    ScriptedSession session;
    ASSERT_TRUE(session.db.IsOpen()) << "the link is read through";
    refreshFromFile(session, dir.file("KEN_ALL.CSV"));
    EXPECT_EQ(session.questions(), QStringList());
    ASSERT_EQ(session.messages().size(), 1);
    EXPECT_TRUE(session.messages()[0].contains("シンボリックリンク"));
    EXPECT_TRUE(session.messages()[0].contains("elsewhere.mdb"));
    // A swap by renaming would have put a plain file in the link's place and left the target
    // behind with the old data.
    EXPECT_TRUE(QFileInfo(dir.file("Zanfirel.mdb")).isSymLink());
    EXPECT_EQ(towns("elsewhere.mdb"), QStringList{"旧町"});
    EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.Bak")));
}

// An invisible character in a refused value is shown by its code point, so
// that the message says why a code that looks right is refused.
TEST_F(RefreshCore, AnInvisibleCharacterInARefusedValueIsShownAsItsCodePoint) {
    const QByteArray line = "26101,\"602  \",\"6038000\",\"キョウトフ\",\"キョウトシキタク\","
                            "\"チョウ\",\"京都府\",\"京都市北区\",\"町\",0,0,0,0,0,0\r\n";
    // The three bytes are U+FEFF in UTF-8. At the start of a file they would be a byte order mark;
    // here they open the second line and so become part of its first item, which then is no plain
    // code.
    TestFiles::write(dir.file("utf_ken_all.csv"), line + "\xEF\xBB\xBF" + line);
    ScriptedSession session;
    refreshFromFile(session, dir.file("utf_ken_all.csv"));
    ASSERT_EQ(session.messages().size(), 1);
    EXPECT_TRUE(session.messages()[0].contains("<U+FEFF>26101"))
        << session.messages()[0].toStdString();
    EXPECT_EQ(towns(), QStringList{"旧町"});
}

TEST_F(RefreshCore, ARefreshFromElsewhereEndsWithWhatTheDatabaseHoldsNow) {
    // The summary takes its date from the file's time of change, so the test fixes that to have a
    // known text.
    const QDateTime made(QDate(2026, 5, 26), QTime(9, 57));
    const utimbuf times{made.toSecsSinceEpoch(), made.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(dir.file("KEN_ALL.CSV").toLocal8Bit().constData(), &times), 0);
    ScriptedSession session;
    refreshFromFile(session, dir.file("KEN_ALL.CSV"), ChosenIn::Elsewhere);
    ASSERT_EQ(session.messages().size(), 1);
    EXPECT_EQ(session.messages()[0],
              "郵便番号データを更新しました。\n1 都道府県、1 町域、0 事業所\n"
              "2026年5月26日の日本郵便のデータです。");
    ScriptedSession fromChooser;
    // The same file again, without ChosenIn::Elsewhere: by default the file counts as picked in
    // the chooser.
    refreshFromFile(fromChooser, dir.file("KEN_ALL.CSV"));
    EXPECT_EQ(fromChooser.messages(), QStringList()) << "the chooser's refresh says nothing";
}

// The whole country from the national files of data/, in one refresh: one
// question that says what it does, each step told, both files' data after it
// and a summary.
TEST_F(RefreshCore, TheNationalFilesRefreshTownsAndOfficesInOneRefresh) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("national"));
    // The copies take the plain names ken_all.zip and jigyosyo.zip, under which NationalFiles::in
    // looks for them in the directory.
    ASSERT_TRUE(QFile::copy(SharedData::nationalZip(), dir.file("national/ken_all.zip")));
    ASSERT_TRUE(QFile::copy(SharedData::officesZip(), dir.file("national/jigyosyo.zip")));
    ScriptedSession session;
    refreshNational(session, NationalFiles::in(dir.file("national")));
    ASSERT_GE(session.said.size(), 1);
    EXPECT_EQ(
        session.questions(),
        QStringList{"全国の郵便番号データ (日本郵便の2026年5月26日の町域と事業所) に更新します。\n"
                    "今の町域と事業所のデータは、すべて全国のデータに置き換わります。"});
    EXPECT_TRUE(session.said.contains("step 町域を読み込んでいます 1/3"));
    EXPECT_TRUE(session.said.contains("step 事業所を読み込んでいます 2/3"));
    EXPECT_TRUE(session.said.contains("step データベースを整理しています 3/3"));
    ASSERT_EQ(session.messages().size(), 1) << session.said.join("\n").toStdString();
    EXPECT_EQ(session.messages()[0], "郵便番号データを更新しました。\n47 都道府県、124,825 町域、"
                                     "22,416 事業所\n2026年5月26日の日本郵便のデータです。");
    // The national directory is not in the list, since files() asks for plain files.
    EXPECT_EQ(files(), (QStringList{"Zanfirel.Bak", "Zanfirel.mdb"}));
    // One row for each record of the file: a long town that KEN_ALL.CSV splits over several
    // records is counted once per record.
    EXPECT_EQ(TestDatabase::rawCount(dir.file("Zanfirel.mdb"), "SELECT Count(*) FROM Town"),
              124825);
    EXPECT_EQ(TestDatabase::rawCount(dir.file("Zanfirel.mdb"), "SELECT Count(*) FROM Office"),
              22416);
}

TEST_F(RefreshCore, AMissingNationalFileIsToldBeforeAnyQuestion) {
    ScriptedSession session;
    // The directory was never made. The message must give the path of the file looked for, so the
    // user can see where it belongs.
    refreshNational(session, NationalFiles::in(dir.file("nowhere")));
    EXPECT_EQ(session.questions(), QStringList());
    ASSERT_EQ(session.messages().size(), 1);
    EXPECT_TRUE(session.messages()[0].contains("nowhere/ken_all.zip"));
    EXPECT_EQ(towns(), QStringList{"旧町"});
}

} // namespace
