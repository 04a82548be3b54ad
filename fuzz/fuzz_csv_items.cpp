// libFuzzer target: the CSV item reader alone, on any bytes. The first byte
// chooses the encoding and how few bytes each read of the source gives; the
// items and the error must be the same as when the whole input comes in one
// read, wherever the ends of the reader's buffer fall. Both readings go on
// item by item side by side, so that nothing is kept but the item of each.

#include "MemorySource.h"

#include "base/AppError.h"
#include "import/InputChannel.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int itemsARecord = 15;

// What one step of a reading gave: an item, the end of the input or an error.
struct Step {
    bool end = false;
    int error = 0;
    QString description;

    bool operator==(const Step&) const = default;
};

// One reading of the input, on a channel opened again for every input as the
// refresh opens its channel again for every file.
class Reading {
public:
    Reading(InputChannel& input, const uint8_t* data, size_t size, size_t chunk,
            InputChannel::Encoding encoding)
        : input_(input) {
        try {
            input_.Open(std::make_unique<MemorySource>(data, size, chunk),
                        QStringLiteral("fuzz.csv"), encoding);
        } catch (const AppError& e) {
            opening_ = failed(e);
        }
    }

    // Reads the item numbered item (from 0) into value.
    Step next(qint64 item, QString& value) {
        if (opening_.error != 0)
            return opening_;
        try {
            if (input_.Eof())
                return {true, 0, {}};
            input_.ReadItem(value, {1 + item / itemsARecord, 1 + int(item % itemsARecord)});
        } catch (const AppError& e) {
            return failed(e);
        }
        return {};
    }

private:
    static Step failed(const AppError& e) {
        if (!e.description().contains(QStringLiteral("fuzz.csv")))
            std::abort();
        return {false, e.number(), e.description()};
    }

    InputChannel& input_;
    Step opening_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const auto encoding = static_cast<InputChannel::Encoding>(data[0] % 3);
    // The reader scans an item again after every read that ends inside it:
    // at a byte a read, a long item would cost its length squared. Reads of a
    // 64th of the input at least still end inside its items, at any offset.
    const size_t chunk = std::max<size_t>(1 + (data[0] >> 2), size / 64);
    static InputChannel wholeInput, chunkedInput;
    static QString wholeItem, chunkedItem;
    Reading whole(wholeInput, data + 1, size - 1, SIZE_MAX, encoding);
    Reading chunked(chunkedInput, data + 1, size - 1, chunk, encoding);
    for (qint64 item = 0;; ++item) {
        const Step step = whole.next(item, wholeItem);
        if (chunked.next(item, chunkedItem) != step)
            std::abort();
        if (step.end || step.error != 0)
            break;
        if (wholeItem != chunkedItem)
            std::abort();
        // A character never takes fewer bytes than its UTF-16 units.
        if (wholeItem.size() > qsizetype(InputChannel::maxItemBytes))
            std::abort();
        // Every item but an empty one at a line's end takes at least one byte.
        if (item > qint64(2 * size))
            std::abort();
    }
    return 0;
}
