// libFuzzer target: choosing and inflating the CSV member of a zip archive, on
// any bytes, with a small bound on what a member may inflate to. The archive
// is read where it is in memory: libzip parses it through the same code as a
// file's, without a system call an input.

#include "base/AppError.h"
#include "import/ByteSource.h"
#include "import/ZipMember.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr qint64 bound = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<char> buffer(64 * 1024);
    try {
        ZipMember::Opened member = ZipMember::open(data, size, QStringLiteral("fuzz.zip"), bound);
        qint64 total = 0;
        while (const size_t n = member.source->read(buffer.data(), buffer.size()))
            total += static_cast<qint64>(n);
        if (total > bound)
            std::abort();
    } catch (const AppError& e) {
        if (!e.description().contains(QStringLiteral("fuzz.zip")))
            std::abort();
    }
    return 0;
}
