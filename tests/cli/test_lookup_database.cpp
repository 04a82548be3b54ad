// Which database zanfirel-lookup reads when none is given, that it leaves
// every file as it found it, and that it reads a database that the program's
// own refresh replaces while it runs: each run sees the data before a refresh
// or after it, never a mix.

#include "CommandRun.h"
#include "import/DatabaseSwap.h"
#include "import/PostalImport.h"
#include "import/RefreshLock.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace {

// A database whose one town of 604-0983 bears the name given.
void makeDatabase(const QString& path, const QString& town) {
    QDir().mkpath(QFileInfo(path).path());
    TestDatabase::createDelivered(path);
    TestDatabase::importCsv(path, kenAllRecord("26104", "604  ", "6040983", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼﾅｶｷﾞｮｳｸ",
                                               "ﾁｮｳ", "京都府", "京都市中京区", town));
}

// The files of a directory tree with their bytes.
QMap<QString, QByteArray> filesUnder(const QString& root) {
    QMap<QString, QByteArray> files;
    QDir dir(root);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            files.insert(filesUnder(info.filePath()));
        else
            files.insert(info.filePath(), TestFiles::read(info.filePath()));
    }
    return files;
}

// The command installed as the package lays it out, the delivered database
// in ../share/zanfirel beside it; home and data directory of its own.
class Choice : public testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(dir.filePath("bin"));
        ASSERT_TRUE(QFile::copy(ZANFIREL_LOOKUP, program));
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        makeDatabase(dir.filePath("share/zanfirel/Zanfirel.mdb"), "配布町");
        env = commandEnvironment(dir.path());
    }
    // The town the command answers 6040983 with, or what it says instead.
    QString town(const QStringList& options = {}) {
        const CommandRun r = runCommand(options + QStringList{"6040983"}, {}, env, program);
        const QStringList fields = QString::fromUtf8(r.output).split('\t');
        if (r.status != 0 || fields.size() < 5)
            return "status " + QString::number(r.status) + ": " + QString::fromUtf8(r.errors);
        return fields[4];
    }
    QString user(const QString& name) const { return dir.filePath("xdg/Zanfirel/" + name); }

    QTemporaryDir dir;
    const QString program = dir.filePath("bin/zanfirel-lookup");
    QProcessEnvironment env;
};

TEST_F(Choice, WithoutTheUsersDatabaseTheDeliveredOneIsReadAndNothingIsSeeded) {
    EXPECT_EQ(town(), "配布町");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("xdg/Zanfirel")));
}

TEST_F(Choice, TheUsersDatabaseComesBeforeTheDeliveredOne) {
    makeDatabase(user("Zanfirel.mdb"), "利用者町");
    EXPECT_EQ(town(), "利用者町");
}

TEST_F(Choice, ADatabaseInTheHomeDirectoryComesFirstAsTheMenusStartFindsIt) {
    makeDatabase(user("Zanfirel.mdb"), "利用者町");
    makeDatabase(dir.filePath("home/Zanfirel.mdb"), "ホーム町");
    EXPECT_EQ(town(), "ホーム町");
}

TEST_F(Choice, TheCompactedCopyIsReadWhileTheSwapHasNoDatabaseInPlace) {
    makeDatabase(user("Zanfirel.New"), "圧縮町");
    EXPECT_EQ(town(), "圧縮町");
}

TEST_F(Choice, TheNameMatchesRegardlessOfCaseAsTheProgramsDoes) {
    makeDatabase(user("ZANFIREL.MDB"), "大文字町");
    EXPECT_EQ(town(), "大文字町");
}

TEST_F(Choice, TheFileGivenComesFirst) {
    makeDatabase(user("Zanfirel.mdb"), "利用者町");
    makeDatabase(dir.filePath("given.mdb"), "指定町");
    EXPECT_EQ(town({"--db", dir.filePath("given.mdb")}), "指定町");
}

TEST_F(Choice, TheUsersDatabaseThatCannotBeReadIsAnErrorNamingIt) {
    QDir().mkpath(dir.filePath("xdg/Zanfirel"));
    TestFiles::write(user("Zanfirel.mdb"), "no database");
    const CommandRun r = runCommand({"6040983"}, {}, env, program);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(QString::fromUtf8(r.errors).contains(user("Zanfirel.mdb"))) << r.errors.data();
}

TEST_F(Choice, EveryFileIsLeftAsItWas) {
    makeDatabase(user("Zanfirel.mdb"), "利用者町");
    const auto before = filesUnder(dir.path());
    EXPECT_EQ(town(), "利用者町");
    EXPECT_EQ(runCommand({"--db", user("Zanfirel.mdb")}, "6040983\n大阪市\n", env, program).status,
              1);
    EXPECT_EQ(filesUnder(dir.path()), before);
}

