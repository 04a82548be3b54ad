#pragma once

#include "db/Database.h"
#include "db/LockWait.h"

#include <QString>

// The entry to the database engine.
class DBEngine {
public:
    // Opens an existing database file for reading and writing. Never creates a
    // file: a missing file, one that is no database, and one that another
    // process holds locked all fail, and the file is left as it was.
    static Database OpenDatabase(const QString& path);
    // Reads an existing database file whole into memory, in one read
    // transaction of the engine, and opens the copy, read-only: for a reader
    // that must never write the file nor hold it against a refresh, and must
    // see either the data before the refresh or after it. Fails as
    // OpenDatabase does, and when another process holds the file locked
    // longer than the wait.
    static Database OpenSnapshot(const QString& path, const LockWait& wait = {});

    // Writes a compacted copy of the (closed) source database to a new file.
    // Fails when anything already exists at the destination. The locale and
    // the options are accepted as the callers give them; the copy keeps the
    // source's text encoding and is never encrypted.
    static void CompactDatabase(const QString& source, const QString& destination,
                                const QString& locale = QString(), int options = 0);
};
