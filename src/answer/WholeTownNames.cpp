#include "answer/WholeTownNames.h"

#include "lookup/LookupIndex.h"
#include "lookup/SearchFold.h"
#include "lookup/TownNotes.h"
#include "lookup/TownSource.h"

#include <algorithm>

WholeTownNames::WholeTownNames(const LookupIndex& lookup, const TownSource& towns)
    : lookup_(lookup) {
    for (uint32_t row = 0; row < lookup.size(); ++row) {
        const LookupIndex::Origin origin = lookup.origin(row);
        if (origin.source != &towns)
            continue;
        const QString town = splitNotes(towns.townName(origin.item).toString(), QString(),
                                        towns.cityName(origin.item))
                                 .town;
        if (!town.isEmpty())
            rows_[SearchFold::fold(town)].push_back(row);
    }
}

std::vector<uint32_t> WholeTownNames::rowsNamed(const QStringList& terms) const {
    std::vector<uint32_t> rows;
    for (const QString& term : terms) {
        const auto named = rows_.constFind(term);
        if (named == rows_.cend())
            continue;
        for (const uint32_t row : *named)
            if (lookup_.holdsEvery(row, terms))
                rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
