/*
 * Replaces a kanji with the form the data uses, by binary search in a constant table, and offers a
 * bitmap over 16-bit code units as a cheap test beforehand.
 */
#include "address/KanjiVariants.h"

#include <algorithm>
#include <bitset>
#include <iterator>

namespace KanjiVariants {

namespace {

struct Variant {
    char32_t written;
    char32_t data;
};

constexpr Variant variants[] = {
#include "address/KanjiVariantTable.inc"
};

struct BasicPlane {
    std::bitset<0x10000> varies;
    BasicPlane() {
        for (const Variant& v : variants)
            if (v.written < 0x10000)
                varies.set(v.written);
    }
};

} // namespace

bool hasDataForm(char16_t c) {
    static const BasicPlane plane;
    return plane.varies.test(c);
}

char32_t dataForm(char32_t c) {
    if (c < 0x3400)
        return c;
    // The search needs the included table sorted in ascending order of written; an entry out of
    // order could be missed.
    const auto found = std::lower_bound(std::begin(variants), std::end(variants), c,
                                        [](const Variant& v, char32_t k) { return v.written < k; });
    return found != std::end(variants) && found->written == c ? found->data : c;
}

} // namespace KanjiVariants
