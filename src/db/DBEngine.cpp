/*
 * Opens database files for the program: a path is resolved, opened as a connection and passed
 * through the check of the program's tables before a Database wraps it. Compacting opens its
 * source the same way and has that connection write the new file.
 */
#include "db/DBEngine.h"

#include "base/AppError.h"
#include "base/FileNames.h"
#include "db/Schema.h"
#include "db/Sqlite.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::shared_ptr<sqlite::Connection> openProgramDatabase(const QString& path) {
    auto connection = sqlite::Connection::openExisting(FileNames::resolve(path));
    Schema::requireProgramTables(*connection);
    return connection;
}

} // namespace

Database DBEngine::OpenDatabase(const QString& path) {
    return Database(openProgramDatabase(path));
}

Database DBEngine::OpenSnapshot(const QString& path, const LockWait& wait) {
    auto connection = sqlite::Connection::openSnapshot(FileNames::resolve(path), wait);
    Schema::requireProgramTables(*connection);
    return Database(connection);
}

void DBEngine::CompactDatabase(const QString& source, const QString& destination,
                               const QString& /*locale*/, int /*options*/) {
    const QString target = FileNames::resolve(destination);
    const QFileInfo targetInfo(FileNames::local(target));
    // exists() follows a link and is false when its target is gone, so isSymLink() is asked as
    // well.
    if (targetInfo.exists() || targetInfo.isSymLink())
        throw AppError(ErrorNumber::DatabaseExists,
                       QStringLiteral("データベース '%1' は既に存在します。").arg(destination));
    auto connection = openProgramDatabase(source);
    try {
        connection->vacuumInto(target);
    } catch (...) {
        // Nothing stood at the target when it was checked above, so whatever lies there now is
        // taken for the unfinished copy.
        QFile::remove(FileNames::local(target));
        throw;
    }
}
