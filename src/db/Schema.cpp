#include "db/Schema.h"

#include "base/AppError.h"
#include "db/QuotedName.h"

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
    // Emptied in place by renewTable when it is as made. Not the town tables:
    // they are most of the file, and journaling their old pages costs more
    // than the compaction's rebuild, which their free pages then need, costs.
    bool emptiedInPlace = false;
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
          {"TownKanaName", "TEXT(1000)"},
          {"TownName", "TEXT(1000)"}}},
        {"Update", {{"Update", "TEXT(10)"}}},
    };
    return all;
}

// The individual codes of large offices, which only an office refresh writes;
// a database made before them has no such table until its first one.
const Table& officeTable() {
    static const Table office = {"Office",
                                 {{"GovCD", "TEXT(5)"},
                                  {"AdDivCD", "TEXT(2)"},
                                  {"OfficeKanaName", "TEXT(255)"},
                                  {"OfficeName", "TEXT(255)"},
                                  {"AdDivName", "TEXT(255)"},
                                  {"CitiesName", "TEXT(255)"},
                                  {"TownName", "TEXT(255)"},
                                  {"AddressRest", "TEXT(255)"},
                                  {"NewPostCD", "TEXT(7)"},
                                  {"OldPostCD", "TEXT(5)"},
                                  {"PostOfficeName", "TEXT(255)"},
                                  {"OfficeKind", "TEXT(1)"},
                                  {"MultipleFlag", "TEXT(1)"},
                                  {"CorrectionFlag", "TEXT(1)"}},
                                 true};
    return office;
}

// The dates on which the data of the towns and of the offices was made
// (DataDates.h); a file made before it has none until its next refresh.
const Table& dataDateTable() {
    static const Table dataDate = {"DataDate",
                                   {{"Data", "TEXT(10) NOT NULL"}, {"Made", "TEXT(10) NOT NULL"}}};
    return dataDate;
}

// What the last refresh that recorded its change knew of the rows it wrote
// (DataDigest.h); a file has none until such a refresh.
const Table& dataDigestTable() {
    static const Table dataDigest = {"DataDigest",
                                     {{"Data", "TEXT(10) NOT NULL"},
                                      {"Format", "TEXT(100)"},
                                      {"Records", "INTEGER"},
                                      {"Source", "TEXT(40)"},
                                      {"Hashes", "BLOB"},
                                      {"Made", "TEXT(10)"}}};
    return dataDigest;
}

// The tables a file may lack, made by the refresh that first writes them.
const std::vector<const Table*>& laterTables() {
    static const std::vector<const Table*> later = {&officeTable(), &dataDateTable(),
                                                    &dataDigestTable()};
    return later;
}

