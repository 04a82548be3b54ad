#pragma once

#include "db/Sqlite.h"

#include <QString>
#include <vector>

// The tables of Zanfirel.mdb. The program itself never creates a database; the
// tool that makes the delivered file and the tests do.
namespace Schema {

// Creates a new database file at the path with the five empty tables and
// their indexes; fails when anything exists there. The offices' table is made
// by the first office refresh.
void createDatabaseFile(const QString& path);

// Makes the program's table of that name anew, empty, with its indexes, and
// keeps the table it replaces aside under another name until dropReplaced. The
// rows then written go into pages past the end the file had, which the
// rollback journal need not copy; rows written into a table emptied in place
// would take its pages, and the journal would first copy each of them. A table
// of an earlier make, narrower than the program's, is replaced the same way.
// An empty table that is as the program makes it is kept. The offices' table,
// when it is as made, is emptied in place instead: its new rows take the old
// ones' pages, so that the refresh leaves no free pages and the compaction is
// a copy. Inside a transaction both steps are undone with it. Areas and Update
// are never given here.
void renewTable(sqlite::Connection& connection, const QString& name);
// Drops the table that renewTable set aside, once the new rows are written.
void dropReplaced(sqlite::Connection& connection, const QString& name);
// The name renewTable keeps the replaced table under; no table has it when
// the table renewed was empty and kept.
QString setAsideName(const QString& name);

// Makes the program's table of that name, empty, where the file has none yet:
// for the tables that files made before them lack.
void createIfMissing(sqlite::Connection& connection, const QString& name);

bool hasTable(sqlite::Connection& connection, const QString& name);

// The program's indexes on the table, each with the statement that builds it.
std::vector<sqlite::Connection::Index> indexesOn(const QString& table);

// Fails, saying why, unless the file's five tables, and its Office and
// DataDate tables where it has them, are plain tables with the columns the program uses, and the
// file holds no trigger. The program runs
// nothing of a file's schema, but a view or a trigger in place of a table
// would make its statements do other than they say.
void requireProgramTables(sqlite::Connection& connection);

} // namespace Schema
