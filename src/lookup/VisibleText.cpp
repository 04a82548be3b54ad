/*
 * Copies a text by code points, leaving out what has no shape of its own and turning separators
 * into blanks. A first pass over single units decides whether that loop is needed at all.
 */
#include "lookup/VisibleText.h"

#include <algorithm>

namespace {

bool isVariationSelector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool isInvisible(char32_t c) {
    return QChar::category(c) == QChar::Other_Format || isVariationSelector(c);
}

bool isSeparator(char32_t c) {
    return c == 0x2028 || c == 0x2029;
}

// Whether a unit may begin what is left out or changed: a surrogate, or one
// of those characters itself.
bool mayChange(QChar c) {
    // Surrogates count because a selector such as U+E0100 takes two units, and neither alone tells
    // what it is.
    return c.isSurrogate() || isInvisible(c.unicode()) || isSeparator(c.unicode());
}

} // namespace

QString visibleText(QStringView text) {
    if (std::none_of(text.begin(), text.end(), mayChange))
        return text.toString();
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate without its partner is judged as a single unit and kept.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (isSeparator(c))
            kept += u' ';
        else if (!isInvisible(c))
            kept += text.sliced(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return kept;
}
