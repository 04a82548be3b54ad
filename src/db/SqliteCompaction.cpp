#include "db/Sqlite.h"

#include "base/FileNames.h"
#include "db/FileCopy.h"
#include "db/SqliteErrors.h"

#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace sqlite {

namespace {

// Puts the whole file, its data and its size, on disk.
void syncWhole(const QString& name) {
    const int descriptor =
        ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!synced)
        throw diskError(name, error);
}

} // namespace

qint64 Connection::pragmaNumber(const char* pragma) {
    auto statement = prepare(QStringLiteral("PRAGMA %1").arg(QLatin1StringView(pragma)));
    return statement->step() ? statement->value(0).toLongLong() : -1;
}

// Without free pages, the pages are as a rebuild would lay them out; a file
// with a write-ahead log may hold some of them in the log.
bool Connection::isCompact() {
    auto mode = prepare(QStringLiteral("PRAGMA journal_mode"));
    return pragmaNumber("freelist_count") == 0 && mode->step() &&
           mode->text(0).compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0;
}

// The bytes are read inside a read transaction, whose shared lock lets no
// writer change them meanwhile.
bool Connection::copyIfCompact(const QString& name) {
    exec(QStringLiteral("BEGIN"));
    const auto endRead =
        qScopeGuard([this] { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); });
    // A size the engine cannot tell is left to the rebuild, which needs none.
    const qint64 pages = pragmaNumber("page_count");
    const qint64 pageSize = pragmaNumber("page_size");
    if (!isCompact() || pages <= 0 || pageSize <= 0)
        return false;
    if (const int error = FileCopy::copyBytes(QFile::encodeName(FileNames::local(path_)),
                                              QFile::encodeName(name), pages * pageSize))
        throw diskError(name, error);
    return true;
}

// The new file takes the sync setting of this one, off for the rebuild. The
// rebuild reads the file once in order and writes the new one as it goes; a
// small cache does, and the new file's cache takes the same size.
void Connection::rebuildInto(const QString& name) {
    exec(QStringLiteral("PRAGMA cache_size = -2048"));
    auto level = prepare(QStringLiteral("PRAGMA synchronous"));
    const QByteArray restore =
        "PRAGMA synchronous = " + QByteArray::number(level->step() ? level->value(0).toInt() : 2);
    level.reset();
    exec(QStringLiteral("PRAGMA synchronous = OFF"));
    const auto restoreLevel =
        qScopeGuard([&] { sqlite3_exec(db_, restore.constData(), nullptr, nullptr, nullptr); });
    auto statement = prepare(QStringLiteral("VACUUM INTO ?"));
    statement->bind(1, name);
    statement->step();
}

void Connection::vacuumInto(const QString& destination) {
    const QString name = FileNames::local(destination);
    compactingInto_ = name.toUtf8();
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 1);
    const auto done = qScopeGuard([this] {
        compactingInto_ = QByteArray();
        sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    });
    // Either way the new file is written without syncs, as a copy cut short
    // is no database to keep, and synced once, whole, when the copy is
    // complete: before anything may rename it into place.
    if (!copyIfCompact(name))
        rebuildInto(name);
    syncWhole(name);
}

} // namespace sqlite
