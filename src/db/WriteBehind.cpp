#include "db/WriteBehind.h"

#include <fcntl.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace WriteBehind {

namespace {

// After this many bytes written the system is asked to start writing what it
// holds of the file: often enough that little is left for the sync, seldom
// enough that asking costs nothing to speak of.
constexpr sqlite3_int64 startEvery = 1 << 20;

sqlite3_vfs* baseVfs = nullptr;

// The descriptors of this file system's own, by the file they are of. Closing
// any descriptor of a file gives up every lock that the process holds on it,
// those of the engine's other connections to the same file included: the
// descriptors of a file are closed together, once no file of the engine is
// open on it any more, as the engine does with its own.
class Descriptors {
public:
    // The file a descriptor is of.
    struct Key {
        dev_t device;
        ino_t inode;
        bool operator<(const Key& other) const {
            return device != other.device ? device < other.device : inode < other.inode;
        }
    };

    // A descriptor of the named file, noted under the file's key; -1 where
    // it cannot be opened.
    int open(const char* name, Key& key) {
        const int descriptor = ::open(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            return -1;
        struct stat status {};
        // An open descriptor can always be asked; one that could not is kept
        // under no file's key, closed only with every other such one.
        if (::fstat(descriptor, &status) == 0)
            key = {status.st_dev, status.st_ino};
        else
            key = {};
        const std::lock_guard lock(mutex_);
        Open& open = open_[key];
        ++open.files;
        open.descriptors.push_back(descriptor);
        return descriptor;
    }

    void close(const Key& key) {
        const std::lock_guard lock(mutex_);
        const auto found = open_.find(key);
        if (found == open_.end() || --found->second.files > 0)
            return;
        for (const int descriptor : found->second.descriptors)
            ::close(descriptor);
        open_.erase(found);
    }

private:
    struct Open {
        int files = 0;
        std::vector<int> descriptors;
    };
    std::mutex mutex_;
    std::map<Key, Open> open_;
};

Descriptors& descriptors() {
    static Descriptors all;
    return all;
}

// A file written behind, and after it, in the same block, the file of the
// base VFS that does the work.
struct File {
    sqlite3_file file;
    sqlite3_file* real;
    // A descriptor of its own, read-only, to ask for the writing by: the base
    // VFS keeps its own to itself. -1 where it could not be opened.
    int descriptor;
    Descriptors::Key key;
    sqlite3_int64 unstarted;
};

constexpr int fileSize = (sizeof(File) + 7) & ~7;

File& of(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}
sqlite3_file* realOf(sqlite3_file* file) {
    return of(file).real;
}
const sqlite3_io_methods& realMethods(sqlite3_file* file) {
    return *realOf(file)->pMethods;
}

int close(sqlite3_file* file) {
    const int rc = realMethods(file).xClose(realOf(file));
    if (of(file).descriptor >= 0)
        descriptors().close(of(file).key);
    return rc;
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    const int rc = realMethods(file).xWrite(realOf(file), data, amount, offset);
    File& f = of(file);
    if (rc == SQLITE_OK && f.descriptor >= 0) {
        f.unstarted += amount;
        if (f.unstarted >= startEvery) {
            // Starts the writing of the file's pages not yet on their way and
            // returns; whether it can is of no matter to the data, which the
            // engine's own sync makes durable.
            ::sync_file_range(f.descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
            f.unstarted = 0;
        }
    }
    return rc;
}

int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return realMethods(file).xRead(realOf(file), data, amount, offset);
}
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    return realMethods(file).xTruncate(realOf(file), size);
}
int sync(sqlite3_file* file, int flags) {
    of(file).unstarted = 0;
    return realMethods(file).xSync(realOf(file), flags);
}
int fileSizeOf(sqlite3_file* file, sqlite3_int64* size) {
    return realMethods(file).xFileSize(realOf(file), size);
}
int lock(sqlite3_file* file, int level) {
    return realMethods(file).xLock(realOf(file), level);
}
int unlock(sqlite3_file* file, int level) {
    return realMethods(file).xUnlock(realOf(file), level);
}
int checkReservedLock(sqlite3_file* file, int* out) {
    return realMethods(file).xCheckReservedLock(realOf(file), out);
}
int fileControl(sqlite3_file* file, int op, void* arg) {
    return realMethods(file).xFileControl(realOf(file), op, arg);
}
int sectorSize(sqlite3_file* file) {
    return realMethods(file).xSectorSize(realOf(file));
}
int deviceCharacteristics(sqlite3_file* file) {
    return realMethods(file).xDeviceCharacteristics(realOf(file));
}

// The shared memory and the mapping, where the base VFS has them.
bool hasVersion(sqlite3_file* file, int version) {
    return realMethods(file).iVersion >= version;
}
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (!hasVersion(file, 2))
        return SQLITE_IOERR;
    return realMethods(file).xShmMap(realOf(file), region, size, extend, out);
}
int shmLock(sqlite3_file* file, int offset, int n, int flags) {
    if (!hasVersion(file, 2))
        return SQLITE_IOERR;
    return realMethods(file).xShmLock(realOf(file), offset, n, flags);
}
void shmBarrier(sqlite3_file* file) {
    if (hasVersion(file, 2))
        realMethods(file).xShmBarrier(realOf(file));
}
int shmUnmap(sqlite3_file* file, int deleteFlag) {
    if (!hasVersion(file, 2))
        return SQLITE_OK;
    return realMethods(file).xShmUnmap(realOf(file), deleteFlag);
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    if (!hasVersion(file, 3)) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return realMethods(file).xFetch(realOf(file), offset, amount, out);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    if (!hasVersion(file, 3))
        return SQLITE_OK;
    return realMethods(file).xUnfetch(realOf(file), offset, page);
}

const sqlite3_io_methods methods = {
    3,
    close,
    read,
    write,
    truncate,
    sync,
    fileSizeOf,
    lock,
    unlock,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // Any other file is the base VFS's alone, in the room of this one.
    if (!name || !(flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)))
        return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    File& f = of(file);
    f.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + fileSize);
    f.real->pMethods = nullptr;
    f.descriptor = -1;
    f.unstarted = 0;
    const int rc = baseVfs->xOpen(baseVfs, name, f.real, flags, outFlags);
    // A file the base VFS opened, even in failing, is closed through it.
    file->pMethods = f.real->pMethods ? &methods : nullptr;
    if (rc == SQLITE_OK && file->pMethods)
        f.descriptor = descriptors().open(name, f.key);
    return rc;
}

} // namespace

void wrap(sqlite3_vfs& vfs, sqlite3_vfs* base) {
    baseVfs = base;
    vfs.szOsFile = fileSize + base->szOsFile;
    vfs.xOpen = open;
}

} // namespace WriteBehind