const Table* programTable(const QString& name) {
    for (const Table& table : tables())
        if (name.compare(QString::fromUtf8(table.name), Qt::CaseInsensitive) == 0)
            return &table;
    for (const Table* table : laterTables())
        if (name.compare(QString::fromUtf8(table->name), Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

struct IndexOn {
    const char* name;
    const char* table;
    const char* column;
};

// The lists are read by these columns. The offices are only ever read whole,
// by the lookup, which keeps its own index: one of theirs in the file would be
// built, journaled and copied by every office refresh and read by nothing.
const IndexOn indexes[] = {
    {"CitiesByAdDiv", "Cities", "AdDivCD"},
    {"TownByCities", "Town", "CitiesCD"},
};

QString quoted(const char* name) {
    return quotedName(QString::fromUtf8(name));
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

bool hasEntry(sqlite::Connection& connection, const QString& name) {
    auto entry = connection.prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    entry->bind(1, name);
    return entry->step();
}

void requireTable(sqlite::Connection& connection, const Table& table) {
    const QString name = QString::fromUtf8(table.name);
    auto kind = connection.prepare(
        QStringLiteral("SELECT type, sql, rootpage FROM sqlite_master WHERE type IN ('table', "
                       "'view') AND name = ? COLLATE NOCASE"));
    kind->bind(1, name);
    if (!kind->step()) {
        if (hasEntry(connection, name))
            refuse(connection, ErrorNumber::NotADatabase,
                   QStringLiteral("'%1' はテーブルではありません。").arg(name));
        refuse(connection, ErrorNumber::TableNotFound,
               QStringLiteral("テーブル '%1' がありません。").arg(name));
    }
    if (kind->value(0).toString() != QLatin1String("table"))
        refuse(connection, ErrorNumber::NotADatabase,
               QStringLiteral("'%1' はテーブルではなく、ビューです。").arg(name));
    // A virtual table has no pages of its own, whatever its text says.
    if (kind->value(2).toLongLong() == 0 ||
        kind->value(1).toString().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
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

void createTableWithIndexes(sqlite::Connection& connection, const Table& table) {
    connection.exec(createTable(table));
    for (const IndexOn& index : indexes)
        if (qstrcmp(index.table, table.name) == 0)
            connection.exec(createIndex(index));
}

} // namespace

void createDatabaseFile(const QString& path) {
    auto connection = sqlite::Connection::create(path, QString::fromUtf8(format));
    for (const Table& table : tables())
        createTableWithIndexes(*connection, table);
}

std::vector<sqlite::Connection::Index> indexesOn(const QString& table) {
    std::vector<sqlite::Connection::Index> on;
    for (const IndexOn& index : indexes)
        if (table.compare(QString::fromUtf8(index.table), Qt::CaseInsensitive) == 0)
            on.push_back({QString::fromUtf8(index.name), createIndex(index)});
    return on;
}

namespace {

const Table& refilledTable(const QString& name) {
    const Table* table = programTable(name);
    if (!table)
        throw AppError(
            ErrorNumber::TableNotFound,
            QStringLiteral("テーブル '%1' はこのプログラムのものではありません。").arg(name));
    return *table;
}

QString replacedName(const Table& table) {
    return QString::fromUtf8(table.name) + QStringLiteral("_Replaced");
}

// A table of the set-aside name is one a refresh left; anything else of that
// name is refused.
void dropSetAside(sqlite::Connection& connection, const QString& replaced) {
    auto kind = connection.prepare(
        QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    kind->bind(1, replaced);
    if (!kind->step())
        return;
    if (kind->value(0).toString() != QLatin1String("table"))
        refuse(connection, ErrorNumber::NotADatabase,
               QStringLiteral("'%1' はテーブルではありません。").arg(replaced));
    kind.reset();
    connection.dropTable(replaced);
}

// True when the table and its indexes are exactly as the program makes them.
bool isAsMade(sqlite::Connection& connection, const Table& table) {
    const QString tableName = QString::fromUtf8(table.name);
    const QString made = createTable(table);
    const std::vector<sqlite::Connection::Index> ours = indexesOn(tableName);
    auto entries = connection.prepare(
        QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE"));
    entries->bind(1, tableName);
    bool found = false;
    while (entries->step()) {
        const QString type = entries->value(0).toString();
        const QString sql = entries->value(1).toString();
        const bool ourIndex = type == QLatin1String("index") &&
                              std::any_of(ours.begin(), ours.end(),
                                          [&](const auto& i) { return i.definition == sql; });
        if (type == QLatin1String("table") && sql == made)
            found = true;
        else if (!ourIndex)
            return false;
    }
    return found;
}

bool isEmpty(sqlite::Connection& connection, const Table& table) {
    auto row =
        connection.prepare(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(table.name)));
    return !row->step();
}

} // namespace

void renewTable(sqlite::Connection& connection, const QString& name) {
    const Table& table = refilledTable(name);
    const QString tableName = QString::fromUtf8(table.name);
    const QString replaced = replacedName(table);
    dropSetAside(connection, replaced);
    // A table as made that is empty has no pages to set aside and nothing to
    // replace.
    if (isAsMade(connection, table)) {
        if (table.emptiedInPlace)
            connection.exec(QStringLiteral("DELETE FROM %1").arg(quoted(table.name)));
        if (table.emptiedInPlace || isEmpty(connection, table))
            return;
    }
    if (hasEntry(connection, tableName)) {
        connection.renameTable(tableName, replaced);
        // The names of the indexes stay with the table set aside.
        for (const IndexOn& index : indexes)
            if (qstrcmp(index.table, table.name) == 0)
                connection.exec(
                    QStringLiteral("DROP INDEX IF EXISTS %1").arg(QString::fromUtf8(index.name)));
    }
    createTableWithIndexes(connection, table);
}

void dropReplaced(sqlite::Connection& connection, const QString& name) {
    dropSetAside(connection, replacedName(refilledTable(name)));
}

QString setAsideName(const QString& name) {
    return replacedName(refilledTable(name));
}

void createIfMissing(sqlite::Connection& connection, const QString& name) {
    if (!hasEntry(connection, name))
        createTableWithIndexes(connection, refilledTable(name));
}

bool hasTable(sqlite::Connection& connection, const QString& name) {
    return hasEntry(connection, name);
}

void requireProgramTables(sqlite::Connection& connection) {
    for (const Table& table : tables())
        requireTable(connection, table);
    for (const Table* table : laterTables())
        if (hasEntry(connection, QString::fromUtf8(table->name)))
            requireTable(connection, *table);
    auto triggers = connection.prepare(
        QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger'"));
    if (triggers->step())
        refuse(connection, ErrorNumber::NotADatabase,
               QStringLiteral("テーブル '%1' にトリガー '%2' があります。")
                   .arg(triggers->value(1).toString(), triggers->value(0).toString()));
}

} // namespace Schema
