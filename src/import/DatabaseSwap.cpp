#include "import/DatabaseSwap.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/FileNames.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/FileSystem.h"
#include "import/RefreshLock.h"

#include <optional>
#include <sys/stat.h>

namespace DatabaseSwap {

namespace {

QString path(const QString& name) {
    return PathRule::unconditionalPath(name);
}

// A file that only this name leads to: not a link to a file elsewhere, which a
// refresh would then write through.
bool isOwnRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(FileNames::resolve(path).toLocal8Bit().constData(), &st) == 0 &&
           S_ISREG(st.st_mode) && st.st_nlink == 1;
}

void renameCompactedIntoPlace() {
    // The rename below refuses an existing target. The old backup's space is
    // given back once the renames are made and synced.
    std::optional<FileSystem::DeletedFile> oldBackup;
    try {
        oldBackup.emplace(path(DatabaseFiles::oldBackup()));
    } catch (const AppError&) {
    }
    FileSystem::rename(path(DatabaseFiles::database()), path(DatabaseFiles::backup()));
    try {
        FileSystem::rename(path(DatabaseFiles::compacted()), path(DatabaseFiles::database()));
    } catch (...) {
        // The backup holds the same data: it becomes the database again.
        try {
            FileSystem::rename(path(DatabaseFiles::backup()), path(DatabaseFiles::database()));
        } catch (const AppError&) {
        }
        throw;
    }
}

} // namespace

void swapInCompacted() {
    DBEngine::CompactDatabase(path(DatabaseFiles::database()), path(DatabaseFiles::compacted()),
                              QString(), 4);
    try {
        renameCompactedIntoPlace();
    } catch (...) {
        if (FileSystem::exists(path(DatabaseFiles::database()))) {
            try {
                FileSystem::deleteFile(path(DatabaseFiles::compacted()));
            } catch (const AppError&) {
            }
        }
        throw;
    }
}

void completeInterrupted() {
    const QString database = path(DatabaseFiles::database());
    const QString compacted = path(DatabaseFiles::compacted());
    auto interrupted = [&] {
        return !FileSystem::exists(database) && FileSystem::exists(compacted);
    };
    if (!interrupted())
        return;
    try {
        const RefreshLock lock;
        if (!lock.held() || !interrupted() || !isOwnRegularFile(compacted))
            return;
        DBEngine::OpenDatabase(compacted).Close();
        FileSystem::rename(compacted, database);
    } catch (const AppError&) {
    }
}

} // namespace DatabaseSwap
