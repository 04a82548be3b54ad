// Where the program works: the directory it was started in when that holds a
// database, else the user's data directory, seeded once from the delivered
// files.

#include "base/DataDirectory.h"
#include "support/TempDir.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Where the user's directory stands before the start.
enum class User { Missing, Empty, Holds };

// A row gives the files present before the start in three directories and what must hold after it.
// When worksWhereStarted is true, the user's directory must not exist afterwards, so such rows use
// User::Missing and leave `seeded` empty.
struct Case {
    const char* name;
    QStringList started; // files of the directory the program starts in
    User user;
    QStringList userFiles; // with User::Holds, the files already in the user's directory
    QStringList delivered; // files installed beside the program
    bool worksWhereStarted;
    QStringList seeded; // files of the user's directory that are the delivered copies
};

// These lists stand above the table because its rows copy them while the file's objects are
// initialised, from top to bottom.
const QStringList both = {"Zanfirel.mdb", "Zanfirel.rtf"};
const QStringList none;
const QStringList rtf = {"Zanfirel.rtf"};
// What the rows treat as the remains of a refresh cut short: neither name is Zanfirel.mdb, yet
// finding them counts as having a database, so no delivered one is put beside them.
const QStringList interrupted = {"Zanfirel.New", "Zanfirel.Bak"};

// clang-format off
const Case cases[] = {
    {"a_directory_holding_the_database_is_kept",     {"Zanfirel.mdb"}, User::Missing, none, both, true,  none},
    {"the_database_in_any_letter_case_is_kept",      {"zanfirel.MDB"}, User::Missing, none, both, true,  none},
    {"an_interrupted_refresh_keeps_its_directory",   interrupted,      User::Missing, none, both, true,  none},
    {"a_csv_alone_is_no_database",                   {"KEN_ALL.CSV"},  User::Missing, none, both, false, both},
    {"the_first_start_seeds_both_files",             none,             User::Missing, none, both, false, both},
    {"an_empty_user_directory_is_seeded",            none,             User::Empty,   none, both, false, both},
    {"files_of_the_user_are_never_overwritten",      none,             User::Holds,   both, both, false, none},
    {"a_deleted_explanation_comes_back_alone",       none,             User::Holds,   {"Zanfirel.mdb"}, both, false, rtf},
    {"a_database_of_another_case_is_the_users",      none,             User::Holds,   {"ZANFIREL.MDB"}, both, false, rtf},
    {"an_interrupted_refresh_gets_no_fresh_database", none,            User::Holds,   interrupted, both, false, rtf},
    {"nothing_delivered_leaves_the_directory_empty", none,             User::Missing, none, none, false, none},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DataDirectoryCases : public testing::TestWithParam<Case> {};

// The parent directory must exist, since opening a QFile for writing does not make it. A failed
// ASSERT leaves only this helper: the test is marked as failed, but its body goes on.
void write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A file that cannot be opened reads as "(missing)", so that it differs from an empty file and
// shows up plainly in a failed comparison.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Lays out the three directories of the row, calls enter() once, then checks the directory chosen,
// the text of each expected file and lastly the full list of files. The first word of a file's
// text says where it came from: "started", "delivered" or "user's own".
TEST_P(DataDirectoryCases, ChoosesAndSeeds) {
    const Case& c = GetParam();
    WorkingTempDir started;
    QTemporaryDir root;
    const QString delivered = root.filePath("share/zanfirel");
    // Several levels of this path do not exist yet, so with User::Missing enter() has to make the
    // parents as well.
    const QString user = root.filePath("home/.local/share/Zanfirel");
    QDir().mkpath(delivered);
    for (const QString& name : c.started)
        write(started.file(name), "started " + name.toUtf8());
    for (const QString& name : c.delivered)
        write(delivered + "/" + name, "delivered " + name.toUtf8());
    // User::Empty also passes here: its row has no userFiles, so the directory is made and stays
    // empty.
    if (c.user != User::Missing) {
        QDir().mkpath(user);
        for (const QString& name : c.userFiles)
            write(user + "/" + name, "user's own " + name.toUtf8());
    }

    const QString chosen = DataDirectory::enter(user, delivered);

    const QString expected = c.worksWhereStarted ? started.path() : user;
    // Canonical paths are compared because a temporary directory may be reached through a symbolic
    // link and so have two spellings.
    EXPECT_EQ(QDir(chosen).canonicalPath(), QDir(expected).canonicalPath());
    // Returning the path is not enough: the process must also have moved there, as later relative
    // paths depend on it.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(expected).canonicalPath());
    if (c.worksWhereStarted) {
        EXPECT_FALSE(QDir(user).exists()) << "nothing is made for the user";
        return;
    }
    // Starts from the user's files and gains the seeded ones. For
    // a_deleted_explanation_comes_back_alone that is Zanfirel.mdb, then Zanfirel.rtf.
    QStringList expectedFiles = c.userFiles;
    for (const QString& name : c.seeded) {
        EXPECT_EQ(read(user + "/" + name), "delivered " + name.toUtf8()) << qPrintable(name);
        expectedFiles << qPrintable(name);
    }
    for (const QString& name : c.userFiles)
        EXPECT_EQ(read(user + "/" + name), "user's own " + name.toUtf8()) << qPrintable(name);
    // entryList gives names in order, while the rows do not: the interrupted refresh has New, Bak,
    // rtf here and needs Bak, New, rtf.
    expectedFiles.sort();
    EXPECT_EQ(QDir(user).entryList(QDir::Files, QDir::Name), expectedFiles)
        << "no other file is left";
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Start, DataDirectoryCases, testing::ValuesIn(cases),
                         [](const auto& row) { return std::string(row.param.name); });

// QFile::copy carries the permissions over with the contents, so a read-only delivered file would
// give the user a database that cannot be changed unless enter() adds the right to write.
TEST(DataDirectory, SeededFilesCanBeWrittenByTheUser) {
    WorkingTempDir started;
    QTemporaryDir root;
    const QString delivered = root.filePath("share/zanfirel");
    QDir().mkpath(delivered);
    write(delivered + "/Zanfirel.mdb", "delivered");
    QFile::setPermissions(delivered + "/Zanfirel.mdb", QFileDevice::ReadOwner);
    const QString user = root.filePath("user");
    DataDirectory::enter(user, delivered);
    EXPECT_TRUE(QFile::permissions(user + "/Zanfirel.mdb") & QFileDevice::WriteOwner);
}

TEST(DataDirectory, AUserDirectoryThatCannotBeMadeKeepsTheStartingDirectory) {
    WorkingTempDir started;
    QTemporaryDir root;
    write(root.filePath("file"), "a file where a directory would go");
    // No directory can be made below a plain file, so enter() has to fall back to where the
    // program started.
    EXPECT_EQ(DataDirectory::enter(root.filePath("file/Zanfirel"), root.path()), started.path());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(started.path()).canonicalPath());
    // A null path for the user's directory ends the same way.
    EXPECT_EQ(DataDirectory::enter(QString(), root.path()), started.path());
}

