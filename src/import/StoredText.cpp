#include "import/StoredText.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace StoredText {

namespace {

constexpr char16_t kanaBlock = 0x3000;
constexpr char16_t voicedMark = 0x3099;
constexpr char16_t semiVoicedMark = 0x309a;
constexpr char16_t halfVoicedMark = 0xff9e;
constexpr char16_t halfSemiVoicedMark = 0xff9f;

// The stored form of each character from U+3000 to U+30FF, one or two units
// (the second 0 where there is one): its half-width form, or the character
// itself where it has none. Made from Unicode's own decompositions: each
// half-width kana decomposes to its full-width form, and each voiced kana to
// its plain kana and the combining voiced or semi-voiced mark.
using HalfForm = std::array<char16_t, 2>;
const std::array<HalfForm, 256>& halfForms() {
    static const std::array<HalfForm, 256> forms = [] {
        std::array<HalfForm, 256> f{};
        const auto at = [&f](char16_t c) -> HalfForm& { return f[c - kanaBlock]; };
        for (char16_t half = 0xff61; half <= 0xff9f; ++half) {
            const QString full = QChar(half).decomposition();
            if (full.size() == 1 && full[0].unicode() >= kanaBlock && full[0].unicode() <= 0x30ff)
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
            if (base >= kanaBlock && base <= 0x30ff && at(base)[0] != 0 && at(base)[1] == 0 &&
                (mark == voicedMark || mark == semiVoicedMark))
                at(full) = {at(base)[0], at(mark)[0]};
        }
        for (char16_t c = kanaBlock; c <= 0x30ff; ++c)
            if (at(c)[0] == 0)
                at(c) = {c, 0};
        return f;
    }();
    return forms;
}

// The stored form of one character of a reading; kana come first, as most of
// a reading is kana.
inline HalfForm halfFormOf(char16_t c, const std::array<HalfForm, 256>& forms) {
    if (static_cast<char16_t>(c - kanaBlock) < forms.size())
        return forms[c - kanaBlock];
    if (static_cast<char16_t>(c - 0xff01) <= 0xff5e - 0xff01) // the full-width forms of ASCII
        return {static_cast<char16_t>(c - 0xfee0), 0};
    if (c == 0x2212)
        return {u'-', 0};
    return {c, 0};
}

} // namespace

// One pass into a buffer that most readings fit on the stack; the text moved
// in takes the result where it is, without a new allocation while it has room.
QString reading(QString text) {
    const auto& forms = halfForms();
    // No character gives more than two units; each writes two and keeps one
    // or both.
    QVarLengthArray<char16_t, 512> stored(2 * text.size());
    char16_t* to = stored.data();
    bool changed = false;
    for (const QChar c : text) {
        const HalfForm half = halfFormOf(c.unicode(), forms);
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
    const auto* const first =
        std::find_if(begin, end, [](char16_t c) { return c == 0x301c || c == 0x2212; });
    if (first == end)
        return text;
    auto* const units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = first - begin; i < text.size(); ++i) {
        if (units[i] == 0x301c)
            units[i] = 0xff5e;
        else if (units[i] == 0x2212)
            units[i] = 0xff0d;
    }
    return text;
}

} // namespace StoredText
