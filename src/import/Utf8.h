#pragma once

// One step of decoding UTF-8 into UTF-16, for the input channel.
namespace Utf8 {

constexpr bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// Decodes the character at p into one or two units at out, moving both past
// it. False where the bytes are not well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included) or are a control character
// other than the tab; p then moves past the first byte only. It reads no
// further than the first byte that cannot continue the character, so bytes
// ended by an ASCII byte are never read past.
inline bool next(const unsigned char*& p, char16_t*& out) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        ++p;
        if ((lead < 0x20 && lead != '\t') || lead == 0x7f)
            return false;
        *out++ = lead;
        return true;
    }
    // Three bytes led by E1 to EC or EE to EF, the kana and kanji of Japanese
    // text, take any two continuation bytes.
    if (lead >= 0xe1 && lead <= 0xef && lead != 0xed && isContinuation(p[1]) &&
        isContinuation(p[2])) [[likely]] {
        *out++ =
            static_cast<char16_t>(((lead & 0x0f) << 12) | ((p[1] & 0x3f) << 6) | (p[2] & 0x3f));
        p += 3;
        return true;
    }
    // The range of the second byte, which rules out the forms that are not
    // well-formed; the bytes after it are any continuation byte.
    unsigned char low = 0x80, high = 0xbf;
    int length = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        ++p;
        return false;
    }
    if (p[1] < low || p[1] > high || (length > 2 && !isContinuation(p[2])) ||
        (length > 3 && !isContinuation(p[3]))) {
        ++p;
        return false;
    }
    char32_t c = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i)
        c = (c << 6) | (p[i] & 0x3f);
    p += length;
    if (c < 0x10000) {
        *out++ = static_cast<char16_t>(c);
    } else {
        *out++ = static_cast<char16_t>(0xd7c0 + (c >> 10));
        *out++ = static_cast<char16_t>(0xdc00 + (c & 0x3ff));
    }
    return true;
}

} // namespace Utf8
