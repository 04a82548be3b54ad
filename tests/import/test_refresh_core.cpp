// The refresh of a confirmed file without any window: its questions, messages
// and work through a session of the test's own, on real files in a temporary
// working directory.

#include "ScriptedSession.h"
#include "import/InputChannel.h"
#include "import/Refresh.h"
#include "import/RefreshLock.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString oldTowns = kenAllRecord("26101", "602  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ﾁｮｳ",
                                      "京都府", "京都市北区", "旧町");
const QString newTowns = kenAllRecord("27127", "530  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ｳﾒﾀﾞ",
                                      "大阪府", "大阪市北区", "梅田");
const QString theQuestion = QStringLiteral("現在の郵便番号データをすべて削除し最新に更新します。");

class RefreshCore : public testing::Test {
protected:
    void SetUp() override {
        TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), "2020/01/01");
        TestDatabase::importCsv(dir.file("Zanfirel.mdb"), oldTowns);
        TestFiles::write(dir.file("KEN_ALL.CSV"), Cp932Text::encode(newTowns));
        InputChannel::number1().Close();
    }
    void TearDown() override { InputChannel::number1().Close(); }

    QStringList towns(const QString& file = QStringLiteral("Zanfirel.mdb")) {
        return TestDatabase::column(dir.file(file), "SELECT * FROM Town", "TownName");
    }
    QStringList files() {
        QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        names.removeAll("KEN_ALL.CSV");
        return names;
    }

    WorkingTempDir dir;
};

TEST_F(RefreshCore, AYesRefillsStampsSwapsAndStartsUpAgain) {
    ScriptedSession session;
    refreshFromFile(session, dir.file("KEN_ALL.CSV"));
    EXPECT_EQ(session.said, (QStringList{"? " + theQuestion, "working", "done"}));
    EXPECT_EQ(session.startUps, 1);
    EXPECT_TRUE(session.db.IsOpen()) << "the start-up routine opened the new file";
    EXPECT_EQ(towns(), QStringList{"梅田"});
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
    EXPECT_EQ(session.said, QStringList{"? " + theQuestion});
    EXPECT_EQ(towns(), QStringList{"旧町"});
    EXPECT_EQ(files(), QStringList{"Zanfirel.mdb"});
    EXPECT_TRUE(InputChannel::number1().IsOpen());
    EXPECT_EQ(session.startUps, 0);
}

TEST_F(RefreshCore, AnotherRefreshHoldingTheLockIsToldAndNothingChanges) {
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
        bool asked;
        const char* told;
    };
    const Case cases[] = {
        {"missing.csv", QByteArray(), false, "見つかりません"},
        {"short.csv", Cp932Text::encode(oldTowns.left(40) + "\r\n"), true, "short.csv"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.isNull())
            TestFiles::write(dir.file(c.name), c.bytes);
        ScriptedSession session;
        refreshFromFile(session, dir.file(c.name));
        EXPECT_EQ(session.questions().size(), c.asked ? 1 : 0) << c.name;
        ASSERT_EQ(session.messages().size(), 1) << c.name;
        EXPECT_TRUE(session.messages()[0].contains(QString::fromUtf8(c.told)))
            << c.name << ": " << session.messages()[0].toStdString();
        EXPECT_EQ(session.said.last(), "done") << c.name;
        EXPECT_EQ(towns(), QStringList{"旧町"}) << c.name;
        EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.Bak"))) << c.name;
        EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.New"))) << c.name;
    }
}

TEST_F(RefreshCore, ADatabaseTheStartUpCouldNotOpenIsOpenedToSayWhy) {
    TestFiles::write(dir.file("Zanfirel.mdb"), "not a database at all");
    ScriptedSession session;
    ASSERT_FALSE(session.db.IsOpen());
    refreshFromFile(session, dir.file("KEN_ALL.CSV"));
    ASSERT_EQ(session.messages().size(), 1);
    EXPECT_TRUE(session.messages()[0].contains("Zanfirel.mdb"))
        << session.messages()[0].toStdString();
    EXPECT_EQ(TestFiles::read(dir.file("Zanfirel.mdb")), "not a database at all");
}

} // namespace
