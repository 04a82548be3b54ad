/*
 * Decodes code page 932 bytes to UTF-16 by table lookup. The first call to table() asks iconv
 * about single bytes and about lead and trail pairs; later calls reuse the result. decode and
 * decodeReplacing both step through their input with next: the first gives up at an undefined
 * character, the second puts U+FFFD in its place. Both look out for a lead byte at the very end,
 * since next would read the byte after it.
 */
#include "base/Cp932.h"

#include <array>
#include <iconv.h>
#include <memory>

namespace Cp932 {

namespace {

char16_t convert(iconv_t cd, const char* bytes, size_t length) {
    char16_t out[2] = {0, 0};
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    // Null buffers put the descriptor back in its initial state, so that a failed conversion
    // leaves nothing behind for the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Accepted only when the input is used up and exactly one unit came out; anything else counts
    // as undefined and gives 0.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        outLeft != sizeof(char16_t))
        return 0;
    return out[0];
}

} // namespace

const Table& table() {
    static const std::unique_ptr<Table> t = [] {
        auto built = std::make_unique<Table>();
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        // Without the converter the table stays all zero, and decode then fails on the first byte
        // of any input.
        if (cd == reinterpret_cast<iconv_t>(-1))
            return built;
        for (int b = 0x20; b < 0x100; ++b) {
            if (b == 0x7f || isLeadByte(static_cast<unsigned char>(b)))
                continue;
            const char byte = static_cast<char>(b);
            built->single[static_cast<size_t>(b)] = convert(cd, &byte, 1);
        }
        built->single['\t'] = u'\t';
        for (int lead = 0x81; lead <= 0xfc; ++lead) {
            if (!isLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xfc; ++trail) {
                if (trail == 0x7f)
                    continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                built->pair[static_cast<size_t>(lead * 256 + trail)] = convert(cd, bytes, 2);
            }
        }
        iconv_close(cd);
        // 0xb1, for example, must have become 0xff71, which is 0xb1 + 0xfec0; a single mismatch
        // clears the flag for good.
        built->runsFollowBytes = true;
        for (int b = 0; b < 0x100; ++b)
            if (isRunByte(static_cast<unsigned char>(b)))
                built->runsFollowBytes &= built->single[static_cast<size_t>(b)] ==
                                          (b < 0x80 ? b : b + halfWidthKanaOffset);
        return built;
    }();
    return *t;
}

qsizetype decode(const char* bytes, size_t length, char16_t* out) {
    const Table& t = table();
    char16_t* dst = out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + length;
    while (p < end) {
        if (isLeadByte(*p) && p + 1 == end)
            return -1;
        const char16_t c = next(t, p);
        if (c == 0)
            return -1;
        *dst++ = c;
    }
    return dst - out;
}

QString decodeReplacing(const char* bytes, size_t length) {
    const Table& t = table();
    QString out;
    out.reserve(static_cast<qsizetype>(length));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + length;
    while (p < end) {
        // A lead byte at the end has no trail to read.
        const bool lastLead = isLeadByte(*p) && p + 1 == end;
        const char16_t c = lastLead ? 0 : next(t, p);
        p += lastLead ? 1 : 0;
        out += c ? QChar(c) : QChar(QChar::ReplacementCharacter);
    }
    return out;
}

} // namespace Cp932
