#include "db/Sqlite.h"

#include "base/AppError.h"
#include "base/FileNames.h"
#include "db/BatchInsert.h"
#include "db/FileCopy.h"
#include "db/JapaneseCollation.h"
#include "db/QuotedName.h"
#include "db/RowValues.h"
#include "db/VariantKinds.h"
#include "db/WriteBehind.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sqlite {

namespace {

int collateJapaneseUtf16(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareJapanese16(static_cast<const char16_t*>(a), lengthA / 2,
                             static_cast<const char16_t*>(b), lengthB / 2);
}

int collateJapanese(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareJapanese(static_cast<const char*>(a), lengthA, static_cast<const char*>(b),
                           lengthB);
}

// First(value[, order]): the value of the first row of the group as the table is
// read. With the row id as second argument the lowest row id wins, whatever
// order the engine feeds the group in.
struct FirstState {
    bool seen;
    sqlite3_int64 order;
    sqlite3_value* value;
};

void firstStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(context, sizeof(FirstState)));
    if (!state)
        return sqlite3_result_error_nomem(context);
    const sqlite3_int64 order = argc > 1 ? sqlite3_value_int64(argv[1]) : 0;
    if (state->seen && (argc < 2 || order >= state->order))
        return;
    sqlite3_value* copy = sqlite3_value_dup(argv[0]);
    if (!copy)
        return sqlite3_result_error_nomem(context);
    sqlite3_value_free(state->value);
    *state = {true, order, copy};
}

void firstFinal(sqlite3_context* context) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->seen)
        return sqlite3_result_null(context);
    sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
    state->value = nullptr;
}

// The engine makes every file name absolute, and refuses a database whose
// absolute name, with room for "-journal", passes some 500 bytes. A name
// without a directory stays as it is here, so that a file of the working
// directory opens however deep that directory lies. A symbolic link still
// takes the engine's absolute name, so that its journal lies beside the file
// the link leads to.
sqlite3_vfs* systemVfs = nullptr;

int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    struct stat link;
    const size_t length = std::strlen(name);
    if (std::strchr(name, '/') || (::lstat(name, &link) == 0 && S_ISLNK(link.st_mode)))
        return systemVfs->xFullPathname(systemVfs, name, size, out);
    if (length >= static_cast<size_t>(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

constexpr const char* vfsName = "zanfirel";

// The program uses SQLite from one thread only: no memory statistics and no
// connection mutexes, both of which take a lock on every call.
void configureOnce() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        systemVfs = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = *systemVfs;
        vfs.zName = vfsName;
        vfs.pNext = nullptr;
        vfs.xFullPathname = fullPathname;
        WriteBehind::wrap(vfs, systemVfs);
        sqlite3_vfs_register(&vfs, 0);
        return true;
    }();
    (void)configured;
}

constexpr int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

// A few seconds' wait for a file another process holds locked: its reads and
// its refresh's commit end in far less.
constexpr int busyTimeoutMs = 3000;

// The progress handler is called every so many steps of the engine's machine;
// a statement that has taken this many calls is stopped, after some seconds.
// The largest statements of the program, the compaction and the index over
// the national towns, take two calls.
constexpr int progressInterval = 1 << 20;
constexpr int progressCallsAllowed = 100;

// Pragmas a statement may read: the columns of a table. While a compaction
// runs, its own statements are all let through.
bool readsOnly(const char* pragma) {
    for (const char* name : {"table_info", "table_xinfo"})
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

// The collation is a pure comparison, harmless wherever a file's schema names
// it. Its UTF-16 form is handed aligned text: stored text may start at an odd
// address, and the engine copies it then.
// First() may run only in the program's own statements, never in a view or a
// trigger of the file.
void registerFunctions(sqlite3* db) {
    sqlite3_create_collation_v2(db, "ja", SQLITE_UTF8, nullptr, collateJapanese, nullptr);
    sqlite3_create_collation_v2(db, "ja", SQLITE_UTF16_ALIGNED, nullptr, collateJapaneseUtf16,
                                nullptr);
    for (int argc : {1, 2})
        sqlite3_create_function_v2(db, "First", argc, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                                   nullptr, firstStep, firstFinal, nullptr);
}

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
    std::shared_ptr<Connection> connection(new Connection(db, path));
    if (rc != SQLITE_OK)
        connection->raise(rc, QString());
    sqlite3_extended_result_codes(db, 1);
    return connection;
}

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

