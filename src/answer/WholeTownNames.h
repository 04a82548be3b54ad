#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class LookupIndex;
class TownSource;

// The lookup's rows of the towns by their whole name without its notes,
// folded as the terms are: the towns whose whole name a term is are found at
// once, however many rows the term search finds besides them.
class WholeTownNames {
public:
    WholeTownNames(const LookupIndex& lookup, const TownSource& towns);

    // The rows of the towns whose whole name is one of the terms and whose
    // entry holds every term, in the index's order.
    std::vector<uint32_t> rowsNamed(const QStringList& terms) const;

private:
    const LookupIndex& lookup_;
    QHash<QString, std::vector<uint32_t>> rows_;
};
