// zanfirel-lookup where its surroundings fail or deceive: an output that
// cannot be written, no standard input, a line without end, control
// characters, a database locked by another program, and files it must name
// truly. The built command runs as a process, on copies of the delivered
// database.

#include "CommandRun.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

class Faults : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(ZANFIREL_DELIVERED_DB, database));
        QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        env = commandEnvironment(dir.path());
    }
    CommandRun run(const QStringList& arguments, const QByteArray& input = {}) {
        return runCommand(QStringList{"--db", database} + arguments, input, env);
    }
    // The command run by bash, its redirections in the script: "$@" is the
    // command with --db and the database.
    CommandRun shell(const QString& script) {
        return runCommand({"-c", script, "bash", ZANFIREL_LOOKUP, "--db", database}, {}, env,
                          "/bin/bash");
    }

    QTemporaryDir dir;
    const QString database = dir.filePath("Zanfirel.mdb");
    QProcessEnvironment env;
};

// A full disk ends the command at once, however much input is left, even
// input that never ends.
TEST_F(Faults, AFullDiskStopsTheCommandAndIsNamed) {
    for (const char* script :
         {"yes 京都市中京区二条油小路町 | timeout 60 \"$@\" > /dev/full",
          "timeout 60 \"$@\" 6040983 > /dev/full", "timeout 60 \"$@\" --help > /dev/full"}) {
        const CommandRun r = shell(QString::fromUtf8(script));
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_TRUE(r.errors.contains("cannot write the answers: the disk is full (ENOSPC)"))
            << script << ": " << r.errors.data();
    }
}

TEST_F(Faults, AClosedStandardInputIsSaidAsSuch) {
    const CommandRun r = shell("\"$@\" <&-");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors, "zanfirel-lookup: no standard input\n");
    EXPECT_EQ(r.output, "");
    // Queries as arguments need no input.
    EXPECT_EQ(shell("\"$@\" 6040983 <&-").status, 0);
}

// A line longer than the limit is answered none and named; the lines around
// it are answered as ever, the one just at the limit too.
TEST_F(Faults, ALineTooLongIsNamedAndAnsweredNone) {
    const QByteArray longest(64 * 1024, 'a');
    const QByteArray input =
        "6040983\n" + QByteArray(200 * 1024, 'x') + "\n" + longest + "\n" + longest + "a\n6040983";
    const CommandRun r = run({}, input);
    EXPECT_EQ(r.status, 1);
    const QList<QByteArray> lines = r.output.split('\n');
    ASSERT_EQ(lines.size(), 6) << r.output.left(500).data();
    EXPECT_TRUE(lines[0].startsWith("6040983\t604-0983\t"));
    EXPECT_EQ(lines[1], "\t\t\t\t\t\t\t行が長すぎる\tnone\t\t\t");
    EXPECT_EQ(lines[2], longest + "\t\t\t\t\t\t\t住所として読めない\tnone\t\t\t");
    EXPECT_EQ(lines[3], "\t\t\t\t\t\t\t行が長すぎる\tnone\t\t\t");
    EXPECT_TRUE(lines[4].startsWith("6040983\t604-0983\t"));
    EXPECT_EQ(r.errors, "zanfirel-lookup: line 2 is longer than 64 KiB and is not read\n"
                        "zanfirel-lookup: line 4 is longer than 64 KiB and is not read\n");

    QProcessEnvironment japanese = commandEnvironment(dir.path(), "ja_JP.UTF-8");
    const CommandRun ja = runCommand({"--db", database}, QByteArray(70000, 'x'), japanese);
    EXPECT_EQ(QString::fromUtf8(ja.errors),
              "zanfirel-lookup: 1 行目は 64 KiB を超えるため読みません\n");
}

struct ControlCase {
    const char* name;
    QByteArray query;
    const char* shown;
    // The query as JSON writes it, where that differs.
    const char* json = nullptr;
};

class ControlCharacters : public Faults, public testing::WithParamInterface<ControlCase> {};

// What a query holds never reaches a terminal raw, in either format.
TEST_P(ControlCharacters, AreShownAsReplacementCharacters) {
    const ControlCase& c = GetParam();
    const CommandRun tsv = run({}, c.query + '\n');
    EXPECT_EQ(QString::fromUtf8(tsv.output.split('\t').first()), QString::fromUtf8(c.shown));
    const CommandRun json = run({"--json"}, c.query + '\n');
    EXPECT_TRUE(
        json.output.startsWith("{\"query\":\"" + QByteArray(c.json ? c.json : c.shown) + "\""))
        << json.output.data();
}

INSTANTIATE_TEST_SUITE_P(Command, ControlCharacters,
                         testing::Values(ControlCase{"Nul",
                                                     QByteArray("60\0"
                                                                "40983",
                                                                8),
                                                     "60\uFFFD40983"},
                                         ControlCase{"Escape", "\x1b[31m京都", "\uFFFD[31m京都"},
                                         ControlCase{"Delete", "京\x7f都", "京\uFFFD都"},
                                         ControlCase{"C1", "京\xC2\x85都", "京\uFFFD都"},
                                         ControlCase{"TabStaysABlank", "京\t都", "京 都",
                                                     "京\\u0009都"}),
                         ByCaseName());

