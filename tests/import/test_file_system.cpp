/*
 * Checks on real files, in a temporary directory for each test, that looking up, deleting and
 * renaming find an entry whatever the letter case of the name given. Failures are compared by
 * error number through errorNumber, and the directory is then looked at to see what the call left
 * behind. The last test covers DeletedFile, an object that takes the name away when it is made and
 * may stay alive while the name is used again.
 */
#include "base/AppError.h"
#include "import/FileSystem.h"
#include "support/Failure.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(FileSystem, NamesMatchRegardlessOfCase) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("Zanfirel.Bak"), "backup");
    EXPECT_TRUE(FileSystem::exists(dir.file("Zanfirel.BAK")));
    FileSystem::deleteFile(dir.file("Zanfirel.BAK"));
    // QFile is asked for the name as it was written, so this check does not lean on the lookup
    // under test.
    EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.Bak")));
    EXPECT_EQ(errorNumber([&] { FileSystem::deleteFile(dir.file("Zanfirel.BAK")); }),
              ErrorNumber::FileNotFound);
}

TEST(FileSystem, RenameRefusesATargetThatExistsInAnyCase) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("a.mdb"), "a");
    TestFiles::write(dir.file("ZANFIREL.BAK"), "old");
    // The target differs from the existing file only in case. On a file system that tells case
    // apart a plain rename would succeed and leave two backups side by side, so the refusal has to
    // come from the lookup by any case.
    EXPECT_EQ(errorNumber([&] { FileSystem::rename(dir.file("a.mdb"), dir.file("Zanfirel.Bak")); }),
              ErrorNumber::FileAlreadyExists);
    EXPECT_EQ(TestFiles::read(dir.file("ZANFIREL.BAK")), "old");
    EXPECT_EQ(TestFiles::read(dir.file("a.mdb")), "a");
    FileSystem::rename(dir.file("A.MDB"), dir.file("b.mdb"));
    EXPECT_EQ(TestFiles::read(dir.file("b.mdb")), "a");
    EXPECT_FALSE(QFile::exists(dir.file("a.mdb")));
    EXPECT_EQ(errorNumber([&] { FileSystem::rename(dir.file("a.mdb"), dir.file("c.mdb")); }),
              ErrorNumber::FileNotFound);
}

TEST(FileSystem, ADirectoryIsNotDeletedAsAFile) {
    WorkingTempDir dir;
    QDir().mkdir(dir.file("Zanfirel.Bak"));
    EXPECT_NE(errorNumber([&] { FileSystem::deleteFile(dir.file("Zanfirel.BAK")); }), 0);
    EXPECT_TRUE(QFileInfo(dir.file("Zanfirel.Bak")).isDir());
}

// The deletion that gives the space back later removes the name at once, as
// deleteFile does, and fails as it does.
TEST(FileSystem, ADeletedFileIsGoneAtOnceWhileItsSpaceIsStillHeld) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("Zanfirel.Bak"), QByteArray(1 << 20, 'b'));
    TestFiles::write(dir.file("target"), "kept");
    QFile::link(dir.file("target"), dir.file("link"));
    {
        const FileSystem::DeletedFile backup(dir.file("Zanfirel.BAK"));
        const FileSystem::DeletedFile link(dir.file("link"));
        EXPECT_FALSE(FileSystem::exists(dir.file("Zanfirel.Bak")));
        EXPECT_FALSE(FileSystem::exists(dir.file("link")));
        // Both objects are still alive here, so the rename shows that the name is free before they
        // are destroyed.
        FileSystem::rename(dir.file("target"), dir.file("Zanfirel.Bak"));
    }
    EXPECT_EQ(TestFiles::read(dir.file("Zanfirel.Bak")), "kept") << "a link goes, not its target";
    EXPECT_EQ(errorNumber([&] { FileSystem::DeletedFile(dir.file("missing")); }),
              ErrorNumber::FileNotFound);
    QDir().mkdir(dir.file("directory"));
    EXPECT_NE(errorNumber([&] { FileSystem::DeletedFile(dir.file("directory")); }), 0);
    EXPECT_TRUE(QFileInfo(dir.file("directory")).isDir());
}

} // namespace
