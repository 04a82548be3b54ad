#pragma once

#include "address/AddressReading.h"

#include <QStringView>

class AddressIndex;

// Reads the rest of an address after its city: where its town's name ends
// (across a 字 or 区 the data leaves out, with or without a ケ or 之, after
// Kyoto's street), then the town's record, building or office its numbers
// give; or the city as a whole where no town of it is named. `from` is where
// the city's name ends in the folded text.
Reading readTown(const AddressIndex& index, uint32_t city, QStringView key, qsizetype from);
