/*
 * Grows the string once to the full length of the given texts, then copies them in, so a call
 * reallocates at most once.
 */
#include "lookup/PackedTexts.h"

#include <algorithm>

uint32_t PackedTexts::append(std::initializer_list<QStringView> texts) {
    const qsizetype at = texts_.size();
    qsizetype length = 0;
    for (QStringView text : texts)
        length += shortLength(text);
    texts_.resize(at + length);
    QChar* out = texts_.data() + at;
    for (QStringView text : texts)
        out = std::copy_n(text.begin(), shortLength(text), out);
    return static_cast<uint32_t>(at);
}
