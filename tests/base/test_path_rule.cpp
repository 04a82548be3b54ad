/*
 * Checks how a directory and a file name are joined, with and without a look at the directory's
 * last character, and that the working directory is asked for at each call. The root directory is
 * the telling case, as it already ends in a separator.
 */
#include "base/PathRule.h"
#include "support/TempDir.h"

#include "support/QtPrinters.h"
#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString sep = QDir::separator();

TEST(PathRule, TestedJoinAddsASeparatorOnlyWhereTheDirectoryLacksOne) {
    EXPECT_EQ(PathRule::testedJoin(sep, "Zanfirel.mdb"), sep + "Zanfirel.mdb");
    EXPECT_EQ(PathRule::testedJoin(sep + "home" + sep + "u", "Zanfirel.rtf"),
              sep + "home" + sep + "u" + sep + "Zanfirel.rtf");
}

TEST(PathRule, UnconditionalJoinAlwaysAddsASeparator) {
    // The doubled separator is the expected result here.
    EXPECT_EQ(PathRule::unconditionalJoin(sep, "Zanfirel.New"), sep + sep + "Zanfirel.New");
    EXPECT_EQ(PathRule::unconditionalJoin(sep + "w", "Zanfirel.Bak"),
              sep + "w" + sep + "Zanfirel.Bak");
}

TEST(PathRule, WorkingDirectoryIsReadAnewAtEachUse) {
    {
        WorkingTempDir dir;
        EXPECT_EQ(QDir(PathRule::workingDirectory()).canonicalPath(),
                  QDir(dir.path()).canonicalPath());
    }
    // Kept to be restored at the end, since the working directory belongs to the whole process.
    const QString before = PathRule::workingDirectory();
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    EXPECT_EQ(PathRule::workingDirectory(), sep);
    EXPECT_EQ(PathRule::testedJoin(PathRule::workingDirectory(), "Zanfirel.mdb"),
              sep + "Zanfirel.mdb");
    QDir::setCurrent(before);
}

} // namespace
