#pragma once

#include <QString>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// A file that lives only in memory and has no name in any directory, for
// readers that take a path: it is reached as /proc/self/fd/N and is gone when
// the process ends, however it ends.
class MemoryFile {
public:
    MemoryFile()
        : fd_(memfd_create("zanfirel-fuzz", MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0)
            close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Makes the bytes the whole content of the file; false when it cannot.
    bool hold(const uint8_t* data, size_t size) const {
        if (fd_ < 0 || ftruncate(fd_, 0) != 0)
            return false;
        return size == 0 || pwrite(fd_, data, size, 0) == static_cast<ssize_t>(size);
    }

    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }

private:
    int fd_;
};
