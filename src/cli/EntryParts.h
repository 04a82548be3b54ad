#pragma once

#include "address/AddressAnswer.h"

#include <QHash>
#include <QString>
#include <vector>

class AddressIndex;

// The lookup's entries as address candidates: each entry's address, which is
// the prefecture, the city and the town (for an office, its town, the rest of
// its address and its name) written together, split at the names of the
// address index's prefectures and cities.
class EntryParts {
public:
    explicit EntryParts(const AddressIndex& index);

    AddressCandidate candidate(const LookupEntry& entry) const;

private:
    struct Prefecture {
        QString name;
        // Longest first, so that the first that starts the rest is the city.
        std::vector<QString> cities;
    };
    std::vector<Prefecture> prefectures_;
};
