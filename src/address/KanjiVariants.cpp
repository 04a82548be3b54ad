#include "address/KanjiVariants.h"

#include <algorithm>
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

} // namespace

char32_t dataForm(char32_t c) {
    if (c < 0x3400)
        return c;
    const auto found = std::lower_bound(std::begin(variants), std::end(variants), c,
                                        [](const Variant& v, char32_t k) { return v.written < k; });
    return found != std::end(variants) && found->written == c ? found->data : c;
}

} // namespace KanjiVariants