// The command also reads a file it may not write.
TEST_F(Choice, ReadsADatabaseItMayNotWrite) {
    makeDatabase(user("Zanfirel.mdb"), "利用者町");
    QFile(user("Zanfirel.mdb")).setPermissions(QFile::ReadOwner);
    QFile(dir.filePath("xdg/Zanfirel")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(town(), "利用者町");
    QFile(dir.filePath("xdg/Zanfirel"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A refresh that holds the file longer than the engine's usual wait, as one
// of the national data does on a slow disk once its pages spill from its
// cache: the command waits for it and answers from the refreshed data.
TEST_F(Choice, WaitsForARefreshThatHoldsTheFileLocked) {
    makeDatabase(user("Zanfirel.mdb"), "利用者町");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(user("Zanfirel.mdb").toUtf8().constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer,
                           "BEGIN EXCLUSIVE; UPDATE Town SET TownName = '更新町' "
                           "WHERE NewPostCD = '6040983'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    QProcess command;
    command.setProcessEnvironment(env);
    command.start(program, {"6040983"});
    ASSERT_TRUE(command.waitForStarted());
    EXPECT_FALSE(command.waitForFinished(4000)) << command.readAllStandardError().data();
    EXPECT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    ASSERT_TRUE(command.waitForFinished(60000));
    EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().data();
    EXPECT_EQ(QString::fromUtf8(command.readAllStandardOutput()).split('\t').value(4), "更新町");
}

// Old and new data of many towns: the towns of the same codes bear other
// names after the refresh, in another city.
QByteArray postalFile(bool old, int towns) {
    QString csv;
    for (int i = 0; i < towns; ++i)
        csv += kenAllRecord(old ? "26104" : "26106", "604  ", QString::number(6040000 + i), "ｷｮｳﾄﾌ",
                            old ? "ｷｮｳﾄｼﾅｶｷﾞｮｳｸ" : "ｷｮｳﾄｼｼﾓｷﾞｮｳｸ", "ﾁｮｳ", "京都府",
                            old ? "京都市中京区" : "京都市下京区",
                            (old ? "旧町" : "新町") + QString::number(i));
    return Cp932Text::encode(csv);
}

TEST(Refresh, EveryRunReadsTheDataBeforeOrAfterARefreshOfTheProgram) {
    constexpr int towns = 10000;
    WorkingTempDir root;
    const QProcessEnvironment env = commandEnvironment(root.path());
    // The refresh works in the user's data directory, as the program does.
    const QString data = root.file("xdg/Zanfirel");
    QDir().mkpath(data);
    ASSERT_TRUE(QDir::setCurrent(data));
    TestFiles::write(root.file("old.csv"), postalFile(true, towns));
    TestFiles::write(root.file("new.csv"), postalFile(false, towns));
    TestDatabase::createDelivered("Zanfirel.mdb");
    importPostalFile("Zanfirel.mdb", root.file("old.csv"));

    std::atomic<int> refreshes = 0;
    std::exception_ptr refreshError;
    // A jthread, so that an assertion's early return stops and joins the
    // refreshes instead of destroying a running thread.
    std::jthread refreshing([&](const std::stop_token& stopping) {
        try {
            for (int i = 0; !stopping.stop_requested(); ++i) {
                const RefreshLock lock;
                importPostalFile("Zanfirel.mdb", root.file(i % 2 ? "old.csv" : "new.csv"),
                                 "2026/05/26");
                DatabaseSwap::swapInCompacted();
                ++refreshes;
            }
        } catch (...) {
            refreshError = std::current_exception();
        }
    });
    QByteArray queries;
    for (int i = 0; i < towns; i += 331)
        queries += QByteArray::number(6040000 + i) + '\n';
    const int lines = static_cast<int>(queries.count('\n'));
    int sawOld = 0;
    int sawNew = 0;
    // Several runs at once, again and again, while the refreshes go on; on a
    // machine busy with other work, until both data and several refreshes
    // have been seen.
    const auto seenEnough = [&] { return sawOld >= 2 && sawNew >= 2 && refreshes >= 4; };
    for (int round = 0; round < 20 || (!seenEnough() && round < 300); ++round) {
        std::vector<std::unique_ptr<QProcess>> commands;
        for (int i = 0; i < 4; ++i) {
            commands.push_back(std::make_unique<QProcess>());
            commands.back()->setProcessEnvironment(env);
            commands.back()->start(ZANFIREL_LOOKUP, QStringList{});
            commands.back()->write(queries);
            commands.back()->closeWriteChannel();
        }
        for (const auto& command : commands) {
            ASSERT_TRUE(command->waitForFinished(120000));
            ASSERT_EQ(command->exitCode(), 0) << command->readAllStandardError().data();
            const QString output = QString::fromUtf8(command->readAllStandardOutput());
            const QStringList answers = output.split('\n', Qt::SkipEmptyParts);
            ASSERT_EQ(answers.size(), lines);
            // The city and the town of every line, all of the old data or
            // all of the new.
            QSet<QString> kinds;
            for (const QString& line : answers) {
                const QStringList fields = line.split('\t');
                kinds.insert(fields.value(3) + fields.value(4).left(2));
            }
            ASSERT_EQ(kinds.size(), 1) << output.toStdString();
            const QString kind = *kinds.begin();
            ASSERT_TRUE(kind == "京都市中京区旧町" || kind == "京都市下京区新町")
                << kind.toStdString();
            (kind == "京都市中京区旧町" ? sawOld : sawNew) += 1;
        }
    }
    refreshing.request_stop();
    refreshing.join();
    if (refreshError)
        std::rethrow_exception(refreshError);
    EXPECT_GE(sawOld, 2);
    EXPECT_GE(sawNew, 2);
    EXPECT_GE(refreshes, 4);
}

} // namespace
