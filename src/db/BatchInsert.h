#pragma once

#include <QString>
#include <QVariant>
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
    // One value per column, in column order: text, a number or null. The
    // values are copied.
    void add(const std::vector<QVariant>& row);
    // Writes the rows held. When that fails they are dropped: the failure
    // belongs to the transaction, which the caller rolls back.
    void flush();
    // Drops the rows held, as a rollback does.
    void discard();

private:
    struct Value {
        enum class Kind { Null, Integer, Real, Text } kind;
        qint64 integer;
        double real;
        size_t offset;
        size_t length;
    };

    // Row after row of values; the text of each lies in one buffer.
    struct Rows {
        std::vector<Value> values;
        std::vector<char16_t> text;
        void clear() {
            values.clear();
            text.clear();
        }
    };

    std::unique_ptr<Statement> prepareInsert(size_t rows) const;
    void bindRow(Statement& statement, const Rows& rows, size_t row, int firstParameter) const;
    void appendText(QStringView text);

    Connection& connection_;
    QString table_;
    std::vector<QString> columns_;
    size_t rowsPerStatement_;
    std::unique_ptr<Statement> single_;
    std::unique_ptr<Statement> multiple_;
    Rows held_;
    Rows writing_;
};

} // namespace sqlite
