/*
 * Forks a child, runs the work there and sends its bytes back through a pipe, preceded by their
 * size. The parent takes the result only if the child exited with 0 and the size matches what
 * arrived.
 */
#include "workbook/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildProcess {

namespace {

// A write may take only part of the bytes, so each one goes on where the last stopped; an
// interrupted one is repeated.
bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

std::optional<QByteArray> run(const std::function<QByteArray()>& work) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipe[0]);
        const QByteArray result = work();
        const qint64 size = result.size();
        const bool written =
            writeAll(pipe[1], QByteArray(reinterpret_cast<const char*>(&size), sizeof size)) &&
            writeAll(pipe[1], result);
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    // The parent's own write end had to be closed first, or read would never meet the end of the
    // pipe.
    QByteArray received;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    ::close(pipe[0]);
    // Waiting comes after reading, as a child blocked on a full pipe could not exit.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    qint64 size = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        received.size() < static_cast<qsizetype>(sizeof size))
        return std::nullopt;
    std::memcpy(&size, received.constData(), sizeof size);
    // A result of 5 bytes arrives as 13.
    if (size != received.size() - static_cast<qsizetype>(sizeof size))
        return std::nullopt;
    return received.mid(sizeof size);
}

} // namespace ChildProcess
