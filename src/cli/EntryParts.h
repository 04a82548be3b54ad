#pragma once

#include "address/AddressAnswer.h"

#include <QString>
#include <vector>

class OfficeSource;
class TownSource;

// The lookup's entries as address candidates: each entry's address, which is
// the prefecture, the city and the town (for an office, its town, the rest of
// its address and its name) written together, split at the names of the
// prefectures and cities of the towns and offices.
class EntryParts {
public:
    EntryParts(const TownSource& towns, const OfficeSource& offices);

    AddressCandidate candidate(const LookupEntry& entry) const;

private:
    struct Prefecture {
        QString name;
        // Longest first, so that the first that starts the rest is the city.
        std::vector<QString> cities;
    };
    std::vector<Prefecture> prefectures_;
};
