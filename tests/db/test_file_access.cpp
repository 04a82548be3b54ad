// The database file as other processes and odd working directories leave it:
// held locked a moment by another process, or lying in a directory whose path
// is long or whose name is no valid UTF-8.

#include "base/AppError.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/PostalImport.h"
#include "support/CaseName.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString csvRecord = kenAllRecord("26101", "603  ", "6038000", "ｷｮｳﾄﾌ", "ｷｮｳﾄｼｷﾀｸ", "ﾁｮｳ",
                                       "京都府", "京都市北区", "町");

// Another process runs the statements on the file and steps once through the
// query being read, if any; says so through a pipe, holds the locks they took
// for the time given, and then ends its reading and commits. It is started
// while this process has no connection to the file: SQLite's record of its
// locks must not pass into the child.
class OtherProcess {
public:
    OtherProcess(const QString& path, const char* statements, const char* reading, int holdMs) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const QByteArray file = QFile::encodeName(path);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            sqlite3* db = nullptr;
            sqlite3_stmt* query = nullptr;
            const bool ok =
                sqlite3_open(file.constData(), &db) == SQLITE_OK &&
                sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK &&
                (!reading || (sqlite3_prepare_v2(db, reading, -1, &query, nullptr) == SQLITE_OK &&
                              sqlite3_step(query) == SQLITE_ROW));
            const char said = ok ? 'y' : 'n';
            (void)!::write(ready[1], &said, 1);
            ::usleep(static_cast<useconds_t>(holdMs) * 1000);
            sqlite3_finalize(query);
            const bool committed =
                sqlite3_get_autocommit(db) ||
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
            ::_exit(ok && committed ? 0 : 1);
        }
        ::close(ready[1]);
        char said = 0;
        holding_ = ::read(ready[0], &said, 1) == 1 && said == 'y';
        ::close(ready[0]);
    }
    ~OtherProcess() { finished(); }
    bool holding() const { return holding_; }
    bool finished() {
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_)
            ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return ok_;
    }

private:
    pid_t pid_ = -1;
    bool holding_ = false;
    bool ok_ = false;
};

TEST(FileAccess, AFileAnotherProcessWritesAMomentOpensOnceItIsDone) {
    WorkingTempDir dir;
    const QString path = dir.file("Zanfirel.mdb");
    TestDatabase::createDelivered(path);
    OtherProcess writer(path, "BEGIN EXCLUSIVE; UPDATE \"Update\" SET \"Update\" = '2001/01/01'",
                        nullptr, 500);
    ASSERT_TRUE(writer.holding());
    Database db = DBEngine::OpenDatabase(path);
    EXPECT_EQ(db.OpenRecordset("SELECT Update.Update FROM [Update];").Field("Update"),
              QVariant("2001/01/01"));
    EXPECT_TRUE(writer.finished());
}

