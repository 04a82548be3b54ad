/*
 * Turns failures into AppErrors, each with a number for the program and a Japanese text for the
 * user. SQLite failures come through raise, which reads the connection's message, has numberFor
 * pick the number, then takes the text from plainDescriptionFor or, where that is empty, from
 * descriptionFor with the engine's words in it. System failures outside the engine, such as a
 * failed fsync, come through diskError, which maps errno to an SQLite code so that both routes
 * share the same plain texts.
 */
#include "db/SqliteErrors.h"

#include "db/Sqlite.h"

#include <cerrno>
#include <sqlite3.h>

namespace sqlite {

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

int numberFor(int code, const QString& message) {
    // The low byte is the primary code; extended codes keep their detail above it.
    // SQLITE_IOERR_FSYNC, 1034, is 10 + 4 * 256 and so lands on SQLITE_IOERR, 10.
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
    // What a prepare reports when authorize answers SQLITE_DENY.
    case SQLITE_AUTH:
        return ErrorNumber::PermissionDenied;
    // Comes from progress, whose nonzero return, once its count passes 100, makes the engine stop
    // the statement.
    case SQLITE_INTERRUPT:
        return ErrorNumber::QueryTimeout;
    default:
        // SQLite has no code of its own for a missing table or column, so only the start of the
        // message tells them apart. The message must therefore arrive as the engine wrote it, with
        // nothing put before it.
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
        // Both values go into one arg call, which fills the places in a single pass: a "%2" within
        // a path stays as it is. Chained calls would replace it.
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

namespace {

// What the user can act on: what happened and to which file, in words, with no
// text of the engine or of the statement. Empty for the errors that the
// program's own statements or a damaged file cause, which keep the engine's
// text.
QString plainDescriptionFor(int code, const QString& path) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("ファイル '%1' はほかのプログラムが使用中のため、読み書きできません。"
                              "しばらくしてから、もう一度実行してください。")
            .arg(path);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return QStringLiteral("ファイル '%1' を開けません。ファイルがないか、アクセスが許可されて"
                              "いません。")
            .arg(path);
    case SQLITE_READONLY:
        return QStringLiteral("ファイル '%1' に書き込めません。ファイルまたはフォルダーが読み取り"
                              "専用か、書き込みが許可されていません。")
            .arg(path);
    case SQLITE_FULL:
        return QStringLiteral("ディスクがいっぱいのため、ファイル '%1' に書き込めません。ディスクに"
                              "空きを作ってから、もう一度実行してください。")
            .arg(path);
    case SQLITE_IOERR:
        return QStringLiteral("ファイル '%1' の読み書きでディスクのエラーが発生しました。")
            .arg(path);
    default:
        return QString();
    }
}

} // namespace

AppError diskError(const QString& name, int error) {
    // A used-up quota counts as a full disk, and a refused permission as a read-only file; any
    // other errno, EIO for one, is a plain disk error. Each of the three codes has a text in
    // plainDescriptionFor, so the description is never empty.
    const int code = error == ENOSPC || error == EDQUOT                    ? SQLITE_FULL
                     : error == EACCES || error == EPERM || error == EROFS ? SQLITE_READONLY
                                                                           : SQLITE_IOERR;
    // The number stays DiskError even where the text speaks of a read-only file.
    return AppError(ErrorNumber::DiskError, plainDescriptionFor(code, name));
}

void Connection::raise(int code, const QString& context) const {
    // The message belongs to the connection's latest call, so it is copied before anything else
    // can run on it. Without a connection, only the code's general text is left.
    const QString message = db_ ? fromUtf8(sqlite3_errmsg(db_)) : fromUtf8(sqlite3_errstr(code));
    const int number = numberFor(code, message);
    // While a compaction runs, a write that fails is one of the new file.
    const bool writing = (code & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_IOERR;
    const QString file =
        writing && !compactingInto_.isNull() ? QString::fromUtf8(compactingInto_) : path_;
    // For these codes the engine's message and the context are both dropped.
    const QString plain = plainDescriptionFor(code, file);
    if (!plain.isEmpty())
        throw AppError(number, plain);
    // A file that is no database, or a damaged one, is told by the engine's
    // own words, which name what it found; never by the statement.
    const QString detail = context.isEmpty() || number == ErrorNumber::NotADatabase
                               ? message
                               : message + QStringLiteral(": ") + context;
    throw AppError(number, descriptionFor(number, path_, detail));
}

} // namespace sqlite
