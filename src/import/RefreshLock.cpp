/*
 * Takes an exclusive flock on the working directory without waiting. The open descriptor carries
 * the lock: fd_ is set only on success, and closing it in the destructor releases the lock.
 */
#include "import/RefreshLock.h"

#include "base/AppError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

RefreshLock::RefreshLock() {
    // "." is the working directory whatever bytes or length its path has.
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw AppError(ErrorNumber::PathFileAccessError,
                       QStringLiteral("作業フォルダーを開けません。(%1)")
                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return;
    }
    // Saved first, as close may overwrite errno.
    const int error = errno;
    ::close(fd);
    // EWOULDBLOCK means that another holder has the lock, which is no error: fd_ stays -1 and
    // held() gives false.
    if (error != EWOULDBLOCK)
        throw AppError(ErrorNumber::PathFileAccessError,
                       QStringLiteral("作業フォルダーをロックできません。(%1)")
                           .arg(QString::fromLocal8Bit(std::strerror(error))));
}

RefreshLock::~RefreshLock() {
    if (fd_ >= 0)
        ::close(fd_);
}
