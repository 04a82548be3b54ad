#pragma once

#include "changes/DataChange.h"

#include <vector>

class Database;

// The items of a database that a change is told by, in the order of the file.
namespace DataSnapshot {

// The towns as the lookup reads them, their split records joined.
std::vector<ComparedItem> towns(Database& db);

} // namespace DataSnapshot
