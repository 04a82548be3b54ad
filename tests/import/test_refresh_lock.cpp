// The refresh lock of a working directory, within one process: each lock is
// taken on its own, as a second process takes it.

#include "import/RefreshLock.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(RefreshLock, OneAtATimePerWorkingDirectory) {
    WorkingTempDir dir;
    std::optional<RefreshLock> first;
    first.emplace();
    ASSERT_TRUE(first->held());
    EXPECT_FALSE(RefreshLock().held()) << "a second refresh in the same directory";
    {
        QDir().mkdir(dir.file("other"));
        ASSERT_TRUE(QDir::setCurrent(dir.file("other")));
        EXPECT_TRUE(RefreshLock().held()) << "another directory has a lock of its own";
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    first.reset();
    EXPECT_TRUE(RefreshLock().held()) << "free again once the first is released";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "no file is left";
}

} // namespace
