/*
 * Passes bytes from a reading thread to the caller of read() through a ring of chunks. The thread
 * fills the chunk after the filled ones while read() empties the first. mutex_ guards the ring's
 * counters and the flags, but the chunks' bytes are filled and copied without it. changed_ wakes
 * the other side when a chunk is filled or given back, at the end and on stopping.
 */
#include "import/ReadAhead.h"

#include <algorithm>
#include <cstring>

ReadAhead::ReadAhead(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)) {
    for (Chunk& chunk : chunks_)
        chunk.bytes = std::make_unique_for_overwrite<char[]>(chunkSize);
    // Started last, as the thread uses the chunks' buffers at once.
    reader_ = std::thread([this] { readAhead(); });
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

void ReadAhead::readAhead() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || filled_ < chunkCount; });
        if (stopping_)
            return;
        // With first_ 3 and filled_ 2, the next chunk to fill is (3 + 2) % 4 = 1.
        Chunk& chunk = chunks_[(first_ + filled_) % chunkCount];
        lock.unlock();
        size_t length = 0;
        std::exception_ptr failure;
        try {
            length = source_->read(chunk.bytes.get(), chunkSize);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure || length == 0) {
            failure_ = failure;
            ended_ = true;
            changed_.notify_all();
            return;
        }
        chunk.length = length;
        ++filled_;
        changed_.notify_all();
    }
}

size_t ReadAhead::read(char* data, size_t size) {
    if (size == 0)
        return 0;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return filled_ > 0 || ended_; });
    // A failure is thrown only once the ring is empty, and again on each later call.
    if (filled_ == 0) {
        if (failure_)
            std::rethrow_exception(failure_);
        return 0;
    }
    // The first chunk is the reader's no more until it is given back.
    const Chunk& chunk = chunks_[first_];
    lock.unlock();
    // A call stops at the chunk's end, so it may give fewer bytes than asked before the source has
    // ended.
    const size_t n = std::min(size, chunk.length - used_);
    std::memcpy(data, chunk.bytes.get() + used_, n);
    used_ += n;
    if (used_ == chunk.length) {
        used_ = 0;
        lock.lock();
        first_ = (first_ + 1) % chunkCount;
        --filled_;
        lock.unlock();
        changed_.notify_all();
    }
    return n;
}
