#pragma once

#include "import/ByteSource.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

// Reads a source ahead on a thread of its own, a few chunks at most, so that
// a source that costs time to read (an archive's member, inflated as it is
// read) is read while the bytes before are being used. Its bytes come in the
// order of the source, and a failure of the source comes, as the same
// exception, after every byte read before it.
class ReadAhead : public ByteSource {
public:
    explicit ReadAhead(std::unique_ptr<ByteSource> source);
    // Stops the reading thread, which ends the read it is in first.
    ~ReadAhead() override;
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    size_t read(char* data, size_t size) override;

    static constexpr size_t chunkSize = 256 * 1024;
    static constexpr size_t chunkCount = 4;

private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        size_t length = 0;
    };

    void readAhead();

    std::unique_ptr<ByteSource> source_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // The chunks read and not yet used are `filled_` of them from `first_` on,
    // in a ring; the reading thread writes only into the others.
    std::array<Chunk, chunkCount> chunks_;
    size_t first_ = 0;
    size_t filled_ = 0;
    // How much of the first chunk has been used; only read() uses it.
    size_t used_ = 0;
    bool ended_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread reader_;
};
