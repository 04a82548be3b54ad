#include "import/DatabaseSwap.h"

#include "base/AppError.h"
#include "base/DatabaseFiles.h"
#include "base/FileNames.h"
#include "base/PathRule.h"
#include "db/DBEngine.h"
#include "import/FileSystem.h"
#include "import/RefreshLock.h"

#include <QFile>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace DatabaseSwap {

namespace {

// The database header, which a file of the engine begins with.
constexpr qint64 sqliteHeaderBytes = 100;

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

bool opensAsDatabase(const QString& path) {
    try {
        DBEngine::OpenDatabase(path).Close();
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// What a compaction stopped on its way leaves: the file it began, empty or
// without its first page, which the engine writes last; or the whole copy,
// when the stop came before the renames.
bool isStoppedCompaction(const QString& path) {
    if (!isOwnRegularFile(path))
        return false;
    QFile file(FileNames::local(FileNames::resolve(path)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(sqliteHeaderBytes);
    file.close();
    return std::all_of(header.begin(), header.end(), [](char c) { return c == 0; }) ||
           opensAsDatabase(path);
}

// The engine's journal of a file being written, which the compaction keeps
// beside Zanfirel.New until the copy is whole: with it there, the copy was
// stopped before it was complete.
QString journalOf(const QString& file) {
    return file + QStringLiteral("-journal");
}

// Removes the Zanfirel.New of a compaction that was stopped, which would
// refuse every later one, once Zanfirel.mdb holds the data whole: a file the
// compaction began, or one it stopped late in, with its journal still beside
// it, the two files then removed together, the journal first. Any other file
// of that name is left for the compaction to refuse.
void removeStoppedCompaction() {
    const QString compacted = path(DatabaseFiles::compacted());
    const QString journal = journalOf(compacted);
    if (!FileSystem::exists(compacted))
        return;
    const bool stoppedWithJournal =
        FileSystem::exists(journal) && isOwnRegularFile(journal) && isOwnRegularFile(compacted);
    // The journal is not opened as part of a database: the copy it belongs
    // to is no database to keep.
    if ((!stoppedWithJournal && !isStoppedCompaction(compacted)) ||
        !opensAsDatabase(path(DatabaseFiles::database())))
        return;
    try {
        if (stoppedWithJournal)
            FileSystem::deleteFile(journal);
        FileSystem::deleteFile(compacted);
    } catch (const AppError&) {
    }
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
    removeStoppedCompaction();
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
