#pragma once

#include "db/Sqlite.h"

#include <QString>
#include <vector>

// The tables of Zanfirel.mdb. The program itself never creates a database; the
// tool that makes the delivered file and the tests do.
namespace Schema {

// Creates a new database file at the path with the five empty tables and
// their indexes; fails when anything exists there.
void createDatabaseFile(const QString& path);

// The program's indexes on the table, each with the statement that builds it.
std::vector<sqlite::Connection::Index> indexesOn(const QString& table);

// Fails, saying why, unless the file's five tables are plain tables with the
// columns the program uses, and the file holds no trigger. The program runs
// nothing of a file's schema, but a view or a trigger in place of a table
// would make its statements do other than they say.
void requireProgramTables(sqlite::Connection& connection);

} // namespace Schema
