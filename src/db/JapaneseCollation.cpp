/*
 * Orders text through one shared ICU collator and falls back to plain byte or code-unit order when
 * the collator cannot be opened, a comparison fails, or two texts compare equal. Callers therefore
 * get a result whatever ICU reports, and 0 only for identical texts.
 */
#include "db/JapaneseCollation.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unicode/ucol.h>

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* japaneseCollator() {
    // The local static is initialised once, even when several threads arrive together; a failed
    // open is remembered as null and not tried again.
    static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("ja", &status);
        return std::unique_ptr<UCollator, CollatorCloser>(U_SUCCESS(status) ? c : nullptr);
    }();
    return collator.get();
}

int compareBytes(const char* a, int lengthA, const char* b, int lengthB) {
    const int common = std::min(lengthA, lengthB);
    // memcmp promises only a sign, hence the mapping to -1 and 1. When the common part is equal
    // the shorter text comes first: "ab" before "abc".
    if (const int c = std::memcmp(a, b, static_cast<size_t>(common)); c != 0)
        return c < 0 ? -1 : 1;
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

} // namespace

int compareJapanese(const char* a, int lengthA, const char* b, int lengthB) {
    if (UCollator* collator = japaneseCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = ucol_strcollUTF8(collator, a, lengthA, b, lengthB, &status);
        if (U_SUCCESS(status) && r != UCOL_EQUAL)
            return r == UCOL_LESS ? -1 : 1;
    }
    return compareBytes(a, lengthA, b, lengthB);
}

int compareJapanese16(const char16_t* a, int lengthA, const char16_t* b, int lengthB) {
    if (UCollator* collator = japaneseCollator()) {
        const UCollationResult r = ucol_strcoll(collator, a, lengthA, b, lengthB);
        if (r != UCOL_EQUAL)
            return r == UCOL_LESS ? -1 : 1;
    }
    const int common = std::min(lengthA, lengthB);
    for (int i = 0; i < common; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

void prepareJapaneseCollator() {
    japaneseCollator();
}
