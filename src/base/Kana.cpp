#include "base/Kana.h"

#include <QString>

namespace Kana {

// Made from Unicode's own decompositions: each half-width kana decomposes to
// its full-width form, and each voiced kana to its plain kana and the
// combining voiced or semi-voiced mark.
const HalfWidthForms& halfWidthForms() {
    static const HalfWidthForms forms = [] {
        HalfWidthForms f{};
        const auto at = [&f](char16_t c) -> HalfWidthForm& { return f[c - halfWidthTableFirst]; };
        constexpr char16_t tableLast = halfWidthTableFirst + 0xff;
        for (char16_t half = halfWidthFirst; half <= halfWidthLast; ++half) {
            const QString full = QChar(half).decomposition();
            if (full.size() == 1 && full[0].unicode() >= halfWidthTableFirst &&
                full[0].unicode() <= tableLast)
                at(full[0].unicode()) = {half, 0};
        }
        // The spacing marks ゛ and ゜ too.
        at(voicedMark) = at(0x309b) = {halfWidthVoicedMark, 0};
        at(semiVoicedMark) = at(0x309c) = {halfWidthSemiVoicedMark, 0};
        for (char16_t full = 0x30a1; full <= fullWidthLast; ++full) {
            const QString parts = QChar(full).decomposition();
            if (at(full)[0] != 0 || parts.size() != 2 ||
                QChar(full).decompositionTag() != QChar::Canonical)
                continue;
            const char16_t base = parts[0].unicode();
            const char16_t mark = parts[1].unicode();
            if (base >= halfWidthTableFirst && base <= tableLast && at(base)[0] != 0 &&
                at(base)[1] == 0 && (mark == voicedMark || mark == semiVoicedMark))
                at(full) = {at(base)[0], at(mark)[0]};
        }
        for (char16_t c = halfWidthTableFirst; c <= tableLast; ++c)
            if (at(c)[0] == 0)
                at(c) = {c, 0};
        return f;
    }();
    return forms;
}

// Taken from Qt's normalization, so that a text folded through these tables
// and one normalized whole agree.
const FullWidthForms& fullWidthForms() {
    static const FullWidthForms forms = [] {
        FullWidthForms f;
        const auto single = [](QString s) -> char16_t {
            s = s.normalized(QString::NormalizationForm_KC);
            return s.size() == 1 ? s[0].unicode() : char16_t{0};
        };
        for (char16_t c = halfWidthFirst; c <= halfWidthLast; ++c) {
            const size_t i = c - halfWidthFirst;
            f.alone[i] = single(QString(QChar(c)));
            f.voiced[i] = single(QString(QChar(c)) + QChar(halfWidthVoicedMark));
            f.semiVoiced[i] = single(QString(QChar(c)) + QChar(halfWidthSemiVoicedMark));
        }
        return f;
    }();
    return forms;
}

} // namespace Kana
