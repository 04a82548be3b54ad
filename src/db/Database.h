#pragma once

#include "db/Recordset.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace sqlite {
class Connection;
}

// An open database file. Statements are given in the program's dialect
// (see Dialect.h) and translated here.
class Database {
public:
    Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    bool IsOpen() const;
    // A result set over one SELECT statement, its first row current.
    Recordset OpenRecordset(const QString& statement);
    // Runs one action statement; it has taken effect on return.
    void Execute(const QString& statement);
    // The blob of the column of the table's row of that id, read without a
    // result set: for one too large to be held twice.
    QByteArray ReadBlob(const QString& table, const QString& column, qint64 row);
    // Releases the file, together with every result set still open on it. A
    // transaction still open is rolled back.
    void Close();

    // Everything between BeginTrans and CommitTrans takes effect together, or,
    // after Rollback or a failure before the commit, not at all. These are the
    // engine's own operations; the program's code takes a Transaction
    // (db/Transaction.h), which rolls back whatever way its scope is left.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // For a bulk load inside a transaction: the table's indexes are built once,
    // at the commit, instead of row by row. Outside a transaction it does nothing.
    void DeferIndexes(const QString& table);
    // Makes the program's table anew, empty, to be refilled, the table it
    // replaces set aside until DropReplaced (see Schema.h).
    void RenewTable(const QString& table);
    // Drops the table that RenewTable set aside, once the new rows are in.
    void DropReplaced(const QString& table);
    // The name of the table RenewTable set aside, which can be read until
    // DropReplaced; none has it where the table renewed was kept.
    static QString SetAsideName(const QString& table);
    bool HasTable(const QString& table);
    // Makes the program's table where the file has none (see Schema.h).
    void CreateIfMissing(const QString& table);

private:
    friend class DBEngine;
    explicit Database(std::shared_ptr<sqlite::Connection> connection);
    sqlite::Connection& connection() const;

    std::shared_ptr<sqlite::Connection> connection_;
};
