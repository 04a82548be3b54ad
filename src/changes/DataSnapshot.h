#pragma once

#include "changes/DataChange.h"

#include <vector>

class Database;

// The items of a database that a change is told by, in the order of the file.
namespace DataSnapshot {

// The towns as the lookup reads them, their split records joined.
std::vector<ComparedItem> towns(Database& db);
// The offices; none where the database has no Office table.
std::vector<ComparedItem> offices(Database& db);

std::vector<ComparedItem> of(ChangeSubject subject, Database& db);

} // namespace DataSnapshot
