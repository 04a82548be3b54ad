#pragma once

#include "address/AddressIndex.h"
#include "address/AddressNumbers.h"

#include <QString>
#include <vector>

// Which of a town name's codes an address has, by the conditions of each
// record and the address's numbers, the parts of the town it names and its
// street.
struct TownChoice {
    // Entries, the chosen first; empty when none fits.
    std::vector<uint32_t> entries;
    bool sure = false;
    // Whether the address keeps to the chosen entry's conditions: a town of
    // one code is chosen though its notes ask for a 丁目 the address lacks.
    bool fits = true;
    QString how;
};

TownChoice chooseEntry(const AddressIndex& index, uint32_t town, const AddressNumbers& numbers,
                       const QString& street);
