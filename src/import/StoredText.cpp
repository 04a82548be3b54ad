#include "import/StoredText.h"

#include <array>

namespace StoredText {

namespace {

constexpr char16_t kanaBlock = 0x3000;
constexpr char16_t voicedMark = 0x3099;
constexpr char16_t semiVoicedMark = 0x309a;
constexpr char16_t halfVoicedMark = 0xff9e;
constexpr char16_t halfSemiVoicedMark = 0xff9f;

// The half-width form of each character from U+3000 to U+30FF, one or two
// units; none (0) where it has none. Made from Unicode's own decompositions:
// each half-width kana decomposes to its full-width form, and each voiced kana
// to its plain kana and the combining voiced or semi-voiced mark.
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
        return f;
    }();
    return forms;
}

} // namespace

QString reading(const QString& text) {
    const auto& forms = halfForms();
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0xff01 && c <= 0xff5e) {
            // The full-width forms of ASCII.
            out += QChar(static_cast<char16_t>(c - 0xfee0));
        } else if (c == 0x2212) {
            out += u'-';
        } else if (c >= kanaBlock && c <= 0x30ff && forms[c - kanaBlock][0] != 0) {
            const HalfForm& half = forms[c - kanaBlock];
            out += QChar(half[0]);
            if (half[1] != 0)
                out += QChar(half[1]);
        } else {
            out += qc;
        }
    }
    return out;
}

QString name(QString text) {
    const QChar waveDash(char16_t(0x301c));
    const QChar minus(char16_t(0x2212));
    // Most names hold neither, and are returned without a copy.
    if (text.contains(waveDash) || text.contains(minus))
        text.replace(waveDash, QChar(char16_t(0xff5e))).replace(minus, QChar(char16_t(0xff0d)));
    return text;
}

} // namespace StoredText
