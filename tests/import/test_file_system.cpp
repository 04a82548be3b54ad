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
    EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.Bak")));
    EXPECT_EQ(errorNumber([&] { FileSystem::deleteFile(dir.file("Zanfirel.BAK")); }),
              ErrorNumber::FileNotFound);
}

TEST(FileSystem, RenameRefusesATargetThatExistsInAnyCase) {
    WorkingTempDir dir;
    TestFiles::write(dir.file("a.mdb"), "a");
    TestFiles::write(dir.file("ZANFIREL.BAK"), "old");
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

} // namespace
