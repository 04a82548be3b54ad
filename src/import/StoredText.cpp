#include "import/StoredText.h"

#include <QVarLengthArray>
#include <algorithm>

namespace StoredText {

namespace {

constexpr char16_t voicedMark = 0x3099;
constexpr char16_t semiVoicedMark = 0x309a;
constexpr char16_t halfVoicedMark = 0xff9e;
constexpr char16_t halfSemiVoicedMark = 0xff9f;

} // namespace

// Each kana's half-width form, or the kana itself where it has none. Made from
// Unicode's own decompositions: each half-width kana decomposes to its
// full-width form, and each voiced kana to its plain kana and the combining
// voiced or semi-voiced mark.
const ReadingForms& readingForms() {
    static const ReadingForms forms = [] {
        ReadingForms f;
        const auto at = [&f](char16_t c) -> ReadingForms::Units& {
            return f.kana_[c - ReadingForms::kanaBlock];
        };
        for (char16_t half = 0xff61; half <= 0xff9f; ++half) {
            const QString full = QChar(half).decomposition();
            if (full.size() == 1 && full[0].unicode() >= ReadingForms::kanaBlock &&
                full[0].unicode() <= 0x30ff)
                at(full[0].unicode()) = {half, 0};
        }
        at(0x3000) = {u' ', 0};
        at(voicedMark) = at(0x309b) = {halfVoicedMark, 0};
        at(semiVoicedMark) = at(0x309c) = {halfSemiVoicedMark, 0};
        for (char16_t full = 0x30a1; full <= 0x30ff; ++full) {
            const QString parts = QChar(full).decomposition();
            if (at(full)[0] != 0 || parts.size() != 2 ||
                QChar(full).decompositionTag() != QChar::Canonical)
                continue;
            const char16_t base = parts[0].unicode();
            const char16_t mark = parts[1].unicode();
            if (base >= ReadingForms::kanaBlock && base <= 0x30ff && at(base)[0] != 0 &&
                at(base)[1] == 0 && (mark == voicedMark || mark == semiVoicedMark))
                at(full) = {at(base)[0], at(mark)[0]};
        }
        for (char16_t c = ReadingForms::kanaBlock; c <= 0x30ff; ++c)
            if (at(c)[0] == 0)
                at(c) = {c, 0};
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
