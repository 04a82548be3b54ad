#include "db/Sqlite.h"

#include "base/AppError.h"
#include "base/FileNames.h"
#include "db/LockWait.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace sqlite {

namespace {

// SQLite allocates the copy in one piece, and refuses a piece of 2 GiB.
constexpr qint64 largestCopy = 2'000'000'000;

struct Waiting {
    const LockWait& wait;
    // When the lock was first met: every statement of the copy waits within
    // the one wait.
    std::optional<std::chrono::steady_clock::time_point> since;
};

// The engine's busy handler: tells once that it waits, then waits in short
// steps until the lock is gone or the wait is over.
int waitForLock(void* state, int) {
    auto* waiting = static_cast<Waiting*>(state);
    const auto now = std::chrono::steady_clock::now();
    if (!waiting->since) {
        waiting->since = now;
        if (waiting->wait.waiting && waiting->wait.longest > waiting->wait.longest.zero())
            waiting->wait.waiting();
    }
    const auto left = waiting->wait.longest - (now - *waiting->since);
    if (left <= left.zero())
        return 0;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(10)));
    return 1;
}

void requireCopyable(const QString& path) {
    const qint64 size = QFileInfo(FileNames::local(path)).size();
    if (size <= largestCopy)
        return;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    throw AppError(ErrorNumber::CannotOpenFile,
                   QStringLiteral("データベース '%1' は %2 MB あり、大きすぎてメモリに写せません "
                                  "(%3 MB まで)。")
                       .arg(path, japanese.toString(size / 1'000'000),
                            japanese.toString(largestCopy / 1'000'000)));
}

// A copy in memory has no write-ahead log: one made of a file in WAL mode is
// marked as a file of the rollback journal, whose pages are the same.
void withoutWriteAheadLog(unsigned char* bytes, sqlite3_int64 size) {
    constexpr int writeVersion = 18;
    constexpr int readVersion = 19;
    constexpr unsigned char wal = 2;
    constexpr unsigned char legacy = 1;
    if (size > readVersion && bytes[writeVersion] == wal && bytes[readVersion] == wal)
        bytes[writeVersion] = bytes[readVersion] = legacy;
}

} // namespace

// A reader that keeps the file open while it works would hold the refresh's
// commit waiting, and a reader that copies the bytes without the engine's
// lock could catch a commit half-written. The engine's own read transaction
// over the pages gives one committed state, and it lasts only as long as the
// copy into memory, some milliseconds for the national data. A file replaced
// by a rename meanwhile is read whole as it was.
std::shared_ptr<Connection> Connection::openSnapshot(const QString& path, const LockWait& wait) {
    requireFile(path);
    requireCopyable(path);
    sqlite3_int64 size = 0;
    unsigned char* bytes = nullptr;
    {
        auto file = open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        // Set first: hardening reads the schema, which may meet the lock.
        Waiting waiting{wait, std::nullopt};
        sqlite3_busy_handler(file->db_, waitForLock, &waiting);
        file->ownLockWait_ = true;
        file->harden();
        file->exec(QStringLiteral("BEGIN"));
        // The first read takes the shared lock and reads the schema: a file
        // that is no database, or one held locked too long, fails here.
        file->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        bytes = sqlite3_serialize(file->db_, "main", &size, 0);
        if (!bytes)
            file->raise(sqlite3_errcode(file->db_) == SQLITE_OK ? SQLITE_NOMEM
                                                                : sqlite3_errcode(file->db_),
                        QString());
        withoutWriteAheadLog(bytes, size);
        // Closing ends the read transaction and releases the file.
        file->close();
    }
    std::shared_ptr<Connection> copy;
    try {
        copy = open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    } catch (...) {
        sqlite3_free(bytes);
        throw;
    }
    copy->path_ = path;
    // The copy is freed with the connection, or here when it is refused.
    const int rc =
        sqlite3_deserialize(copy->db_, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK)
        copy->raise(rc, QString());
    copy->harden();
    copy->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return copy;
}

} // namespace sqlite
