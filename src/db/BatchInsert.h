#pragma once

#include "db/RowValues.h"

#include <QString>
#include <memory>
#include <vector>

namespace sqlite {

class Connection;
class Statement;

// Rows added to one table inside a transaction, written many to a statement:
// one INSERT of several rows costs the engine far less than as many INSERTs of
// one. The rows are written before the connection runs any other statement and
// before the transaction commits, so nothing can read the table without them.
// Outside a transaction every row is written at once.
class BatchInsert {
public:
    BatchInsert(Connection& connection, QString table, std::vector<QString> columns);
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    bool isFor(const QString& table, const std::vector<QString>& columns) const;
    // One value per column, in column order. The batch takes the values by
    // swapping and gives row the room of a row it wrote before, its values
    // left to the caller to reset: adding rows by the thousand copies none.
    void add(RowValues& row);
    // Writes the rows held. When that fails they are dropped: the failure
    // belongs to the transaction, which the caller rolls back.
    void flush();
    // Drops the rows held, as a rollback does.
    void discard();

private:
    std::unique_ptr<Statement> prepareInsert(size_t rows) const;

    Connection& connection_;
    QString table_;
    std::vector<QString> columns_;
    size_t rowsPerStatement_;
    std::unique_ptr<Statement> single_;
    std::unique_ptr<Statement> multiple_;
    // The rows held, the first heldRows_ of held_; those beyond are room.
    std::vector<RowValues> held_;
    size_t heldRows_ = 0;
    std::vector<RowValues> writing_;
    size_t writingRows_ = 0;
};

} // namespace sqlite