std::shared_ptr<Connection> Connection::openExisting(const QString& path) {
    const QFileInfo info(FileNames::local(path));
    if (!info.exists())
        throw AppError(ErrorNumber::DatabaseFileNotFound,
                       QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    if (!info.isFile())
        throw AppError(ErrorNumber::InvalidPath,
                       QStringLiteral("'%1' はデータベースのファイルではありません。").arg(path));
    if (info.size() == 0)
        throw AppError(ErrorNumber::NotADatabase, descriptionFor(ErrorNumber::NotADatabase, path,
                                                                 QStringLiteral("empty file")));
    auto connection = open(path, openFlags);
    connection->harden();
    // Reading the schema makes SQLite look at the file: a file that is no
    // database, or one another process holds locked, fails here.
    connection->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return connection;
}

std::shared_ptr<Connection> Connection::create(const QString& path, const QString& formatPragmas) {
    const QFileInfo info(FileNames::local(path));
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

void Connection::raise(int code, const QString& context) const {
    const QString message = db_ ? fromUtf8(sqlite3_errmsg(db_)) : fromUtf8(sqlite3_errstr(code));
    const QString detail = context.isEmpty() ? message : message + QStringLiteral(": ") + context;
    const int number = numberFor(code, message);
    throw AppError(number, descriptionFor(number, path_, detail));
}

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
    if (!stmt)
        throw AppError(ErrorNumber::SyntaxError,
                       QStringLiteral("SQL ステートメントがありません。"));
    std::unique_ptr<Statement> statement(new Statement(this, stmt));
    // What follows the statement must prepare to nothing: blanks and comments.
    sqlite3_stmt* next = nullptr;
    rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &next, nullptr);
    sqlite3_finalize(next);
    if (rc != SQLITE_OK || next)
        throw AppError(ErrorNumber::SyntaxError,
                       QStringLiteral("SQL ステートメントの後に文字があります。(%1)").arg(sql));
    return statement;
}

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

void Connection::dropTable(const QString& table) {
    droppingTable_ = table.toUtf8();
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
    for (const auto& batch : batches_)
        if (batch->isFor(table, columns))
            return batch;
    batches_.push_back(std::make_shared<BatchInsert>(*this, table, columns));
    return batches_.back();
}

void Connection::writePending() {
    if (writingPending_)
        return;
    writingPending_ = true;
    try {
        for (const auto& batch : batches_)
            batch->flush();
    } catch (...) {
        writingPending_ = false;
        throw;
    }
    writingPending_ = false;
}

void Connection::discardPending() {
    for (const auto& batch : batches_)
        batch->discard();
    deferredIndexes_.clear();
}

void Connection::deferIndexes(const std::vector<Index>& indexes) {
    if (!inTransaction())
        return;
    for (const Index& index : indexes) {
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quotedName(index.name)));
        deferredIndexes_.push_back(index.definition);
    }
}

void Connection::commit() {
    writePending();
    while (!deferredIndexes_.empty()) {
        exec(deferredIndexes_.back());
        deferredIndexes_.pop_back();
    }
    exec(QStringLiteral("COMMIT"));
}

void Connection::rollback() {
    discardPending();
    exec(QStringLiteral("ROLLBACK"));
}

void Connection::close() {
    discardPending();
    batches_.clear();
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
    sqlite3_reset(stmt_);
    connection_->raise(rc, fromUtf8(sqlite3_sql(stmt_)));
    return false;
}

void Statement::rewind() {
    requireValid();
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

void Statement::bind(const RowValues& values, size_t firstParameter) {
    requireValid();
    for (size_t i = 0; i < values.size(); ++i) {
        const RowValues::Value& v = values[i];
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
        return check(sqlite3_bind_text16(stmt_, index, text.constData(),
                                         static_cast<int>(text.size() * 2), SQLITE_STATIC));
    }
    if (value.isNull())
        return check(sqlite3_bind_null(stmt_, index));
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
    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt_, column));
    return QString(text, sqlite3_column_bytes16(stmt_, column) / 2);
}

QStringView Statement::textView(int column) const {
    requireValid();
    // Null gives no text: a null pointer and no bytes.
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
    return QStringView(text, sqlite3_column_bytes16(stmt_, column) / 2);
}

QVariant Statement::value(int column) const {
    requireValid();
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt_, column);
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
        return QVariant(QByteArray(blob, sqlite3_column_bytes(stmt_, column)));
    }
    default:
        return QVariant();
    }
}

} // namespace sqlite
