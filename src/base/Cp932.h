#pragma once

#include <QString>
#include <array>
#include <cstddef>

// Code page 932 with Microsoft's mapping (0x8160 is U+FF5E), decoded through a
// table that the C library's iconv fills once.
namespace Cp932 {

// True when the byte starts a two-byte character.
constexpr bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9f) || byte >= 0xe0;
}

// Each byte value, and each lead and trail pair, mapped to its UTF-16 unit;
// 0 where code page 932 defines nothing, for a lead byte on its own, and for
// control characters other than the tab. Every character of code page 932 is
// in the Basic Multilingual Plane.
struct Table {
    std::array<char16_t, 256> single{};
    std::array<char16_t, 256 * 256> pair{};
};
const Table& table();

// The character at p, moving p past it: the one step of every decoder here.
// A lead byte reads the byte after it, which must be readable. Where code page
// 932 defines no character it returns 0 and moves past the first byte only,
// so that a byte that cannot be a trail, such as a comma, is read on its own.
inline char16_t next(const Table& t, const unsigned char*& p) {
    if (!isLeadByte(*p))
        return t.single[*p++];
    const char16_t c = t.pair[static_cast<size_t>(p[0] * 256 + p[1])];
    // A branch, not arithmetic on c: the next read must not wait for the table.
    if (c == 0) [[unlikely]] {
        ++p;
        return 0;
    }
    p += 2;
    return c;
}

// Writes the decoded bytes to out, which has room for length units, and
// returns how many it wrote; -1 when they hold a byte or a pair that code page
// 932 does not define, or a control character other than the tab.
qsizetype decode(const char* bytes, size_t length, char16_t* out);

// The same, but a byte or pair that code page 932 does not define becomes
// U+FFFD instead of failing, for text that may be damaged.
QString decodeReplacing(const char* bytes, size_t length);

} // namespace Cp932
