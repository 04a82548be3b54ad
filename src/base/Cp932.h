#pragma once

#include "base/Kana.h"

#include <QString>
#include <array>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Code page 932 with Microsoft's mapping (0x8160 is U+FF5E), decoded through a
// table that the C library's iconv fills once.
namespace Cp932 {

// The bytes of the half-width katakana, one byte each: 0xa1 to 0xdf stand for
// Kana::halfWidthFirst to Kana::halfWidthLast in order.
constexpr unsigned char halfWidthKanaFirst = 0xa1;
constexpr unsigned char halfWidthKanaLast =
    halfWidthKanaFirst + (Kana::halfWidthLast - Kana::halfWidthFirst);
// What a half-width katakana's unit is more than its byte.
constexpr char16_t halfWidthKanaOffset = Kana::halfWidthFirst - halfWidthKanaFirst;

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
    // True when every byte of a run (see isRunByte) stands for the unit its
    // value gives: the printable ASCII characters for themselves, the
    // half-width katakana for theirs (halfWidthKanaFirst on).
    bool runsFollowBytes = false;
};
const Table& table();

// The bytes that runs are made of: printable ASCII other than the quote and
// the comma, which can end an item, and the half-width katakana.
constexpr bool isRunByte(unsigned char byte) {
    return (byte >= 0x20 && byte <= 0x7e && byte != '"' && byte != ',') ||
           (byte >= halfWidthKanaFirst && byte <= halfWidthKanaLast);
}

// Decodes the run of bytes at p, up to 16, into units at out, which has room
// for 16, and returns how many of them are the run's; 16 bytes at p must be
// readable. This one goes byte by byte, for a machine without SSE2.
inline size_t widenRunBytewise(const unsigned char* p, char16_t* out) {
    size_t n = 0;
    for (; n < 16 && isRunByte(p[n]); ++n)
        out[n] =
            static_cast<char16_t>(p[n] >= halfWidthKanaFirst ? p[n] + halfWidthKanaOffset : p[n]);
    return n;
}

// The same, 16 bytes at once where the machine has SSE2. Most of a postal
// file is such runs: codes, flags and readings.
inline size_t widenRun(const unsigned char* p, char16_t* out) {
#if !defined(__SSE2__)
    return widenRunBytewise(p, out);
#else
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Compared as signed bytes: those from 0x80 on are the negative ones.
    const auto byteOf = [](int b) { return _mm_set1_epi8(static_cast<char>(b)); };
    const __m128i ascii = _mm_andnot_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, byteOf('"')), _mm_cmpeq_epi8(bytes, byteOf(','))),
        _mm_and_si128(_mm_cmpgt_epi8(bytes, byteOf(0x1f)), _mm_cmplt_epi8(bytes, byteOf(0x7f))));
    const __m128i kana = _mm_and_si128(_mm_cmpgt_epi8(bytes, byteOf(halfWidthKanaFirst - 1)),
                                       _mm_cmplt_epi8(bytes, byteOf(halfWidthKanaLast + 1)));
    const auto inRun = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ascii, kana)));
    const __m128i zero = _mm_setzero_si128();
    const __m128i kanaOffset = _mm_set1_epi16(static_cast<short>(halfWidthKanaOffset));
    const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(bytes, zero),
                                      _mm_and_si128(_mm_unpacklo_epi8(kana, kana), kanaOffset));
    const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(bytes, zero),
                                       _mm_and_si128(_mm_unpackhi_epi8(kana, kana), kanaOffset));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), high);
    // The bits above the 16 of the mask are set in its complement: 16 at most.
    return static_cast<size_t>(__builtin_ctz(~inRun));
#endif
}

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
