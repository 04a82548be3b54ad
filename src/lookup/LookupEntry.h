#pragma once

#include "lookup/TownPlace.h"

#include <QString>
#include <optional>

// A found entry as the result table shows it, and, for a town, where the main
// window lists it.
struct LookupEntry {
    QString code;
    QString address;
    QString reading;
    QString notes;
    std::optional<TownPlace> place;

    bool operator==(const LookupEntry&) const = default;
};
