#include "db/SqliteFileLayer.h"

#include "db/WriteBehind.h"

#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace sqlite {

namespace {

// The engine makes every file name absolute, and refuses a database whose
// absolute name, with room for "-journal", passes some 500 bytes. A name
// without a directory stays as it is here, so that a file of the working
// directory opens however deep that directory lies. A symbolic link still
// takes the engine's absolute name, so that its journal lies beside the file
// the link leads to.
sqlite3_vfs* systemVfs = nullptr;

int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    struct stat link;
    const size_t length = std::strlen(name);
    if (std::strchr(name, '/') || (::lstat(name, &link) == 0 && S_ISLNK(link.st_mode)))
        return systemVfs->xFullPathname(systemVfs, name, size, out);
    if (length >= static_cast<size_t>(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

} // namespace

// The program uses SQLite from one thread only: no memory statistics and no
// connection mutexes, both of which take a lock on every call.
void configureOnce() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        systemVfs = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = *systemVfs;
        vfs.zName = vfsName;
        vfs.pNext = nullptr;
        vfs.xFullPathname = fullPathname;
        WriteBehind::wrap(vfs, systemVfs);
        sqlite3_vfs_register(&vfs, 0);
        return true;
    }();
    (void)configured;
}

} // namespace sqlite
