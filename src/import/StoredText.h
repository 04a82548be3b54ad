#pragma once

#include "base/Kana.h"

#include <QString>

// The texts of utf_ken_all.csv as the tables keep them, which is as
// KEN_ALL.CSV gives them, so that both files store the same text. Each takes
// the text by value and converts it where it is: a text moved in costs no copy.
namespace StoredText {

// The stored form of each character of a reading, for converting a reading
// as it is decoded: one or two units, the second 0 where there is one.
class ReadingForms {
public:
    using Units = Kana::HalfWidthForm;
    Units of(char16_t c) const {
        // Kana first, as most of a reading is kana.
        if (static_cast<char16_t>(c - kanaBlock) < kana_.size())
            return kana_[c - kanaBlock];
        if (static_cast<char16_t>(c - Kana::fullWidthAsciiFirst) <=
            Kana::fullWidthAsciiLast - Kana::fullWidthAsciiFirst)
            return {static_cast<char16_t>(c - Kana::fullWidthAsciiOffset), 0};
        if (c == 0x2212)
            return {u'-', 0};
        return {c, 0};
    }

private:
    friend const ReadingForms& readingForms();
    static constexpr char16_t kanaBlock = Kana::halfWidthTableFirst;
    // From U+3000 to U+30FF.
    Kana::HalfWidthForms kana_{};
};
const ReadingForms& readingForms();

// The stored form of a character of a name.
constexpr char16_t nameForm(char16_t c) {
    return c == 0x301c ? 0xff5e : c == 0x2212 ? 0xff0d : c;
}

// A reading: kana, letters, digits and signs in their half-width forms (a
// voiced kana becomes two characters), and − (U+2212) as "-". Kana that have
// no half-width form stay as they are.
QString reading(QString text);

// A name: 〜 (U+301C) as ～ (U+FF5E) and − (U+2212) as － (U+FF0D), the
// characters that code page 932 gives for the same text.
QString name(QString text);

} // namespace StoredText
