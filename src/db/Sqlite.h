#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>

class RowValues;
struct LockWait;
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII binding over the SQLite C API. This is the only place that knows
// SQLite; every failure leaves it as an AppError.
namespace sqlite {

class BatchInsert;
class Statement;

class Connection {
public:
    // Opens a file that must already be an SQLite database; never creates one.
    // The file may come from anywhere: the connection runs nothing the file
    // itself holds (no trigger, no view, no statement text of its schema),
    // allows only what the program's statements need, waits a while for a
    // file another process holds locked, and stops a statement that runs far
    // longer than any query of the program.
    static std::shared_ptr<Connection> openExisting(const QString& path);
    // Copies an existing database file into memory and opens the copy,
    // read-only, guarded as an opened file is. The file is opened read-only
    // and read in one read transaction, so that the copy holds one committed
    // state of it; the file is held only while its pages are copied, and
    // never written or left locked.
    static std::shared_ptr<Connection> openSnapshot(const QString& path, const LockWait& wait);
    // Creates a new, empty database file, its format set by the pragmas given;
    // fails if anything is at the path. Guarded as an opened file is.
    static std::shared_ptr<Connection> create(const QString& path, const QString& formatPragmas);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }

    // Runs one statement to its end.
    void exec(const QString& sql);
    // Exactly one statement: text after it other than blanks and comments is
    // refused, so that no value placed in a statement can add one.
    std::unique_ptr<Statement> prepare(const QString& sql);

    bool inTransaction() const;
    // The one writer of rows added to these columns of the table.
    std::shared_ptr<BatchInsert> batchInsert(const QString& table,
                                             const std::vector<QString>& columns);
    // An index by its name and the statement that creates it.
    struct Index {
        QString name;
        QString definition;
    };
    // Inside a transaction, drops these indexes and builds them again by their
    // definitions just before the commit: building an index once over all the
    // rows is far cheaper than keeping it up to date row by row. A rollback
    // brings back what the file held. Outside a transaction it does nothing.
    void deferIndexes(const std::vector<Index>& indexes);
    // Writes the rows pending and builds the deferred indexes, then commits.
    void commit();
    // Drops the rows pending and the deferred indexes, then rolls back.
    void rollback();
    // Writes a compacted copy of the whole database to a new file. The bytes
    // of a file without free pages are copied as they are, which rebuilding
    // it would only make slower; any other is rebuilt without its free pages.
    void vacuumInto(const QString& destination);
    // The bytes of a blob of the row of that id, read straight into an array
    // of their own: a large blob is not held a second time by the engine.
    QByteArray readBlob(const QString& table, const QString& column, qint64 row);
    // Drops the table, the one table a statement of it may drop.
    void dropTable(const QString& table);
    // Renames the table, the one table a statement of it may rename; its
    // indexes go with it.
    void renameTable(const QString& table, const QString& newName);
    // Finalizes every statement still prepared on it, then releases the file.
    void close();

private:
    friend class Statement;
    Connection(sqlite3* db, QString path);
    static std::shared_ptr<Connection> open(const QString& path, int flags);
    // Fails unless a non-empty regular file is at the path.
    static void requireFile(const QString& path);
    void harden();
    [[noreturn]] void raise(int code, const QString& context) const;
    qint64 pragmaNumber(const char* pragma);
    bool isCompact();
    bool copyIfCompact(const QString& name);
    void rebuildInto(const QString& name);
    static int authorize(void* self, int action, const char* a, const char* b, const char* database,
                         const char* inside);
    static int progress(void* self);
    // A statement begins: the count of its work starts anew.
    void starting() { progressCalls_ = 0; }
    void registerStatement(Statement* s) { statements_.push_back(s); }
    void unregisterStatement(Statement* s);
    // Writes the rows the batches hold, before any other statement runs.
    void writePending();
    void discardPending();

    sqlite3* db_;
    QString path_;
    std::vector<Statement*> statements_;
    std::vector<std::shared_ptr<BatchInsert>> batches_;
    std::vector<QString> deferredIndexes_;
    bool writingPending_ = false;
    // While a compaction runs: the one file it may attach.
    QByteArray compactingInto_;
    // While dropTable runs: the one table it may drop.
    QByteArray droppingTable_;
    // While renameTable runs: the one table it may rename.
    QByteArray renamingTable_;
    int progressCalls_ = 0;
    // A busy handler of the connection's own is set: harden keeps it.
    bool ownLockWait_ = false;
};

class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    // Steps once; true when a row is current, false when the rows are done.
    bool step();
    // Makes it ready to step again, its parameters left bound: for a caller
    // that binds every parameter anew before each step, to whom clearing
    // them would be work for nothing.
    void rewind();
    // Binds a value to the 1-based parameter index: text, integer or null. A
    // text value must stay alive and unchanged until the statement is stepped.
    void bind(int index, const QVariant& value);
    // Binds the values, in order, to the parameters from firstParameter on;
    // their text must stay alive and unchanged until the statement is stepped.
    void bind(const RowValues& values, size_t firstParameter);

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    // The value as text, without a variant: numbers as SQLite writes them,
    // null as "".
    QString text(int column) const;
    // The same text where the engine holds it: no copy, valid until the
    // statement steps again.
    QStringView textView(int column) const;

private:
    friend class Connection;
    Statement(Connection* connection, sqlite3_stmt* stmt);
    void finalize();
    void requireValid() const;
    void check(int rc) const;
    [[noreturn]] void fail(int rc) const;

    Connection* connection_;
    sqlite3_stmt* stmt_;
};

} // namespace sqlite
