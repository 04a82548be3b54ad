#include "lookup/SearchFold.h"

#include "base/Kana.h"
#include "lookup/Dashes.h"

#include <array>

namespace SearchFold {

namespace {

using Kana::halfWidthFirst;
using Kana::halfWidthLast;
using Kana::halfWidthSemiVoicedMark;
using Kana::halfWidthVoicedMark;

char16_t largeKatakana(char16_t c) {
    switch (c) {
    case u'ァ':
    case u'ィ':
    case u'ゥ':
    case u'ェ':
    case u'ォ':
    case u'ッ':
    case u'ャ':
    case u'ュ':
    case u'ョ':
    case u'ヮ':
        return static_cast<char16_t>(c + 1);
    case u'ヵ':
        return u'カ';
    case u'ヶ':
        return u'ケ';
    default:
        break;
    }
    // The small katakana of the phonetic extensions (ㇰ … ㇿ).
    static constexpr char16_t extensions[] = u"クシストヌハヒフヘホムラリルレロ";
    if (c >= 0x31F0 && c <= 0x31FF)
        return extensions[c - 0x31F0];
    return c;
}

// What follows normalization and case folding.
char16_t foldChar(char16_t c) {
    if ((c >= 0x3041 && c <= 0x3096) || c == u'ゝ' || c == u'ゞ') // hiragana
        c = static_cast<char16_t>(c + 0x60);
    else if (isDash(c))
        return u'-';
    else if (c == u'〜')
        return u'~';
    return largeKatakana(c);
}

// Characters that normalization leaves as they are and that join nothing
// before or after them.
bool isPlain(char16_t c) {
    return (c >= 0x21 && c <= 0x7E) || c == u' ' || (c >= 0x3001 && c <= 0x301F) ||
           (c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309E) ||
           (c >= 0x30A1 && c <= 0x30FE) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || isDash(c);
}

// Half-width kana as normalization gives them, alone and with a voiced or
// semi-voiced mark after them (0 where the pair does not join), then folded.
struct HalfWidthKana {
    std::array<char16_t, Kana::FullWidthForms::size> alone{};
    std::array<char16_t, Kana::FullWidthForms::size> voiced{};
    std::array<char16_t, Kana::FullWidthForms::size> semiVoiced{};

    HalfWidthKana() {
        const Kana::FullWidthForms& full = Kana::fullWidthForms();
        // Folding keeps a 0 a 0.
        for (size_t i = 0; i < Kana::FullWidthForms::size; ++i) {
            alone[i] = foldChar(full.alone[i]);
            voiced[i] = foldChar(full.voiced[i]);
            semiVoiced[i] = foldChar(full.semiVoiced[i]);
        }
    }
};

const HalfWidthKana& halfWidthKana() {
    static const HalfWidthKana table;
    return table;
}

char16_t lowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
}

// Every UTF-16 unit outside the half-width kana folded on its own, or 0 where
// it needs normalizing: one look-up a character on the path that folds every
// name of the data.
struct SingleUnits {
    std::array<char16_t, 0x10000> folded{};

    SingleUnits() {
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            const auto c = static_cast<char16_t>(u);
            if (isPlain(c))
                folded[u] = foldChar(lowerAscii(c));
            else if (Kana::isFullWidthAscii(c))
                folded[u] =
                    foldChar(lowerAscii(static_cast<char16_t>(c - Kana::fullWidthAsciiOffset)));
        }
    }
};

const SingleUnits& singleUnits() {
    static const SingleUnits table;
    return table;
}

} // namespace

QChar* foldInto(QStringView text, QChar* out) {
    const HalfWidthKana& kana = halfWidthKana();
    const SingleUnits& single = singleUnits();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char16_t folded = 0;
        if (c < halfWidthFirst || c > halfWidthLast) {
            folded = single.folded[c];
        } else if (c != halfWidthVoicedMark && c != halfWidthSemiVoicedMark) {
            const size_t k = c - halfWidthFirst;
            folded = kana.alone[k];
            if (i + 1 < text.size()) {
                const char16_t next = text[i + 1].unicode();
                const char16_t joined = next == halfWidthVoicedMark       ? kana.voiced[k]
                                        : next == halfWidthSemiVoicedMark ? kana.semiVoiced[k]
                                                                          : char16_t{0};
                if (joined != 0) {
                    folded = joined;
                    ++i;
                } else if (next == halfWidthVoicedMark || next == halfWidthSemiVoicedMark) {
                    folded = 0;
                }
            }
        }
        if (folded == 0)
            return nullptr;
        *out++ = QChar(folded);
    }
    return out;
}

QString foldByNormalizing(QStringView text) {
    QString folded = text.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (QChar& c : folded)
        c = QChar(foldChar(c.unicode()));
    return folded;
}

QString fold(QStringView text) {
    // Folding never lengthens a text: room for all of it, cut to what it gives.
    QString folded(text.size(), Qt::Uninitialized);
    if (const QChar* end = foldInto(text, folded.data()))
        folded.truncate(end - folded.constData());
    else
        folded = foldByNormalizing(text);
    return folded;
}

} // namespace SearchFold
