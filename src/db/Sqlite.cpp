/*
 * Opens SQLite database files and runs SQL on them, turning failures into AppError or a call to
 * raise with the failing SQL. A connection comes from openExisting or create, both through open;
 * prepare then makes statements that stay registered with the connection until they are destroyed
 * or it closes. Rows gathered in the connection's batches wait in memory until a statement is
 * stepped, a blob is read or the transaction commits, so later reads see them. Indexes dropped by
 * deferIndexes are built again in commit, before COMMIT runs. Closing finalizes the statements
 * still registered, and using one afterwards throws.
 */
#include "db/Sqlite.h"

#include "base/AppError.h"
#include "base/FileNames.h"
#include "db/BatchInsert.h"
#include "db/QuotedName.h"
#include "db/RowValues.h"
#include "db/SqliteErrors.h"
#include "db/SqliteFileLayer.h"
#include "db/VariantKinds.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace sqlite {

namespace {

// NOMUTEX means SQLite does not lock the connection, so one thread at a time may use it. CREATE is
// left out, so a file that vanishes between the check and the open is not made anew, empty; create
// adds that flag itself.
constexpr int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

// The first folder on the way to the directory that this process may not
// look into, from the root down, or an empty string: a file there is hidden,
// not missing.
QString unsearchableFolder(const QString& directory) {
    // The directory must be absolute, as the walk puts a slash before each part: for /a/b it tries
    // /a and then /a/b.
    const QStringList parts = directory.split(u'/', Qt::SkipEmptyParts);
    QString folder;
    for (const QString& part : parts) {
        folder += u'/' + part;
        // Only a denial counts. A folder that is simply missing gives another errno, and the
        // caller then reports the file as not found.
        if (::access(QFile::encodeName(folder).constData(), X_OK) != 0 && errno == EACCES)
            return folder;
    }
    return QString();
}

} // namespace

Connection::Connection(sqlite3* db, QString path)
    : db_(db)
    , path_(std::move(path)) {}

Connection::~Connection() {
    close();
}

std::shared_ptr<Connection> Connection::open(const QString& path, int flags) {
    configureOnce();
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(FileNames::local(path)).constData(), &db, flags, vfsName);
    // SQLite usually hands back a handle even when the open fails. Owned by the connection before
    // the code is checked, it can still be asked for the error and is closed by the destructor.
    std::shared_ptr<Connection> connection(new Connection(db, path));
    if (rc != SQLITE_OK)
        connection->raise(rc, QString());
    sqlite3_extended_result_codes(db, 1);
    return connection;
}

void Connection::requireFile(const QString& path) {
    const QFileInfo info(FileNames::local(path));
    if (!info.exists()) {
        // A file in a folder that may not be searched looks as if it did not exist, so the folders
        // are tried before the file is called missing.
        const QString closed = unsearchableFolder(info.absolutePath());
        if (!closed.isEmpty())
            throw AppError(ErrorNumber::PermissionDenied,
                           QStringLiteral("ファイル '%1' を開けません。フォルダー '%2' "
                                          "の中を見る権限がありません。")
                               .arg(path, closed));
        throw AppError(ErrorNumber::DatabaseFileNotFound,
                       QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    }
    if (!info.isFile())
        throw AppError(ErrorNumber::InvalidPath,
                       QStringLiteral("'%1' はデータベースのファイルではありません。").arg(path));
    // SQLite takes an empty file for a new database without tables and would open it without
    // complaint.
    if (info.size() == 0)
        throw AppError(
            ErrorNumber::NotADatabase,
            QStringLiteral("データベース '%1' を開けません。ファイルが空です。").arg(path));
}

std::shared_ptr<Connection> Connection::openExisting(const QString& path) {
    requireFile(path);
    auto connection = open(path, openFlags);
    connection->harden();
    // Reading the schema makes SQLite look at the file: a file that is no
    // database, or one another process holds locked, fails here.
    connection->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return connection;
}

std::shared_ptr<Connection> Connection::create(const QString& path, const QString& formatPragmas) {
    const QFileInfo info(FileNames::local(path));
    // exists() follows links and is false for a link whose target is gone, so the link itself is
    // tested too; otherwise the database would be made at the link's target.
    if (info.exists() || info.isSymLink())
        throw AppError(ErrorNumber::DatabaseExists,
                       QStringLiteral("データベース '%1' は既に存在します。").arg(path));
    auto connection = open(path, openFlags | SQLITE_OPEN_CREATE);
    char* error = nullptr;
    const int rc =
        sqlite3_exec(connection->db_, formatPragmas.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        connection->raise(rc, formatPragmas);
    connection->harden();
    return connection;
}

// Steps to the end and ignores the rows, so a query may be given just for its effect or its
// errors.
void Connection::exec(const QString& sql) {
    auto statement = prepare(sql);
    while (statement->step()) {
    }
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql) {
    if (!db_)
        throw AppError(ErrorNumber::ObjectClosed,
                       QStringLiteral("データベースは閉じられています。"));
    const QByteArray utf8 = sql.toUtf8();
    const char* end = utf8.constData() + utf8.size();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    starting();
    int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        raise(rc, sql);
    // Text of blanks or comments alone prepares without error but yields no statement.
    if (!stmt)
        throw AppError(ErrorNumber::SyntaxError,
                       QStringLiteral("SQL ステートメントがありません。"));
    // Wrapped before the tail is checked, so that the throw below finalizes it.
    std::unique_ptr<Statement> statement(new Statement(this, stmt));
    // What follows the statement must prepare to nothing: blanks and comments.
    sqlite3_stmt* next = nullptr;
    // After "SELECT 1; -- note" the tail gives no statement and passes; after "SELECT 1; SELECT 2"
    // it gives one and is refused, so no second statement is silently ignored.
    rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &next, nullptr);
    sqlite3_finalize(next);
    if (rc != SQLITE_OK || next)
        throw AppError(ErrorNumber::SyntaxError,
                       QStringLiteral("SQL ステートメントの後に文字があります。(%1)").arg(sql));
    return statement;
}

QByteArray Connection::readBlob(const QString& table, const QString& column, qint64 row) {
    // The row may still wait in a batch, and opening the blob does not go through step, which
    // would write it.
    writePending();
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    sqlite3_blob* blob = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_blob_close(blob); });
    const QString context = QStringLiteral("%1.%2").arg(table, column);
    if (const int rc = sqlite3_blob_open(db_, "main", tableName.constData(), columnName.constData(),
                                         row, 0, &blob);
        rc != SQLITE_OK)
        raise(rc, context);
    QByteArray bytes(sqlite3_blob_bytes(blob), Qt::Uninitialized);
    if (const int rc = sqlite3_blob_read(blob, bytes.data(), static_cast<int>(bytes.size()), 0);
        rc != SQLITE_OK)
        raise(rc, context);
    return bytes;
}

