#include "db/FileCopy.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace FileCopy {

namespace {

// Large enough that the calls cost nothing to speak of, and the interval at
// which the system is asked to start writing.
constexpr qint64 chunk = 1 << 20;

class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    // Closes it, telling whether the close failed, as a write the system
    // deferred can fail only there.
    bool close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

} // namespace

int copyBytes(const QByteArray& from, const QByteArray& to, qint64 size) {
    const Descriptor in(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return errno;
    Descriptor out(
        ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0)
        return errno;
    std::vector<char> buffer(static_cast<size_t>(std::min(size, chunk)));
    for (qint64 done = 0; done < size;) {
        const ssize_t read = ::pread(in.get(), buffer.data(),
                                     static_cast<size_t>(std::min(size - done, chunk)), done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return read == 0 ? EIO : errno;
        for (ssize_t written = 0; written < read;) {
            const ssize_t n = ::pwrite(out.get(), buffer.data() + written,
                                       static_cast<size_t>(read - written), done + written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return errno;
            written += n;
        }
        done += read;
        // Whether the writing can start early is of no matter to the data,
        // which the caller's sync makes durable.
        ::sync_file_range(out.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    return out.close() ? 0 : errno;
}

} // namespace FileCopy
