#pragma once

#include "import/ByteSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The bytes of a fuzz input as the input channel's source, given at most
// chunk bytes a read as a pipe or an inflating archive may give them: even a
// small input then has items that run across the end of the read buffer.
class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size, size_t chunk = SIZE_MAX)
        : data_(data)
        , size_(size)
        , chunk_(chunk) {}

    size_t read(char* out, size_t size) override {
        const size_t n = std::min({size, chunk_, size_ - position_});
        if (n > 0)
            std::memcpy(out, data_ + position_, n);
        position_ += n;
        return n;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t chunk_;
    size_t position_ = 0;
};
