#pragma once

#include "db/AreaGroups.h"
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// Builds real database files for tests through the same schema, tool code and
// engine as the program.
namespace TestDatabase {

// The delivered tables and area groups, no postal data, the given date.
void createDelivered(const QString& path, const QVariant& date = QStringLiteral("2026/05/29"));
// The schema with just these area rows and the given date.
void createWithAreas(const QString& path, const std::vector<AreaRow>& areas,
                     const QVariant& date = QStringLiteral("2026/05/29"));
// Imports postal-code CSV text (written in code page 932 first) into the file
// through the program's import.
void importCsv(const QString& path, const QString& csv);
// Runs one statement on the file.
void execute(const QString& path, const QString& statement);
// Runs statements on the file through SQLite itself, without the program's
// engine layer and its guards: for files the program would never make.
void rawExecute(const QString& path, const QString& statements);
// The integer a query's first row begins with, read through SQLite itself,
// whatever the file holds; -1 where there is none.
int rawCount(const QString& path, const char* statement);
// The values of one column of a query, as text, in the order returned: on a
// connection of its own, or on an open one, which sees its transaction too.
QStringList column(const QString& path, const QString& statement, const QString& name);
QStringList column(Database& db, const QString& statement, const QString& name);
// Each row of a query on an open connection as the values of the fields, as
// text, joined by "|".
QStringList rows(Database& db, const QString& statement, const QStringList& fields);

} // namespace TestDatabase
