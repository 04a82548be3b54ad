/*
 * Weighs the conditions of the 大字's records against the name that follows it. The order of the
 * tests matters: a record that lists the name as its part settles it first, then records of named
 * parts alone give way, and the 町 endings decide what is left.
 */
#include "address/TownOfItsOwn.h"

#include "address/AddressIndex.h"

#include <algorithm>

namespace {

using TownConditions::Clause;
using TownConditions::Conditions;

bool onlyAPlace(const Clause& c) {
    return !c.place.isEmpty() && !c.street && !c.except && c.ranges.empty();
}

// A record of named parts alone: 南長野（幅下）.
bool namedPartsAlone(const Conditions& c) {
    // The test for clauses is needed because all_of holds for an empty list.
    return !c.other && !c.building && !c.noChome && !c.unread && c.chiwari.empty() &&
           !c.clauses.empty() && std::all_of(c.clauses.begin(), c.clauses.end(), onlyAPlace);
}

bool namesPart(const Conditions& c, QStringView place) {
    return std::any_of(c.clauses.begin(), c.clauses.end(),
                       [&](const Clause& clause) { return clause.place == place; });
}

} // namespace

bool namesTownOfItsOwn(const AddressIndex& index, QStringView oaza,
                       std::span<const uint32_t> oazaEntries, QStringView next, bool afterJi) {
    // Without records there is nothing to judge by, and the all_of below would answer true.
    if (oazaEntries.empty() || std::any_of(oazaEntries.begin(), oazaEntries.end(), [&](uint32_t e) {
            return namesPart(index.conditions(e), next);
        }))
        return false;
    if (std::all_of(oazaEntries.begin(), oazaEntries.end(),
                    [&](uint32_t e) { return namedPartsAlone(index.conditions(e)); }))
        return true;
    return !afterJi && next.endsWith(u'町') && !oaza.endsWith(u'町');
}
