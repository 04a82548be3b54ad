#pragma once

#include "lookup/LookupEntry.h"

#include <QString>
#include <cstddef>

class OfficeSource;
class TownSource;

// A town or an office that an address may be at, as the lookup shows it
// (its notes say how the address was matched), with its address's parts.
struct AddressCandidate {
    LookupEntry entry;
    QString prefecture;
    QString city;
    // The town without its notes, or the office's town, the rest of its
    // address and its name.
    QString town;
    bool office = false;
    // An office's address apart: its town, the rest of its address (numbers,
    // building) and its name; empty for a town.
    QString officeTown;
    QString officeRest;
    QString officeName;
};

// A town or an office of the lookup's sources as a candidate, its address's
// parts taken from the source.
AddressCandidate townCandidate(const TownSource& towns, size_t item);
AddressCandidate officeCandidate(const OfficeSource& offices, size_t item);
