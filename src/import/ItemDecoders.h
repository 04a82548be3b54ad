#pragma once

#include "base/Cp932.h"
#include "base/Kana.h"
#include "import/InputChannel.h"
#include "import/StoredText.h"
#include "import/Utf8.h"

// The decoders of the input channel's item scan (ItemScanner.cpp), in a header
// so that the scan inlines them: each writes the character at p to out and
// moves both past it, false where the bytes are no character of the encoding.
namespace ItemDecoders {

struct Cp932Decoder {
    const Cp932::Table& table;
    bool operator()(const unsigned char*& p, char16_t*& out) const {
        const char16_t c = Cp932::next(table, p);
        if (c == 0) [[unlikely]]
            return false;
        *out++ = c;
        return true;
    }
    // Takes the run of bytes at p, if one starts there, 16 bytes at a time:
    // where 16 bytes are left to read before end, and out has room for 16.
    void takeRun(const unsigned char*& p, char16_t*& out, const unsigned char* end) const {
        if (!Cp932::isRunByte(*p) || end - p < 16 || !table.runsFollowBytes)
            return;
        const size_t n = Cp932::widenRun(p, out);
        p += n;
        out += n;
    }
};
// Whether the decoder takes runs of bytes at once.
template <class Decoder> constexpr bool takesRuns = false;
template <> constexpr bool takesRuns<Cp932Decoder> = true;
struct Utf8Decoder {
    bool operator()(const unsigned char*& p, char16_t*& out) const { return Utf8::next(p, out); }
};

// A decoder whose characters take their stored form in a reading, and that
// notes the widths of the kana it decodes. The one unit of a character is
// replaced by one or two: a character of two units (beyond U+FFFF) has no
// other form. Both units of the form are written, so that the second needs no
// test; decoded_ has room for one unit more than the buffer has bytes.
template <class Decoder> struct ReadingDecoder {
    Decoder decode;
    const StoredText::ReadingForms& forms;
    unsigned& kana;
    bool operator()(const unsigned char*& p, char16_t*& out) const {
        char16_t* const at = out;
        if (!decode(p, out)) [[unlikely]]
            return false;
        if (out - at != 1) [[unlikely]]
            return true;
        const char16_t c = *at;
        kana |= (Kana::isFullWidth(c) ? InputChannel::FullWidthKana : InputChannel::NoKana) |
                (Kana::isHalfWidth(c) ? InputChannel::HalfWidthKana : InputChannel::NoKana);
        const StoredText::ReadingForms::Units units = forms.of(c);
        at[0] = units[0];
        at[1] = units[1];
        out = at + (units[1] != 0 ? 2 : 1);
        return true;
    }
};
// Whether the decoder can make a blank of what is not a blank byte.
template <class Decoder> constexpr bool makesBlanks = false;
template <class Decoder> constexpr bool makesBlanks<ReadingDecoder<Decoder>> = true;

template <class Decoder> struct NameDecoder {
    Decoder decode;
    bool operator()(const unsigned char*& p, char16_t*& out) const {
        char16_t* const at = out;
        if (!decode(p, out)) [[unlikely]]
            return false;
        *at = StoredText::nameForm(*at);
        return true;
    }
};

} // namespace ItemDecoders