// A user's directory that cannot be used is said, with the directory and the
// reason, so that the start can tell the user; a usable one says nothing.
TEST(DataDirectory, AnUnusableUserDirectoryIsSaidWithItsReason) {
    // Each `arrange` spoils the place in its own way below the root it is given and returns the
    // path to pass as the user's directory. Every text in `sayings` must occur in the message.
    const struct {
        const char* name;
        std::function<QString(const QString& root)> arrange; // the user's directory
        QStringList sayings;
    } unusable[] = {
        {"AFileWhereTheDirectoryWouldGo",
         [](const QString& root) {
             write(root + "/Zanfirel", "a file");
             return root + "/Zanfirel";
         },
         {"Zanfirel' を使えません", "ファイルです", "作業フォルダー"}},
        {"AFileWhereAParentWouldGo",
         [](const QString& root) {
             // Here the obstacle is the parent, and the message must name both the directory
             // wanted and the parent that is a file.
             write(root + "/share", "a file");
             return root + "/share/Zanfirel";
         },
         {"share/Zanfirel' を使えません", "share' はフォルダーではなくファイルです"}},
        {"ALinkThatLeadsNowhere",
         [](const QString& root) {
             // The target comes first and the link second. Nothing makes "gone", so an existence
             // check that follows the link says no although the name is taken.
             QFile::link(root + "/gone", root + "/Zanfirel");
             return root + "/Zanfirel";
         },
         {"Zanfirel' を使えません", "行き先のないリンク"}},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.name);
        WorkingTempDir started;
        QTemporaryDir root;
        const QString delivered = root.filePath("delivered");
        QDir().mkpath(delivered);
        write(delivered + "/Zanfirel.mdb", "delivered");
        const QString user = c.arrange(root.path());
        QString problem;
        EXPECT_EQ(DataDirectory::enter(user, delivered, &problem), started.path());
        for (const QString& saying : c.sayings)
            EXPECT_TRUE(problem.contains(saying)) << problem.toStdString();
    }
    WorkingTempDir started;
    QTemporaryDir root;
    // Filled beforehand to show that enter() clears the text on success and does not merely leave
    // it alone.
    QString problem = "left from before";
    DataDirectory::enter(root.filePath("user"), root.path(), &problem);
    EXPECT_EQ(problem, "") << "nothing delivered, nothing to copy";
    write(root.filePath("Zanfirel.mdb"), "delivered");
    DataDirectory::enter(root.filePath("user2"), root.path(), &problem);
    EXPECT_EQ(problem, "");
}

// A disk too small for the delivered database leaves the directory without
// one: said, rather than an empty window.
TEST(DataDirectory, ADiskTooSmallForTheCopyIsSaid) {
    WorkingTempDir started;
    QTemporaryDir root;
    const QString user = root.filePath("small");
    QDir().mkpath(user);
    // Mounting usually needs privileges; any result but 0, including a mount command that cannot
    // be started, skips the test.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", user}) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Declared after `root`, so it runs before the temporary directory is removed, also when an
    // ASSERT returns early. The working directory moves away first, because a file system in use
    // as one cannot be unmounted.
    const auto unmount = qScopeGuard([&] {
        QDir::setCurrent(started.path());
        QProcess::execute("umount", {user});
    });
    const QString delivered = root.filePath("delivered");
    QDir().mkpath(delivered);
    // 512 KiB against the 64 KiB of the mount, so the copy must run out of room.
    write(delivered + "/Zanfirel.mdb", QByteArray(512 * 1024, 'x'));
    QString problem;
    DataDirectory::enter(user, delivered, &problem);
    EXPECT_TRUE(problem.contains("small' を使えません")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("Zanfirel.mdb をコピーできません")) << problem.toStdString();
    // No partial copy may stay behind: a later start would take it for the user's database and
    // never replace it.
    EXPECT_FALSE(QFile::exists(user + "/Zanfirel.mdb"));
}

// `share` replaces the last part of the program's directory; a slash at the end of that directory
// makes no difference.
TEST(DataDirectory, TheDeliveredFilesLieInShareBesideTheProgram) {
    EXPECT_EQ(DataDirectory::deliveredBeside("/usr/bin"), "/usr/share/zanfirel");
    EXPECT_EQ(DataDirectory::deliveredBeside("/tmp/root/usr/bin/"), "/tmp/root/usr/share/zanfirel");
}

} // namespace
