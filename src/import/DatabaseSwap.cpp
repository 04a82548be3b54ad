#include "import/DatabaseSwap.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/FileSystem.h"

namespace DatabaseSwap {

namespace {

QString path(const QString& name) {
    return PathRule::unconditionalPath(name);
}

} // namespace

void swapInCompacted() {
    DBEngine::CompactDatabase(path(DatabaseFiles::database()), path(DatabaseFiles::compacted()),
                              QString(), 4);
    // The rename below refuses an existing target.
    try {
        FileSystem::deleteFile(path(DatabaseFiles::oldBackup()));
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

void completeInterrupted() {
    const QString database = path(DatabaseFiles::database());
    const QString compacted = path(DatabaseFiles::compacted());
    if (FileSystem::exists(database) || !FileSystem::exists(compacted))
        return;
    try {
        DBEngine::OpenDatabase(compacted).Close();
        FileSystem::rename(compacted, database);
    } catch (const AppError&) {
    }
}

} // namespace DatabaseSwap
