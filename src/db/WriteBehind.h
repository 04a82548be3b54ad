#pragma once

struct sqlite3_vfs;

// Files of the engine whose writes the system starts putting on disk while
// they are still being made. A refresh writes the whole database, and then
// its compacted copy, in one transaction each; the sync that ends each one
// then finds most of the bytes already on their way, instead of waiting for
// all of them. Only the files that are synced are so written: databases and
// their journals, not temporary files.
namespace WriteBehind {

// Makes vfs open its files through base, the databases and journals among
// them written behind. vfs is otherwise a copy of base.
void wrap(sqlite3_vfs& vfs, sqlite3_vfs* base);

} // namespace WriteBehind
