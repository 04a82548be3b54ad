#include "base/AppError.h"
#include "import/FileSystem.h"
#include "support/TempDir.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

TEST(FileSystem, NamesMatchRegardlessOfCase) {
    WorkingTempDir dir;
    write(dir.file("Zanfirel.Bak"), "backup");
    EXPECT_TRUE(FileSystem::exists(dir.file("Zanfirel.BAK")));
    FileSystem::deleteFile(dir.file("Zanfirel.BAK"));
    EXPECT_FALSE(QFile::exists(dir.file("Zanfirel.Bak")));
    EXPECT_EQ(errorOf([&] { FileSystem::deleteFile(dir.file("Zanfirel.BAK")); }),
              ErrorNumber::FileNotFound);
}

TEST(FileSystem, RenameRefusesATargetThatExistsInAnyCase) {
    WorkingTempDir dir;
    write(dir.file("a.mdb"), "a");
    write(dir.file("ZANFIREL.BAK"), "old");
    EXPECT_EQ(errorOf([&] { FileSystem::rename(dir.file("a.mdb"), dir.file("Zanfirel.Bak")); }),
              ErrorNumber::FileAlreadyExists);
    EXPECT_EQ(read(dir.file("ZANFIREL.BAK")), "old");
    EXPECT_EQ(read(dir.file("a.mdb")), "a");
    FileSystem::rename(dir.file("A.MDB"), dir.file("b.mdb"));
    EXPECT_EQ(read(dir.file("b.mdb")), "a");
    EXPECT_FALSE(QFile::exists(dir.file("a.mdb")));
    EXPECT_EQ(errorOf([&] { FileSystem::rename(dir.file("a.mdb"), dir.file("c.mdb")); }),
              ErrorNumber::FileNotFound);
}

TEST(FileSystem, ADirectoryIsNotDeletedAsAFile) {
    WorkingTempDir dir;
    QDir().mkdir(dir.file("Zanfirel.Bak"));
    EXPECT_NE(errorOf([&] { FileSystem::deleteFile(dir.file("Zanfirel.BAK")); }), 0);
    EXPECT_TRUE(QFileInfo(dir.file("Zanfirel.Bak")).isDir());
}

} // namespace
