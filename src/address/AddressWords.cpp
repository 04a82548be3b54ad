/*
 * Unit lookups scan the one unitWords table and take the first match, so its order matters; floor
 * marks are tested apart, having no Unit.
 */
#include "address/AddressWords.h"

namespace AddressWords {

char16_t unitMark(Unit unit) {
    for (const UnitWord& w : unitWords)
        if (w.unit == unit)
            return w.mark;
    return 0;
}

Unit unitOfMark(char16_t mark) {
    for (const UnitWord& w : unitWords)
        if (w.mark == mark)
            return w.unit;
    return Unit::None;
}

char16_t readUnit(QStringView folded, qsizetype& at) {
    // In 3丁目1, 丁目 has to match before 丁, or 目 would stay unread and AddressNumbers::read would
    // stop before the 1.
    for (const UnitWord& w : unitWords)
        if (folded.sliced(at).startsWith(QStringView(w.word))) {
            at += static_cast<qsizetype>(w.word.size());
            return w.mark;
        }
    return 0;
}

bool isFloorMark(QChar c) {
    return c == floorWord || c == floorLetter;
}

bool isCounter(char16_t c) {
    return c == floorWord || unitOfMark(c) != Unit::None;
}

} // namespace AddressWords
