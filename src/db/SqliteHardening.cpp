#include "db/Sqlite.h"

#include "db/SqliteFunctions.h"

#include <initializer_list>
#include <sqlite3.h>

namespace sqlite {

namespace {

// A few seconds' wait for a file another process holds locked: its reads and
// its refresh's commit end in far less.
constexpr int busyTimeoutMs = 3000;

// The progress handler is called every so many steps of the engine's machine;
// a statement that has taken this many calls is stopped, after some seconds.
// The largest statements of the program, the compaction and the index over
// the national towns, take two calls.
constexpr int progressInterval = 1 << 20;
constexpr int progressCallsAllowed = 100;

// Pragmas a statement may read: the columns of a table, and the count of the
// file's pages, which a copy into memory reads. While a compaction runs, its
// own statements are all let through.
bool readsOnly(const char* pragma) {
    for (const char* name : {"table_info", "table_xinfo", "page_count"})
        if (sqlite3_stricmp(pragma, name) == 0)
            return true;
    return false;
}

// A page cache of 4 MiB: a refresh rewrites the whole file in one
// transaction, and its pages beyond that are written out midway, so that the
// memory it takes stays the same however large the data grows; the index
// builds at its commit sort in as much memory as the cache before they use
// temporary files. Deleted rows are still overwritten within the pages that
// stay, but a page emptied by a delete is not zeroed and written besides: the
// data is public, and a refresh reuses those pages at once.
// The size of each cell is checked as it is read, for files damaged or made
// to deceive.
constexpr const char* connectionSettings =
    "PRAGMA cache_size = -4096; PRAGMA secure_delete = FAST; PRAGMA cell_size_check = ON";

} // namespace

// As SQLite advises for files of unknown origin: no writes to the schema or
// to the file's inner pages through statements, functions of the schema only
// where they can do no harm, no triggers and no views at all, no other
// database attached, and an authorizer that lets through only what the
// program's statements do.
void Connection::harden() {
    for (int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                       SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW})
        sqlite3_db_config(db_, option, option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    if (!ownLockWait_)
        sqlite3_busy_timeout(db_, busyTimeoutMs);
    sqlite3_exec(db_, connectionSettings, nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(db_, authorize, this);
    sqlite3_progress_handler(db_, progressInterval, progress, this);
    registerFunctions(db_);
}

int Connection::authorize(void* self, int action, const char* a, const char* b, const char*,
                          const char* inside) {
    const auto* connection = static_cast<const Connection*>(self);
    if (inside)
        return SQLITE_DENY;
    if (!connection->compactingInto_.isNull()) {
        // The compaction attaches its new file and writes the copy into it.
        if (action == SQLITE_ATTACH)
            return a && connection->compactingInto_ == a ? SQLITE_OK : SQLITE_DENY;
        return SQLITE_OK;
    }
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_REINDEX: // asked for by every CREATE INDEX
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        return a && readsOnly(a) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_DROP_TABLE:
        return a && !connection->droppingTable_.isNull() &&
                       qstricmp(a, connection->droppingTable_.constData()) == 0
                   ? SQLITE_OK
                   : SQLITE_DENY;
    case SQLITE_ALTER_TABLE:
        return b && !connection->renamingTable_.isNull() &&
                       qstricmp(b, connection->renamingTable_.constData()) == 0
                   ? SQLITE_OK
                   : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

int Connection::progress(void* self) {
    auto* connection = static_cast<Connection*>(self);
    return ++connection->progressCalls_ > progressCallsAllowed ? 1 : 0;
}

} // namespace sqlite
