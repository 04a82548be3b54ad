#include "db/Schema.h"

#include "base/AppError.h"

#include <QStringList>
#include <algorithm>

namespace Schema {

namespace {

// Text sizes bound what a row may hold. Town.CitiesCD is text because the town
// query compares it with a quoted number; Cities.CitiesCD is the 16-bit city
// number, so the standard city order is numeric.
// Text is kept in UTF-16: Japanese names take fewer bytes than in UTF-8, and
// the program's strings are bound and read without conversion. Large pages
// make a refresh, which rewrites every page, need a quarter of the reads,
// writes and journal records.
const char* const format = "PRAGMA page_size = 16384; PRAGMA encoding = 'UTF-16le'";

struct Column {
    const char* name;
    const char* type;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {"Areas",
         {{"Group", "TEXT(50) NOT NULL"},
          {"AdDivName", "TEXT(50) NOT NULL"},
          {"AdDivCD", "TEXT(2) NOT NULL"}}},
        {"AdDiv",
         {{"AdDivCD", "TEXT(2)"}, {"AdDivKanaName", "TEXT(255)"}, {"AdDivName", "TEXT(255)"}}},
        {"Cities",
         {{"AdDivCD", "TEXT(2)"},
          {"CitiesCD", "SMALLINT"},
          {"CiTiesKanaName", "TEXT(255)"},
          {"CitiesName", "TEXT(255)"}}},
        {"Town",
         {{"OldPostCD", "TEXT(5)"},
          {"NewPostCD", "TEXT(7)"},
          {"AdDivCD", "TEXT(2)"},
          {"CitiesCD", "TEXT(6)"},
          {"TownKanaName", "TEXT(255)"},
          {"TownName", "TEXT(255)"}}},
        {"Update", {{"Update", "TEXT(10)"}}},
    };
    return all;
}

struct IndexOn {
    const char* name;
    const char* table;
    const char* column;
};

const IndexOn indexes[] = {
    {"CitiesByAdDiv", "Cities", "AdDivCD"},
    {"TownByCities", "Town", "CitiesCD"},
};

QString quoted(const char* name) {
    return u'"' + QString::fromUtf8(name) + u'"';
}

QString createTable(const Table& table) {
    QStringList columns;
    for (const Column& c : table.columns)
        columns << quoted(c.name) + u' ' + QString::fromUtf8(c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(u", "));
}

QString createIndex(const IndexOn& index) {
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(QString::fromUtf8(index.name), QString::fromUtf8(index.table),
             QString::fromUtf8(index.column));
}

[[noreturn]] void refuse(const sqlite::Connection& connection, int number, const QString& why) {
    throw AppError(
        number, QStringLiteral("データベース '%1' は使えません。%2").arg(connection.path(), why));
}

void requireTable(sqlite::Connection& connection, const Table& table) {
    const QString name = QString::fromUtf8(table.name);
    auto kind = connection.prepare(
        QStringLiteral("SELECT type, sql FROM sqlite_master WHERE type IN ('table', 'view') AND "
                       "name = ? COLLATE NOCASE"));
    kind->bind(1, name);
    if (!kind->step())
        refuse(connection, ErrorNumber::TableNotFound,
               QStringLiteral("テーブル '%1' がありません。").arg(name));
    if (kind->value(0).toString() != QLatin1String("table"))
        refuse(connection, ErrorNumber::NotADatabase,
               QStringLiteral("'%1' はテーブルではなく、ビューです。").arg(name));
    if (kind->value(1).toString().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        refuse(connection, ErrorNumber::NotADatabase,
               QStringLiteral("'%1' は仮想テーブルです。").arg(name));
    kind.reset();

    // Hidden columns are computed from others: no row can be given their value.
    auto columns =
        connection.prepare(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?)"));
    columns->bind(1, name);
    std::vector<std::pair<QString, bool>> present;
    while (columns->step())
        present.emplace_back(columns->value(0).toString(), columns->value(1).toInt() != 0);
    for (const Column& c : table.columns) {
        const QString column = QString::fromUtf8(c.name);
        const auto found = std::find_if(present.begin(), present.end(), [&](const auto& p) {
            return p.first.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (found == present.end())
            refuse(connection, ErrorNumber::UnknownName,
                   QStringLiteral("テーブル '%1' に列 '%2' がありません。").arg(name, column));
        if (found->second)
            refuse(connection, ErrorNumber::NotADatabase,
                   QStringLiteral("列 '%1.%2' は計算される列です。").arg(name, column));
    }
}

} // namespace

void createDatabaseFile(const QString& path) {
    auto connection = sqlite::Connection::create(path, QString::fromUtf8(format));
    for (const Table& table : tables())
        connection->exec(createTable(table));
    for (const IndexOn& index : indexes)
        connection->exec(createIndex(index));
}

std::vector<sqlite::Connection::Index> indexesOn(const QString& table) {
    std::vector<sqlite::Connection::Index> on;
    for (const IndexOn& index : indexes)
        if (table.compare(QString::fromUtf8(index.table), Qt::CaseInsensitive) == 0)
            on.push_back({QString::fromUtf8(index.name), createIndex(index)});
    return on;
}

void requireProgramTables(sqlite::Connection& connection) {
    for (const Table& table : tables())
        requireTable(connection, table);
    auto triggers = connection.prepare(
        QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger'"));
    if (triggers->step())
        refuse(connection, ErrorNumber::NotADatabase,
               QStringLiteral("テーブル '%1' にトリガー '%2' があります。")
                   .arg(triggers->value(1).toString(), triggers->value(0).toString()));
}

} // namespace Schema
