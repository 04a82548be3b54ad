#include "import/StoredText.h"

#include <QVarLengthArray>
#include <algorithm>

namespace StoredText {

// Each kana's half-width form, or the kana itself where it has none; the
// ideographic space as a space.
const ReadingForms& readingForms() {
    static const ReadingForms forms = [] {
        ReadingForms f;
        f.kana_ = Kana::halfWidthForms();
        f.kana_[0x3000 - ReadingForms::kanaBlock] = {u' ', 0};
        return f;
    }();
    return forms;
}

// One pass into a buffer that most readings fit on the stack; the text moved
// in takes the result where it is, without a new allocation while it has room.
QString reading(QString text) {
    const ReadingForms& forms = readingForms();
    // No character gives more than two units; each writes two and keeps one
    // or both.
    QVarLengthArray<char16_t, 512> stored(2 * text.size());
    char16_t* to = stored.data();
    bool changed = false;
    for (const QChar c : text) {
        const ReadingForms::Units half = forms.of(c.unicode());
        to[0] = half[0];
        to[1] = half[1];
        to += half[1] != 0 ? 2 : 1;
        changed |= half[0] != c.unicode();
    }
    if (!changed)
        return text;
    const qsizetype size = to - stored.data();
    text.resize(size);
    std::copy_n(stored.data(), size, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QString name(QString text) {
    // Most names hold neither, and are returned without a copy.
    const auto* const begin = reinterpret_cast<const char16_t*>(text.constData());
    const auto* const end = begin + text.size();
    const auto* const first = std::find_if(begin, end, [](char16_t c) { return nameForm(c) != c; });
    if (first == end)
        return text;
    auto* const units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = first - begin; i < text.size(); ++i)
        units[i] = nameForm(units[i]);
    return text;
}

} // namespace StoredText
