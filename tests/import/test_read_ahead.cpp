// A source read ahead on a thread of its own gives the source's bytes in order,
// its failure after them, and stops when it is let go early.

#include "base/AppError.h"
#include "import/ReadAhead.h"
#include "support/CaseName.h"

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// Gives its bytes at most `step` a read, then fails with an AppError if told
// to, else ends.
class Bytes : public ByteSource {
public:
    Bytes(QByteArray bytes, size_t step, bool fails = false)
        : bytes_(std::move(bytes))
        , step_(step)
        , fails_(fails) {}
    size_t read(char* data, size_t size) override {
        // The last bound is what is left of the bytes, so position_ never runs past the end. Once
        // nothing is left n is 0, which is then either the failure or the plain end. With 5000
        // bytes and a step of 1, a request for 64 bytes gets one.
        const size_t n = std::min({size, step_, static_cast<size_t>(bytes_.size()) - position_});
        if (n == 0 && fails_)
            throw AppError(ErrorNumber::DeviceIOError, QStringLiteral("a.zip が壊れています。"));
        std::copy_n(bytes_.constData() + position_, n, data);
        position_ += n;
        return n;
    }

private:
    QByteArray bytes_;
    size_t step_;
    bool fails_;
    size_t position_ = 0;
};

// Bytes 0, 1, ... 250, 0, 1, ..., so that a chunk out of order shows.
QByteArray counting(qsizetype length) {
    QByteArray bytes(length, Qt::Uninitialized);
    // 251 is a prime, so blocks whose length is a power of two start on different values: after
    // 4096 bytes the next value is 4096 % 251 = 80, not 0 again, and swapped blocks do not look
    // alike.
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// What the reader gives, asked for `ask` bytes a read, up to its end.
QByteArray drain(ByteSource& source, size_t ask) {
    QByteArray out;
    std::unique_ptr<char[]> buffer = std::make_unique<char[]>(ask);
    // A read of 0 bytes is the end, so `ask` must be above 0, or the loop would stop before the
    // first byte. A failure of the source passes through to the caller.
    while (const size_t n = source.read(buffer.get(), ask))
        out.append(buffer.get(), static_cast<qsizetype>(n));
    return out;
}

constexpr size_t chunk = ReadAhead::chunkSize;
// The bytes that all the chunks hold together. A source longer than this can be read to its end
// only if chunks are used again.
constexpr size_t ring = ReadAhead::chunkSize * ReadAhead::chunkCount;

// `length` is the size of the source, `sourceStep` the most it gives in one read, and `ask` the
// size of each read from the reader. The last two vary apart from each other, so chunks are filled
// and emptied in uneven pieces.
struct OrderCase {
    const char* name;
    size_t length;
    size_t sourceStep;
    size_t ask;
};

const OrderCase orderCases[] = {
    {"empty", 0, chunk, chunk},
    {"one byte", 1, chunk, chunk},
    {"one chunk less one", chunk - 1, chunk, chunk},
    {"one chunk", chunk, chunk, chunk},
    {"many chunks, asked for less than a chunk", 3 * ring + 7, chunk, 1000},
    {"many chunks, asked for more than a chunk", 3 * ring + 7, chunk, 3 * chunk},
    {"a source that gives little at a time", ring + 5, 333, chunk},
    {"a source that gives a byte at a time", 5000, 1, 64},
};

class ReadAheadOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ReadAheadOrder, GivesTheSourcesBytesInOrder) {
    const QByteArray bytes = counting(static_cast<qsizetype>(GetParam().length));
    ReadAhead reader(std::make_unique<Bytes>(bytes, GetParam().sourceStep));
    EXPECT_EQ(drain(reader, GetParam().ask), bytes);
    // One more read after the end must return 0 again, neither waiting for more bytes nor
    // repeating old ones.
    char byte = 0;
    EXPECT_EQ(reader.read(&byte, 1), 0U) << "the end stays the end";
}

INSTANTIATE_TEST_SUITE_P(ReadAhead, ReadAheadOrder, testing::ValuesIn(orderCases), ByCaseName());

TEST(ReadAhead, AFailureComesAfterTheBytesBeforeIt) {
    const QByteArray bytes = counting(2 * ring + 11);
    ReadAhead reader(std::make_unique<Bytes>(bytes, chunk, true));
    QByteArray out;
    char buffer[4096];
    try {
        // Only the exception leaves this loop. The read runs before the append, so a read that
        // throws adds nothing, and `out` holds just the bytes given before the failure.
        for (;;)
            out.append(buffer, static_cast<qsizetype>(reader.read(buffer, sizeof buffer)));
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::DeviceIOError);
        EXPECT_EQ(e.description(), QStringLiteral("a.zip が壊れています。"));
    }
    // Compared outside the try block, so bytes dropped in favour of the failure would show here.
    EXPECT_EQ(out, bytes);
    EXPECT_THROW(reader.read(buffer, sizeof buffer), AppError) << "and comes again";
}

// Never ends; counts its reads.
class Endless : public ByteSource {
public:
    explicit Endless(std::atomic<int>& reads)
        : reads_(reads) {}
    size_t read(char* data, size_t size) override {
        // The counter is atomic because the reader calls this on its own thread while the test
        // holds the same counter.
        ++reads_;
        std::fill_n(data, size, 'a');
        return size;
    }

private:
    // A reference, so the count can still be looked at after the reader has destroyed this source;
    // the counter must outlive the reader.
    std::atomic<int>& reads_;
};

TEST(ReadAhead, ReadsAFewChunksAheadAndStopsWhenLetGo) {
    std::atomic<int> reads = 0;
    {
        ReadAhead reader(std::make_unique<Endless>(reads));
        char buffer[100];
        EXPECT_EQ(reader.read(buffer, sizeof buffer), sizeof buffer);
    }
    // Taken after the inner scope has destroyed the reader, since the count may still rise while
    // the reader lives.
    const int atTheEnd = reads;
    EXPECT_GE(atTheEnd, 1);
    // Each read of the source fills all that was asked for, so one read fills one chunk, and the
    // count of reads cannot pass the count of chunks while the 100 bytes taken leave the first
    // chunk in use.
    EXPECT_LE(atTheEnd, static_cast<int>(ReadAhead::chunkCount)) << "no chunk was given back";
}

} // namespace
