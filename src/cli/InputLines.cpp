/*
 * Cuts the bytes of a file descriptor into lines through one buffer: next searches from start_ for
 * an LF, calls fill when there is none, and decodes what lies before it. fill drops the bytes
 * already used and appends one read.
 */
#include "cli/InputLines.h"

#include "base/AppError.h"
#include "base/ByteOrderMark.h"
#include "base/Utf8OrCp932.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr qsizetype readSize = 64 * 1024;

} // namespace

QString decodeLine(QByteArrayView bytes) {
    return Utf8OrCp932::decodeReplacing(bytes);
}

InputLines::InputLines(int fd, std::function<void()> beforeWaiting)
    : fd_(fd)
    , beforeWaiting_(std::move(beforeWaiting)) {}

bool InputLines::fill() {
    if (ended_)
        return false;
    buffer_.remove(0, start_);
    start_ = 0;
    beforeWaiting_();
    const qsizetype had = buffer_.size();
    buffer_.resize(had + readSize);
    ssize_t n = -1;
    do {
        n = ::read(fd_, buffer_.data() + had, static_cast<size_t>(readSize));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        // Kept at once, as later calls may change errno.
        const int error = errno;
        buffer_.resize(had);
        throw AppError(ErrorNumber::DeviceIOError,
                       QStringLiteral("標準入力を読めません: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    buffer_.resize(had + n);
    // A read of 0 bytes is the end; it is remembered, so that a terminal is not asked again.
    ended_ = n == 0;
    return n > 0;
}

bool InputLines::next(InputLine& line) {
    bool tooLong = false;
    qsizetype end = -1;
    for (qsizetype from = start_; (end = buffer_.indexOf('\n', from)) < 0;) {
        if (buffer_.size() - start_ > longestLine) {
            // What is read of the line goes; only its end is looked for.
            tooLong = true;
            start_ = buffer_.size();
        }
        // Where the search goes on once fill has moved the line to the front.
        from = buffer_.size() - start_;
        // With 10 bytes pending, from is 10: fill moves them to the front and the new bytes start
        // there.
        if (!fill()) {
            if (start_ == buffer_.size() && !tooLong)
                return false;
            end = buffer_.size();
            break;
        }
    }
    QByteArrayView bytes(buffer_.constData() + start_, end - start_);
    // end + 1 passes the LF; after a last line without one it would pass the buffer's end.
    start_ = std::min(end + 1, buffer_.size());
    line.number = ++number_;
    // The second test catches a line whose LF came in before its length was checked; 65536 bytes
    // still pass.
    line.tooLong = tooLong || bytes.size() > longestLine;
    line.text.clear();
    if (first_) {
        first_ = false;
        if (bytes.startsWith(utf8ByteOrderMark))
            bytes = bytes.sliced(utf8ByteOrderMark.size());
    }
    if (line.tooLong)
        return true;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line.text = decodeLine(bytes);
    return true;
}
