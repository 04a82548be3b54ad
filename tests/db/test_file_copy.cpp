// The byte copy that makes a compact database's new file: exactly the bytes
// asked for, into a file that did not exist, or nothing and the reason.

#include "db/FileCopy.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// More than one chunk of the copy, and not a whole number of them.
QByteArray sourceBytes() {
    QByteArray bytes;
    for (int i = 0; i < (3 << 20) + 5; ++i)
        bytes.append(static_cast<char>(i * 7 + i / 4096));
    return bytes;
}

} // namespace

TEST(FileCopy, WritesTheBytesAskedForToANewFile) {
    const QByteArray bytes = sourceBytes();
    for (const qint64 size :
         {qint64{0}, qint64{4096}, qint64{(2 << 20) + 3}, static_cast<qint64>(bytes.size())}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        TestFiles::write(dir.filePath("from"), bytes);
        ASSERT_EQ(FileCopy::copyBytes(QFile::encodeName(dir.filePath("from")),
                                      QFile::encodeName(dir.filePath("to")), size),
                  0);
        EXPECT_EQ(TestFiles::read(dir.filePath("to")), bytes.left(size));
        EXPECT_EQ(TestFiles::read(dir.filePath("from")), bytes);
    }
}

TEST(FileCopy, RefusesWithTheReasonAndTouchesNoOtherFile) {
    struct Case {
        const char* name;
        const char* existingTarget; // written first, unless null
        bool targetIsLink;          // a link to "elsewhere" instead
        qint64 extraBytesAsked;     // beyond the source's size
        bool sourceMissing;
        int error;
    };
    const Case cases[] = {
        {"target exists", "keep me", false, 0, false, EEXIST},
        {"target is a link", nullptr, true, 0, false, EEXIST},
        {"source shorter than asked", nullptr, false, 1, false, EIO},
        {"source missing", nullptr, false, 0, true, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QByteArray bytes = "SQLite format 3";
        if (!c.sourceMissing)
            TestFiles::write(dir.filePath("from"), bytes);
        if (c.existingTarget)
            TestFiles::write(dir.filePath("to"), c.existingTarget);
        if (c.targetIsLink) {
            ASSERT_EQ(::symlink("elsewhere", QFile::encodeName(dir.filePath("to")).constData()), 0);
        }
        EXPECT_EQ(FileCopy::copyBytes(QFile::encodeName(dir.filePath("from")),
                                      QFile::encodeName(dir.filePath("to")),
                                      bytes.size() + c.extraBytesAsked),
                  c.error);
        if (c.existingTarget) {
            EXPECT_EQ(TestFiles::read(dir.filePath("to")), c.existingTarget);
        }
        EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere")));
        if (c.sourceMissing) {
            EXPECT_FALSE(QFile::exists(dir.filePath("to")));
        }
    }
}
