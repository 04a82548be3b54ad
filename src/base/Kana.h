#pragma once

#include <array>
#include <cstddef>

// The kana and their two widths: the blocks they lie in, the voiced and
// semi-voiced marks, and the tables from each width to the other, built from
// Unicode's own data so that they agree with it; and the full-width forms of
// ASCII.
namespace Kana {

// The full-width kana: hiragana and katakana, U+3041 to U+30FF.
constexpr char16_t fullWidthFirst = 0x3041;
constexpr char16_t fullWidthLast = 0x30ff;
// The half-width katakana with their punctuation, U+FF61 to U+FF9F; the
// voiced and semi-voiced marks are the last two.
constexpr char16_t halfWidthFirst = 0xff61;
constexpr char16_t halfWidthLast = 0xff9f;
constexpr char16_t halfWidthVoicedMark = 0xff9e;
constexpr char16_t halfWidthSemiVoicedMark = 0xff9f;
// The combining marks that Unicode decomposes a voiced or semi-voiced kana
// into, after its plain kana.
constexpr char16_t voicedMark = 0x3099;
constexpr char16_t semiVoicedMark = 0x309a;

// The full-width forms of printable ASCII other than the space, U+FF01 to
// U+FF5E, each fullWidthAsciiOffset above its ASCII character.
constexpr char16_t fullWidthAsciiFirst = 0xff01;
constexpr char16_t fullWidthAsciiLast = 0xff5e;
constexpr char16_t fullWidthAsciiOffset = 0xfee0;

constexpr bool isFullWidthAscii(char16_t c) {
    return c >= fullWidthAsciiFirst && c <= fullWidthAsciiLast;
}

constexpr bool isFullWidth(char16_t c) {
    return c >= fullWidthFirst && c <= fullWidthLast;
}
constexpr bool isHalfWidth(char16_t c) {
    return c >= halfWidthFirst && c <= halfWidthLast;
}

// Full width to half width, for U+3000 to U+30FF (the kana and the Japanese
// punctuation before them): each character's half-width form in one or two
// units, the second 0 where there is one (a voiced kana becomes its kana and
// the mark); the character itself where it has no half-width form.
constexpr char16_t halfWidthTableFirst = 0x3000;
using HalfWidthForm = std::array<char16_t, 2>;
using HalfWidthForms = std::array<HalfWidthForm, 256>;
const HalfWidthForms& halfWidthForms();

// Half width to full width: each half-width kana as Unicode's compatibility
// normalization (NFKC) gives it alone, followed by the voiced mark and
// followed by the semi-voiced mark; 0 where that is not one character (the
// pair does not join).
struct FullWidthForms {
    static constexpr size_t size = halfWidthLast - halfWidthFirst + 1;
    std::array<char16_t, size> alone{};
    std::array<char16_t, size> voiced{};
    std::array<char16_t, size> semiVoiced{};
};
const FullWidthForms& fullWidthForms();

} // namespace Kana
