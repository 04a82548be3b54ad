#pragma once

struct sqlite3;

namespace sqlite {

// Gives a connection the program's collation "ja" and its aggregate First().
void registerFunctions(sqlite3* db);

} // namespace sqlite
