#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

class LookupIndex;
class TownSource;

// The lookup's rows of the towns by their whole name without its notes,
// folded as the terms are: the towns whose whole name a term is are found at
// once, however many rows the term search finds besides them. Only a hash of
// each name is kept, the name itself told again for the few rows it finds.
class WholeTownNames {
public:
    WholeTownNames(const LookupIndex& lookup, const TownSource& towns);

    // The rows of the towns whose whole name is one of the terms and whose
    // entry holds every term, in the index's order.
    std::vector<uint32_t> rowsNamed(const QStringList& terms) const;

private:
    QString wholeName(uint32_t row) const;

    const LookupIndex& lookup_;
    const TownSource& towns_;
    struct Named {
        size_t hash;
        uint32_t row;
        auto operator<=>(const Named&) const = default;
    };
    // By hash, then row.
    std::vector<Named> named_;
};
