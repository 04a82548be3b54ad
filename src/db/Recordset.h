#pragma once

#include "db/RowValues.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>
#include <type_traits>
#include <vector>

namespace sqlite {
class BatchInsert;
class Connection;
class Statement;
} // namespace sqlite

// The rows of one query, read forward one at a time. A result set over all rows
// of one table ("SELECT * FROM T") can also add rows: AddNew, SetField, Update.
class Recordset {
public:
    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool IsOpen() const;
    // True when no row is current: at once for an empty result, and after
    // MoveNext has left the last row.
    bool Eof() const;
    void MoveNext();

    // A column of the current row, or of the row being added; names match
    // regardless of case. Text reads as QString, numbers as numbers, null as a
    // null QVariant.
    QVariant Field(const QString& name) const;
    // A column of the current row by its place in the statement, from 0: for
    // readers of many rows, which need not look the name up in every row.
    QVariant Field(int column) const;
    // The same column as text: a number as its decimal digits, null as "".
    QString Text(int column) const;
    // The same text without a copy, for readers of many rows: it stays valid
    // only until MoveNext.
    QStringView TextView(int column) const;
    // Sets a column of the row being added, converted to the column's type.
    void SetField(const QString& name, const QVariant& value);
    void SetField(const QString& name, const QString& value);
    void SetField(const QString& name, const char* value);
    template <typename Integer>
    requires std::is_integral_v<Integer> &&
        (!std::is_same_v<Integer, bool>)void SetField(const QString& name, Integer value) {
        setInteger(addingColumn(name), static_cast<qint64>(value));
    }
    void AddNew();
    // Stores the row being added in its table. Inside a transaction the rows
    // are written in batches, before anything else reads the database.
    void Update();
    void Close();

private:
    friend class Database;
    Recordset(std::shared_ptr<sqlite::Connection> connection, const QString& sqliteStatement,
              const QString& table);

    struct Column {
        enum class Type { Text, Integer, Real, Other };
        QString name;
        Type type;
        qsizetype size;
        qint64 min;
        qint64 max;
    };

    void requireOpen() const;
    void requireCurrentRow(int column) const;
    void loadTableColumns(const QString& table);
    int tableColumn(const QString& name) const;
    // A value other than an integer, converted to the column's type.
    QVariant converted(const Column& column, const QVariant& value) const;
    // The column to set in the row being added.
    size_t addingColumn(const QString& name) const;
    // Any integer, into a column of any type.
    void setInteger(size_t index, qint64 n);
    static void requireInRange(const Column& column, qint64 n);

    std::shared_ptr<sqlite::Connection> connection_;
    std::unique_ptr<sqlite::Statement> select_;
    bool eof_ = true;
    std::vector<QString> selectColumns_;

    QString table_;
    std::vector<Column> columns_;
    std::shared_ptr<sqlite::BatchInsert> insert_;
    RowValues pending_;
    mutable size_t nextColumn_ = 0;
    bool adding_ = false;
};
