#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// A candidate as an answer lists it: a town's record or an office, by its
// item in the lookup's source.
struct Found {
    enum class Kind { Town, Office } kind = Kind::Town;
    uint32_t item = 0;
};

// One way of reading an address: what it may be, the best first.
struct Reading {
    std::vector<Found> found;
    bool sure = false;
    QString how;
    // How good a reading this is: 2 for a town of the city read, 1 for the
    // city alone; then how much of the text it read.
    int level = 0;
    qsizetype length = 0;
};
