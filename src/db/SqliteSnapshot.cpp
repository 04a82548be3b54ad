#include "db/Sqlite.h"

#include <sqlite3.h>

namespace sqlite {

namespace {

// Once a refresh's pages spill from its cache it holds the file for the rest
// of its transaction, seconds on a slow disk: the copy waits for it, and then
// reads the refreshed data.
constexpr int refreshWaitMs = 60000;

} // namespace

// A reader that keeps the file open while it works would hold the refresh's
// commit waiting, and a reader that copies the bytes without the engine's
// lock could catch a commit half-written. The engine's own read transaction
// over the pages gives one committed state, and it lasts only as long as the
// copy into memory, some milliseconds for the national data. A file replaced
// by a rename meanwhile is read whole as it was.
std::shared_ptr<Connection> Connection::openSnapshot(const QString& path) {
    requireFile(path);
    sqlite3_int64 size = 0;
    unsigned char* bytes = nullptr;
    {
        auto file = open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        file->harden();
        sqlite3_busy_timeout(file->db_, refreshWaitMs);
        file->exec(QStringLiteral("BEGIN"));
        // The first read takes the shared lock and reads the schema: a file
        // that is no database, or one held locked too long, fails here.
        file->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        bytes = sqlite3_serialize(file->db_, "main", &size, 0);
        if (!bytes)
            file->raise(sqlite3_errcode(file->db_) == SQLITE_OK ? SQLITE_NOMEM
                                                                : sqlite3_errcode(file->db_),
                        QString());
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
