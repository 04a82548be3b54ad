// libFuzzer target: choosing and inflating the CSV member of a zip archive, on
// any bytes, with a small bound on what a member may inflate to.

#include "base/AppError.h"
#include "import/ByteSource.h"
#include "import/ZipMember.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 bound = 1 << 20;

// The process number in the name keeps fuzzers running side by side off each other's file.
QString scratch() {
    const QString dir =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/zanfirel-fuzz-%2-member.zip").arg(dir).arg(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up on the first input only, so the exit handler is registered once; it captures nothing,
    // as atexit takes a plain function, and so builds the path again.
    static const QString path = [] {
        std::atexit([] { QFile::remove(scratch()); });
        return scratch();
    }();
    {
        // The inner block closes the file, which flushes it, before the archive is opened by its
        // path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        ZipMember::Opened member = ZipMember::open(path, QStringLiteral("fuzz.zip"), bound);
        std::vector<char> buffer(64 * 1024);
        qint64 total = 0;
        while (const size_t n = member.source->read(buffer.data(), buffer.size()))
            total += static_cast<qint64>(n);
        // Exactly 1048576 bytes still pass; one more aborts.
        if (total > bound)
            std::abort();
    } catch (const AppError& e) {
        // A refusal must carry the display name given to open, not just the scratch path.
        if (!e.description().contains(QStringLiteral("fuzz.zip")))
            std::abort();
    }
    QFile::remove(path);
    return 0;
}