void Connection::dropTable(const QString& table) {
    droppingTable_ = table.toUtf8();
    // The name is held just while the statement runs; the guard clears it also when exec throws.
    const auto done = qScopeGuard([this] { droppingTable_ = QByteArray(); });
    exec(QStringLiteral("DROP TABLE %1").arg(quotedName(table)));
}

void Connection::renameTable(const QString& table, const QString& newName) {
    renamingTable_ = table.toUtf8();
    const auto done = qScopeGuard([this] { renamingTable_ = QByteArray(); });
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(table), quotedName(newName)));
}

bool Connection::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

std::shared_ptr<BatchInsert> Connection::batchInsert(const QString& table,
                                                     const std::vector<QString>& columns) {
    // Callers naming the same table and columns share one batch, which the connection keeps until
    // it closes.
    for (const auto& batch : batches_)
        if (batch->isFor(table, columns))
            return batch;
    batches_.push_back(std::make_shared<BatchInsert>(*this, table, columns));
    return batches_.back();
}

void Connection::writePending() {
    // A flush that steps a statement comes back here through step; the flag ends that second call
    // at once instead of flushing again without end.
    if (writingPending_)
        return;
    writingPending_ = true;
    try {
        for (const auto& batch : batches_)
            batch->flush();
    } catch (...) {
        // Left set, the flag would make later calls skip the pending rows.
        writingPending_ = false;
        throw;
    }
    writingPending_ = false;
}

void Connection::discardPending() {
    for (const auto& batch : batches_)
        batch->discard();
    // The definitions are only needed if the transaction commits: a rollback brings the dropped
    // indexes back.
    deferredIndexes_.clear();
}

void Connection::deferIndexes(const std::vector<Index>& indexes) {
    // Outside a transaction the indexes stay as they are, since commit is what builds them again
    // and a rollback what restores them.
    if (!inTransaction())
        return;
    for (const Index& index : indexes) {
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quotedName(index.name)));
        deferredIndexes_.push_back(index.definition);
    }
}

void Connection::commit() {
    // Rows go in before the indexes are built, so each index is made in one pass over the filled
    // table rather than updated row by row.
    writePending();
    while (!deferredIndexes_.empty()) {
        exec(deferredIndexes_.back());
        // Removed only once built: if a build throws, its definition and those not yet reached
        // stay listed, and COMMIT does not run.
        deferredIndexes_.pop_back();
    }
    exec(QStringLiteral("COMMIT"));
}

void Connection::rollback() {
    // Must come first: exec steps a statement, which would write the pending rows only to undo
    // them, and a failure there would keep ROLLBACK from running.
    discardPending();
    exec(QStringLiteral("ROLLBACK"));
}

