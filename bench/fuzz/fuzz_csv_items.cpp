// libFuzzer target: the CSV item reader alone, on any bytes. The first byte
// chooses the encoding and how many bytes each read of the source gives; the
// items and the error must be the same as when the whole input comes in one
// read, wherever the ends of the reader's buffer fall.

#include "MemorySource.h"

#include "base/AppError.h"
#include "import/InputChannel.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int itemsARecord = 15;

struct Outcome {
    std::vector<QString> items;
    int error = 0;
    QString description;
};

void readAll(const uint8_t* data, size_t size, size_t chunk, InputChannel::Encoding encoding,
             Outcome& out) {
    out.items.clear();
    out.error = 0;
    try {
        InputChannel input;
        input.Open(std::make_unique<MemorySource>(data, size, chunk), QStringLiteral("fuzz.csv"),
                   encoding);
        QString value;
        for (qint64 item = 0; !input.Eof(); ++item) {
            input.ReadItem(value, {1 + item / itemsARecord, 1 + int(item % itemsARecord)});
            // A character never takes fewer bytes than its UTF-16 units.
            if (value.size() > qsizetype(InputChannel::maxItemBytes))
                std::abort();
            out.items.push_back(value);
        }
    } catch (const AppError& e) {
        out.error = e.number();
        out.description = e.description();
        if (!out.description.contains(QStringLiteral("fuzz.csv")))
            std::abort();
    }
    // Every item but an empty one at a line's end takes at least one byte.
    if (out.items.size() > 2 * size + 1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const auto encoding = static_cast<InputChannel::Encoding>(data[0] % 3);
    const size_t chunk = 1 + (data[0] >> 2);
    static Outcome whole, chunked;
    readAll(data + 1, size - 1, SIZE_MAX, encoding, whole);
    readAll(data + 1, size - 1, chunk, encoding, chunked);
    if (whole.items != chunked.items || whole.error != chunked.error ||
        whole.description != chunked.description)
        std::abort();
    return 0;
}
