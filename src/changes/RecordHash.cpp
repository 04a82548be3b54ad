#include "changes/RecordHash.h"

#include <cstring>

namespace {

constexpr uint64_t multiplier = 0xc6a4a7935bd1e995ULL;
constexpr int shift = 47;

} // namespace

uint64_t bytesHash(uint64_t seed, const void* bytes, size_t length) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint64_t h = seed ^ (length * multiplier);
    const size_t whole = length / 8 * 8;
    for (size_t i = 0; i < whole; i += 8) {
        uint64_t k;
        std::memcpy(&k, data + i, 8);
        k *= multiplier;
        k ^= k >> shift;
        k *= multiplier;
        h ^= k;
        h *= multiplier;
    }
    if (const size_t rest = length - whole) {
        uint64_t k = 0;
        std::memcpy(&k, data + whole, rest);
        h ^= k;
        h *= multiplier;
    }
    h ^= h >> shift;
    h *= multiplier;
    h ^= h >> shift;
    return h;
}

uint64_t recordHash(uint64_t seed, std::initializer_list<QStringView> texts) {
    for (QStringView text : texts)
        seed = bytesHash(seed, text.utf16(), static_cast<size_t>(text.size()) * 2);
    return seed;
}
