#include "db/DBEngine.h"

#include "base/AppError.h"
#include "base/FileNames.h"
#include "db/Sqlite.h"

#include <QFile>
#include <QFileInfo>

Database DBEngine::OpenDatabase(const QString& path) {
    return Database(sqlite::Connection::openExisting(FileNames::resolve(path)));
}

void DBEngine::CompactDatabase(const QString& source, const QString& destination,
                               const QString& /*locale*/, int /*options*/) {
    const QString target = FileNames::resolve(destination);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink())
        throw AppError(ErrorNumber::DatabaseExists,
                       QStringLiteral("データベース '%1' は既に存在します。").arg(destination));
    auto connection = sqlite::Connection::openExisting(FileNames::resolve(source));
    try {
        connection->vacuumInto(target);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}