// Whether another process finds the file's shared lock taken: a child that
// asks for the lock that a writer would need over the bytes of the readers.
bool readersLockHeld(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int descriptor = ::open(file.constData(), O_RDWR);
        struct flock wanted {};
        wanted.l_type = F_WRLCK;
        wanted.l_whence = SEEK_SET;
        wanted.l_start = 0x40000002; // the engine's readers' bytes
        wanted.l_len = 510;
        const bool held = descriptor >= 0 && ::fcntl(descriptor, F_GETLK, &wanted) == 0 &&
                          wanted.l_type != F_UNLCK;
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Closing any descriptor of a file gives up every lock the process holds on
// it: closing a second connection must leave the first one's read protected.
TEST(FileAccess, ClosingAConnectionKeepsTheLocksOfAnotherToTheSameFile) {
    WorkingTempDir dir;
    const QString path = dir.file("Zanfirel.mdb");
    TestDatabase::createDelivered(path);
    Database reader = DBEngine::OpenDatabase(path);
    Recordset areas = reader.OpenRecordset("SELECT * FROM Areas");
    ASSERT_FALSE(areas.Eof());
    ASSERT_TRUE(readersLockHeld(path));
    DBEngine::OpenDatabase(path).Close();
    EXPECT_TRUE(readersLockHeld(path));
    areas.Close();
    reader.Close();
    EXPECT_FALSE(readersLockHeld(path));
}

// Another instance's browsing keeps a result set open while it reads.
TEST(FileAccess, ACommitWaitsForAnotherProcessThatReads) {
    WorkingTempDir dir;
    const QString path = dir.file("Zanfirel.mdb");
    TestDatabase::createDelivered(path);
    OtherProcess reader(path, "", "SELECT * FROM Areas", 500);
    ASSERT_TRUE(reader.holding());
    Database db = DBEngine::OpenDatabase(path);
    db.BeginTrans();
    db.Execute("Delete Areas.* FROM Areas");
    db.CommitTrans();
    EXPECT_TRUE(reader.finished());
    db.Close();
    EXPECT_TRUE(TestDatabase::column(path, "SELECT * FROM Areas", "AdDivCD").isEmpty());
}

// A directory made from bytes, entered as the working directory; on leaving,
// everything in it is removed, the way back again by bytes.
class BytesDirectory {
public:
    explicit BytesDirectory(const QByteArray& names) {
        previous_ = QDir::currentPath();
        if (!base_.isValid() || !QDir::setCurrent(base_.path()))
            return;
        for (const QByteArray& name : names.split('/')) {
            if (::mkdir(name.constData(), 0700) != 0 || ::chdir(name.constData()) != 0)
                return;
            entered_.push_back(name);
        }
    }
    ~BytesDirectory() {
        for (auto name = entered_.rbegin(); name != entered_.rend(); ++name) {
            removeFiles();
            if (::chdir("..") == 0)
                ::rmdir(name->constData());
        }
        QDir::setCurrent(previous_);
    }
    bool entered() const { return !entered_.empty(); }

private:
    static void removeFiles() {
        DIR* dir = ::opendir(".");
        if (!dir)
            return;
        while (dirent* entry = ::readdir(dir))
            if (entry->d_type == DT_REG)
                ::unlink(entry->d_name);
        ::closedir(dir);
    }

    QTemporaryDir base_;
    QString previous_;
    std::vector<QByteArray> entered_;
};

struct DirectoryCase {
    const char* name;
    QByteArray path; // below a temporary directory
};

class OddDirectory : public testing::TestWithParam<DirectoryCase> {};

// The database is made, opened, refreshed from a CSV file and compacted by
// the paths the program builds, and the compacted copy opens.
TEST_P(OddDirectory, HoldsAWorkingDatabase) {
    BytesDirectory dir(GetParam().path);
    ASSERT_TRUE(dir.entered());
    QTemporaryDir csvDir;
    const QString csv = csvDir.filePath("KEN_ALL.CSV");
    TestFiles::write(csv, Cp932Text::encode(csvRecord));

    const QString mdb = PathRule::testedPath("Zanfirel.mdb");
    TestDatabase::createDelivered(mdb);
    importPostalFile(PathRule::testedPath("ZANFIREL.MDB"), csv, "2030/01/01");
    DBEngine::CompactDatabase(PathRule::unconditionalPath("Zanfirel.mdb"),
                              PathRule::unconditionalPath("Zanfirel.New"), "", 4);
    EXPECT_EQ(TestDatabase::column(PathRule::unconditionalPath("Zanfirel.New"),
                                   "SELECT * FROM Town WHERE CitiesCD='1';", "TownName"),
              QStringList{"町"});
    EXPECT_TRUE(QFile::exists("Zanfirel.mdb"));
    EXPECT_TRUE(QFile::exists("Zanfirel.New"));
    EXPECT_FALSE(QFile::exists("Zanfirel.mdb-journal"));
}

QByteArray longPath() {
    QByteArray path;
    while (path.size() < 520)
        path += QByteArray(60, 'd') + '/';
    path.chop(1);
    return path;
}

const DirectoryCase directoryCases[] = {
    {"PathOfMoreThan500Bytes", longPath()},
    {"NameThatIsNoUtf8", QByteArray("\xff\xfe\x80-") + QByteArray("名前")},
    {"LongAndNoUtf8", longPath() + "/\xc3\x28"},
};

INSTANTIATE_TEST_SUITE_P(FileAccess, OddDirectory, testing::ValuesIn(directoryCases), ByCaseName());

} // namespace
