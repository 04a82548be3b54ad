/*
 * Turns one item of a lookup source into a candidate, reading each address part by the item's
 * index.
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
    // Reads c.city, so the city must be set first; the notes split off are dropped.
    c.town = splitNotes(towns.townName(item).toString(), QString(), c.city).town;
    return c;
}

AddressCandidate officeCandidate(const OfficeSource& offices, size_t item) {
    AddressCandidate c;
    c.entry = offices.entry(item);
    c.prefecture = offices.prefecture(item).toString();
    c.city = offices.cityName(item).toString();
    c.officeTown = offices.townName(item).toString();
    c.officeRest = offices.addressRest(item).toString();
    c.officeName = offices.name(item).toString();
    // 本町, 1-2 and 局 give "本町1-2 局"; an empty name leaves the space at the end.
    c.town = c.officeTown + c.officeRest + u' ' + c.officeName;
    c.office = true;
    return c;
}
