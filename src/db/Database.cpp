/*
 * Passes the program's calls on to one shared connection, statements going through Dialect first
 * and the upkeep of tables through Schema. Operations that need the file reach it through
 * connection(), which throws when none is open, so they fail with the same error after Close or on
 * a default-constructed object.
 */
#include "db/Database.h"

#include "base/AppError.h"
#include "db/Dialect.h"
#include "db/Schema.h"
#include "db/Sqlite.h"

Database::Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Database::Database(std::shared_ptr<sqlite::Connection> connection)
    : connection_(std::move(connection)) {}

bool Database::IsOpen() const {
    return connection_ && connection_->isOpen();
}

sqlite::Connection& Database::connection() const {
    if (!IsOpen())
        throw AppError(ErrorNumber::ObjectClosed,
                       QStringLiteral("データベースが開かれていません。"));
    return *connection_;
}

Recordset Database::OpenRecordset(const QString& statement) {
    // Called for its check alone, before the shared pointer, possibly null, is handed to the
    // result set.
    connection();
    // An empty table name stands for a statement that singleTable does not recognise.
    return Recordset(connection_, Dialect::toSqlite(statement),
                     Dialect::singleTable(statement).value_or(QString()));
}

void Database::Execute(const QString& statement) {
    auto prepared = connection().prepare(Dialect::toSqlite(statement));
    // Stepping on until no row is left runs the statement to its end; rows it may give are
    // discarded.
    while (prepared->step()) {
    }
}

QByteArray Database::ReadBlob(const QString& table, const QString& column, qint64 row) {
    return connection().readBlob(table, column, row);
}

void Database::Close() {
    // Result sets share the connection, so giving up this pointer alone would keep the file open
    // while one of them lives. A second call finds no pointer and does nothing.
    if (connection_)
        connection_->close();
    connection_.reset();
}

void Database::BeginTrans() {
    // A plain BEGIN takes no lock yet; SQLite locks the file at the first read or write that
    // follows.
    connection().exec(QStringLiteral("BEGIN"));
}

void Database::CommitTrans() {
    connection().commit();
}

void Database::Rollback() {
    connection().rollback();
}

void Database::DeferIndexes(const QString& table) {
    connection().deferIndexes(Schema::indexesOn(table));
}

void Database::RenewTable(const QString& table) {
    Schema::renewTable(connection(), table);
}

void Database::DropReplaced(const QString& table) {
    Schema::dropReplaced(connection(), table);
}

QString Database::SetAsideName(const QString& table) {
    return Schema::setAsideName(table);
}

bool Database::HasTable(const QString& table) {
    return Schema::hasTable(connection(), table);
}

void Database::CreateIfMissing(const QString& table) {
    Schema::createIfMissing(connection(), table);
}
