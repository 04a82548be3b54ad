#pragma once

// The dashes people write between numbers: the hyphens and dashes of
// U+2010 to U+2015 and the minus sign, which folding writes as "-".
inline bool isDash(char16_t c) {
    return (c >= 0x2010 && c <= 0x2015) || c == 0x2212;
}

// A dash in a postal code: those, the hyphen-minus in either width, and the
// long-vowel mark that a kana keyboard types for one (604ー0983).
inline bool isCodeDash(char16_t c) {
    return isDash(c) || c == u'-' || c == u'－' || c == u'ー';
}
