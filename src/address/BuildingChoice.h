#pragma once

#include "address/AddressIndex.h"
#include "address/AddressNumbers.h"

#include <QString>
#include <vector>

// The high-rise buildings of a town with codes of their own, and an address
// in that town: the building and floor it names.
struct BuildingChoice {
    // The floor's entry, or the building's basement and unknown floors'; empty
    // when the address names no building of the town.
    std::vector<uint32_t> entries;
    QString how;
};

// The building the text names after the numbers, or that the town's offices
// place at the address's numbers when the text gives a floor, with the code
// of the floor it gives.
BuildingChoice chooseBuilding(const AddressIndex& index, uint32_t town, const AddressNumbers& n);

// The building whose name the text gives right after the town, without
// the numbers before it (中央アエル10階, 丸の内ＪＰタワー, 六本木ヒルズ森タワー),
// with its floor's code; empty when it names none. `townName` is the town's
// name as the text gives it.
BuildingChoice buildingAfterTown(const AddressIndex& index, uint32_t town, QStringView townName,
                                 QStringView rest);

// For an address with a floor where no building is named as the data names
// it: the entries of the town's buildings it may be in, those the text may
// name otherwise (日本橋髙島屋S.C.新館 for 日本橋高島屋三井ビルディング) or,
// where it names none, all that may stand at its numbers.
std::vector<uint32_t> buildingsMaybeAt(const AddressIndex& index, uint32_t town,
                                       const AddressNumbers& n);
