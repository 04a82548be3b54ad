#include "db/SqliteErrors.h"

#include "db/Sqlite.h"

#include <cstring>
#include <sqlite3.h>

namespace sqlite {

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

int numberFor(int code, const QString& message) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return ErrorNumber::CannotOpenFile;
    case SQLITE_READONLY:
        return ErrorNumber::ReadOnly;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return ErrorNumber::NotADatabase;
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return ErrorNumber::DiskError;
    case SQLITE_CONSTRAINT:
        return ErrorNumber::ConversionError;
    case SQLITE_AUTH:
        return ErrorNumber::PermissionDenied;
    case SQLITE_INTERRUPT:
        return ErrorNumber::QueryTimeout;
    default:
        if (message.startsWith(QLatin1String("malformed database schema")))
            return ErrorNumber::NotADatabase;
        if (message.startsWith(QLatin1String("no such table")))
            return ErrorNumber::TableNotFound;
        if (message.startsWith(QLatin1String("no such column")))
            return ErrorNumber::UnknownName;
        return ErrorNumber::SyntaxError;
    }
}

QString descriptionFor(int number, const QString& path, const QString& message) {
    switch (number) {
    case ErrorNumber::CannotOpenFile:
        return QStringLiteral("ファイル '%1' を開けません。ほかのプログラムが使用中か、アクセスが"
                              "許可されていません。(%2)")
            .arg(path, message);
    case ErrorNumber::ReadOnly:
        return QStringLiteral("データベース '%1' は読み取り専用のため、更新できません。(%2)")
            .arg(path, message);
    case ErrorNumber::NotADatabase:
        return QStringLiteral("データベース '%1' を開けません。データベースではないか、ファイルが"
                              "壊れています。(%2)")
            .arg(path, message);
    case ErrorNumber::DiskError:
        return QStringLiteral("ディスクの読み書きでエラーが発生しました。(%1)").arg(message);
    case ErrorNumber::ConversionError:
        return QStringLiteral("値がフィールドの制約に合いません。(%1)").arg(message);
    case ErrorNumber::TableNotFound:
        return QStringLiteral("テーブルが見つかりません。(%1)").arg(message);
    case ErrorNumber::PermissionDenied:
        return QStringLiteral("データベース '%1' では、この操作は許されていません。(%2)")
            .arg(path, message);
    case ErrorNumber::QueryTimeout:
        return QStringLiteral("クエリの実行に時間がかかりすぎるため、中止しました。(%1)")
            .arg(message);
    case ErrorNumber::UnknownName:
        return QStringLiteral("フィールド名が見つかりません。(%1)").arg(message);
    default:
        return QStringLiteral("SQL ステートメントを実行できません。(%1)").arg(message);
    }
}

AppError diskError(const QString& name, int error) {
    return AppError(
        ErrorNumber::DiskError,
        descriptionFor(ErrorNumber::DiskError, name,
                       name + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))));
}

void Connection::raise(int code, const QString& context) const {
    const QString message = db_ ? fromUtf8(sqlite3_errmsg(db_)) : fromUtf8(sqlite3_errstr(code));
    const QString detail = context.isEmpty() ? message : message + QStringLiteral(": ") + context;
    const int number = numberFor(code, message);
    throw AppError(number, descriptionFor(number, path_, detail));
}

} // namespace sqlite
