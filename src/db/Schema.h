#pragma once

#include <QString>

// The tables of Zanfirel.mdb. The program itself never creates a database; the
// tool that makes the delivered file and the tests do.
namespace Schema {

// Creates a new database file at the path with the five empty tables and
// their indexes; fails when anything exists there.
void createDatabaseFile(const QString& path);

} // namespace Schema