// Another program holds the database locked: the command says at once that
// it waits and for how long, and reads the file once the lock is gone.
TEST_F(Faults, ALockedDatabaseIsWaitedForAsLongAsAsked) {
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; DELETE FROM Town WHERE NewPostCD = '6040983'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    QProcess command;
    command.setProcessEnvironment(env);
    command.start(ZANFIREL_LOOKUP, {"--db", database, "--wait", "100", "6040983"});
    ASSERT_TRUE(command.waitForStarted());
    command.setReadChannel(QProcess::StandardError);
    QByteArray said;
    while (!said.contains('\n') && command.waitForReadyRead(30000))
        said += command.readAllStandardError();
    EXPECT_EQ(said, "zanfirel-lookup: the database " + database.toUtf8() +
                        " is locked by another program: waiting for it up to 100 s (--wait "
                        "SECONDS changes this)\n");
    EXPECT_EQ(command.state(), QProcess::Running);
    EXPECT_EQ(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(command.waitForFinished(60000));
    EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().data();
    EXPECT_TRUE(command.readAllStandardOutput().startsWith("6040983\t604-0983\t"));

    // No wait: the lock is said at once, without the promise to wait.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; DELETE FROM Town", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const CommandRun none = run({"--wait=0", "6040983"});
    EXPECT_EQ(none.status, 2);
    EXPECT_FALSE(none.errors.contains("waiting")) << none.errors.data();
    EXPECT_TRUE(QString::fromUtf8(none.errors).contains("使用中")) << none.errors.data();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(Faults, AWaitThatIsNoNumberOfSecondsIsAUsageError) {
    for (const QStringList& wait :
         {QStringList{"--wait", "x"}, QStringList{"--wait", "-1"}, QStringList{"--wait=86401"},
          QStringList{"--wait="}, QStringList{"--wait", "1.5"}, QStringList{"--wait"}}) {
        const CommandRun r = run(wait + QStringList{"6040983"});
        EXPECT_EQ(r.status, 2) << wait.join(u' ').toStdString();
        EXPECT_TRUE(r.errors.startsWith("zanfirel-lookup: --wait needs a number of seconds from 0 "
                                        "to 86400\n"))
            << r.errors.data();
    }
    EXPECT_EQ(run({"--wait", "5", "6040983"}).status, 0);
}

// A database in write-ahead-log mode is read as any other.
TEST_F(Faults, ADatabaseInWalModeIsRead) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const CommandRun r = run({"6040983"});
    EXPECT_EQ(r.status, 0) << r.errors.data();
    EXPECT_TRUE(r.output.startsWith("6040983\t604-0983\t"));
}

// A file whose header claims 4 GB, and whose bytes are there as a sparse
// file: too large to copy into memory, and said so.
TEST_F(Faults, ADatabaseTooLargeToCopyIsSaidToBe) {
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    const int pageSize = (static_cast<uchar>(header[16]) << 8) | static_cast<uchar>(header[17]);
    const qint64 pages = (qint64{4} << 30) / pageSize;
    const char count[4] = {static_cast<char>(pages >> 24), static_cast<char>(pages >> 16),
                           static_cast<char>(pages >> 8), static_cast<char>(pages)};
    file.seek(28);
    file.write(count, 4);
    ASSERT_TRUE(file.resize(pages * pageSize));
    file.close();
    const CommandRun r = run({"6040983"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(QString::fromUtf8(r.errors).contains(
        "は 4,294 MB あり、大きすぎてメモリに写せません (2,000 MB まで)。"))
        << r.errors.data();
}

// A file in a folder the user may not look into is no missing file: the
// message names the folder. Run as nobody where the tests run as root, whom
// no permission stops.
TEST_F(Faults, AFileInAFolderWithoutSearchPermissionIsNotCalledMissing) {
    const QString folder = dir.filePath("closed");
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(database, folder + "/Zanfirel.mdb"));
    QFile(folder + "/Zanfirel.mdb").setPermissions(QFile::ReadOwner | QFile::ReadOther);
    QFile(dir.path())
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QStringList command{ZANFIREL_LOOKUP, "--db", folder + "/Zanfirel.mdb", "6040983"};
    const CommandRun r =
        geteuid() == 0
            ? runCommand(QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + command,
                         {}, env, "setpriv")
            : runCommand(command.mid(1), {}, env);
    QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(QString::fromUtf8(r.errors).contains("ファイル '" + folder +
                                                     "/Zanfirel.mdb' を開けません。フォルダー '" +
                                                     folder + "' の中を見る権限がありません。"))
        << r.errors.data();
}

} // namespace
