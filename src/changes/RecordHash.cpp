/*
 * Folds lengths and data into one running 64-bit state, mixed once when all is in. recordHash and
 * bytesHash share these steps, so a single text hashes as its bytes do. Changing a constant or the
 * order of the steps would part new hashes from those kept in the database.
 */
#include "changes/RecordHash.h"

#include <cstring>

namespace {

constexpr uint64_t multiplier = 0x9e3779b97f4a7c15ULL;

uint64_t step(uint64_t h, uint64_t k) {
    h ^= k * multiplier;
    return ((h << 29) | (h >> 35)) * 0xbf58476d1ce4e5b9ULL;
}

uint64_t added(uint64_t h, const unsigned char* data, size_t length) {
    // The length tells apart what the padded tail cannot: the bytes 01 and 01 00 both give k = 1.
    h = step(h, length);
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t k;
        std::memcpy(&k, data + i, 8);
        h = step(h, k);
    }
    if (i < length) {
        // Byte by byte: a copy of a length not known here would be a call.
        uint64_t k = 0;
        for (size_t j = 0; i + j < length; ++j)
            k |= uint64_t(data[i + j]) << (8 * j);
        h = step(h, k);
    }
    return h;
}

uint64_t mixed(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

} // namespace

uint64_t bytesHash(uint64_t seed, const void* bytes, size_t length) {
    return mixed(added(seed, static_cast<const unsigned char*>(bytes), length));
}

uint64_t recordHash(uint64_t seed, std::initializer_list<QStringView> texts) {
    uint64_t h = seed;
    for (QStringView text : texts)
        h = added(h, reinterpret_cast<const unsigned char*>(text.utf16()),
                  static_cast<size_t>(text.size()) * 2);
    return mixed(h);
}
