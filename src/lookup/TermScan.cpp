#include "lookup/TermScan.h"

#include <cstdint>
#include <cstring>

namespace TermScan {

namespace {

// Eight UTF-16 units, compared lane by lane in one instruction where the
// processor has vectors of 16 bytes.
using Lanes = uint16_t __attribute__((vector_size(16)));
// What comparing lanes gives: all bits set where they are equal.
using Matches = int16_t __attribute__((vector_size(16)));
constexpr qsizetype laneCount = 8;

Lanes filled(char16_t unit) {
    Lanes lanes;
    for (qsizetype lane = 0; lane < laneCount; ++lane)
        lanes[lane] = unit;
    return lanes;
}

Lanes load(const char16_t* at) {
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

bool none(Matches lanes) {
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

bool occursAt(QStringView text, qsizetype at, QStringView term) {
    return text.sliced(at, term.size()) == term;
}

} // namespace

qsizetype next(QStringView text, qsizetype from, QStringView term, qsizetype first,
               qsizetype second) {
    const qsizetype last = text.size() - term.size();
    if (term.isEmpty() || from > last)
        return -1;
    const char16_t* units = text.utf16();
    const Lanes firstUnit = filled(term[first].unicode());
    const Lanes secondUnit = filled(term[second].unicode());
    qsizetype at = from;
    // Each load of eight lanes from a place plus `first` or `second` stays
    // within the text while the eighth place still leaves room for the term.
    for (; at + laneCount - 1 <= last; at += laneCount) {
        const Matches both =
            (load(units + at + first) == firstUnit) & (load(units + at + second) == secondUnit);
        if (none(both))
            continue;
        for (qsizetype lane = 0; lane < laneCount; ++lane)
            if (both[lane] != 0 && occursAt(text, at + lane, term))
                return at + lane;
    }
    for (; at <= last; ++at)
        if (units[at + first] == term[first] && units[at + second] == term[second] &&
            occursAt(text, at, term))
            return at;
    return -1;
}

} // namespace TermScan
