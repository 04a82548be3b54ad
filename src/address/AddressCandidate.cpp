/*
 * Fills a candidate from one item of a town or office source, reading its entry and address parts
 * by the same index, which is passed on unchecked.
 */
#include "address/AddressCandidate.h"

#include "lookup/OfficeSource.h"
#include "lookup/TownNotes.h"
#include "lookup/TownSource.h"

AddressCandidate townCandidate(const TownSource& towns, size_t item) {
    AddressCandidate c;
    c.entry = towns.entry(item);
    c.prefecture = towns.prefecture(item);
    c.city = towns.cityName(item);
    // The city must be set before this, since the split takes it; only the town is kept.
    c.town = splitNotes(towns.townName(item).toString(), QString(), c.city).town;
    return c;
}

AddressCandidate officeCandidate(const OfficeSource& offices, size_t item) {
    AddressCandidate c;
    c.entry = offices.entry(item);
    c.prefecture = offices.prefecture(item).toString();
    c.city = offices.cityName(item).toString();
    c.town = offices.townName(item).toString() + offices.addressRest(item).toString() + u' ' +
             offices.name(item).toString();
    c.office = true;
    return c;
}