void Connection::close() {
    discardPending();
    batches_.clear();
    // sqlite3_close refuses while statements are open. Finalizing also nulls their handles, so
    // statements their owners destroy later no longer touch this connection.
    for (Statement* s : std::vector<Statement*>(statements_))
        s->finalize();
    statements_.clear();
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

void Connection::unregisterStatement(Statement* s) {
    statements_.erase(std::remove(statements_.begin(), statements_.end(), s), statements_.end());
}

Statement::Statement(Connection* connection, sqlite3_stmt* stmt)
    : connection_(connection)
    , stmt_(stmt) {
    // The statement holds a plain pointer to the connection, which must therefore outlive it or be
    // closed first.
    connection_->registerStatement(this);
}

Statement::~Statement() {
    if (stmt_)
        connection_->unregisterStatement(this);
    finalize();
}

void Statement::finalize() {
    if (stmt_)
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void Statement::requireValid() const {
    if (!stmt_)
        throw AppError(ErrorNumber::ObjectClosed,
                       QStringLiteral("レコードセットは閉じられています。"));
}

bool Statement::step() {
    requireValid();
    connection_->writePending();
    connection_->starting();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset ends the failed run, so the statement can be stepped again; it is not finalized, as
    // its SQL is still read for the error.
    sqlite3_reset(stmt_);
    connection_->raise(rc, fromUtf8(sqlite3_sql(stmt_)));
    return false;
}

void Statement::rewind() {
    requireValid();
    // Bound values survive a reset, so buffers bound without a copy must still be there for the
    // next run.
    sqlite3_reset(stmt_);
}

// Inline, as every value of a batch is bound through it; the failure is not.
inline void Statement::check(int rc) const {
    if (rc != SQLITE_OK) [[unlikely]]
        fail(rc);
}

void Statement::fail(int rc) const {
    connection_->raise(rc, fromUtf8(sqlite3_sql(stmt_)));
}

// Text and bytes are bound without a copy: the values must stay unchanged until the statement has
// run and been reset or bound anew.
void Statement::bind(const RowValues& values, size_t firstParameter) {
    requireValid();
    for (size_t i = 0; i < values.size(); ++i) {
        const RowValues::Value& v = values[i];
        // Parameters count from 1. Three values with firstParameter 4 fill parameters 4, 5 and 6.
        const int index = static_cast<int>(firstParameter + i);
        switch (v.kind) {
        case RowValues::Value::Kind::Null:
            check(sqlite3_bind_null(stmt_, index));
            break;
        case RowValues::Value::Kind::Integer:
            check(sqlite3_bind_int64(stmt_, index, v.integer));
            break;
        case RowValues::Value::Kind::Real:
            check(sqlite3_bind_double(stmt_, index, v.real));
            break;
        case RowValues::Value::Kind::Text:
            // Bound as it is held: the database keeps its text in UTF-16 too.
            check(sqlite3_bind_text16(stmt_, index, values.text(v), static_cast<int>(v.length * 2),
                                      SQLITE_STATIC));
            break;
        case RowValues::Value::Kind::Bytes:
            check(sqlite3_bind_blob(stmt_, index, values.bytes(v), static_cast<int>(v.length),
                                    SQLITE_STATIC));
            break;
        }
    }
}

void Statement::bind(int index, const QVariant& value) {
    requireValid();
    if (VariantKinds::isInteger(value))
        return check(sqlite3_bind_int64(stmt_, index, value.toLongLong()));
    if (VariantKinds::isReal(value))
        return check(sqlite3_bind_double(stmt_, index, value.toDouble()));
    if (VariantKinds::isText(value)) {
        // Bound as it is held: the database keeps its text in UTF-16 too.
        const QString& text = *static_cast<const QString*>(value.constData());
        // The size is in bytes, two for each UTF-16 unit, so 5 units give 10. SQLite keeps the
        // pointer, so the variant's text must outlive the run.
        return check(sqlite3_bind_text16(stmt_, index, text.constData(),
                                         static_cast<int>(text.size() * 2), SQLITE_STATIC));
    }
    if (value.isNull())
        return check(sqlite3_bind_null(stmt_, index));
    // This text dies on return, so SQLite is told to take its own copy.
    const QString text = value.toString();
    check(sqlite3_bind_text16(stmt_, index, text.constData(), static_cast<int>(text.size() * 2),
                              SQLITE_TRANSIENT));
}

int Statement::columnCount() const {
    requireValid();
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const {
    requireValid();
    return fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::text(int column) const {
    requireValid();
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
        return QString();
    // The text is fetched before its size, since fetching may convert the value to UTF-16 and the
    // size must be that of the result.
    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt_, column));
    return QString(text, sqlite3_column_bytes16(stmt_, column) / 2);
}

QStringView Statement::textView(int column) const {
    requireValid();
    // Null gives no text: a null pointer and no bytes.
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
    // The view points into SQLite's own buffer and ends with the next step, rewind or finalize, or
    // when the column is converted to another type; text() copies instead.
    return QStringView(text, sqlite3_column_bytes16(stmt_, column) / 2);
}

QVariant Statement::value(int column) const {
    requireValid();
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt_, column);
        // 2147483647 still comes back as an int, 2147483648 as a qlonglong, so callers may meet
        // either type in one column.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return QVariant(static_cast<int>(v));
        return QVariant(static_cast<qlonglong>(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt_, column));
        return QVariant(QString(text, sqlite3_column_bytes16(stmt_, column) / 2));
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        // For a blob of no bytes SQLite gives a null pointer and size 0, which make an empty
        // array.
        return QVariant(QByteArray(blob, sqlite3_column_bytes(stmt_, column)));
    }
    default:
        return QVariant();
    }
}

} // namespace sqlite
