/*
 * Finds rows by a town's whole name through a vector of name hashes, filled and sorted once in the
 * constructor. A query goes from term to hash to candidate rows, and each candidate is then
 * checked against the lookup and against its name told again, so two names that share a hash cost
 * time but give no wrong row. The lookup and the town source are held by reference and must
 * outlive the object.
 */
#include "answer/WholeTownNames.h"

#include "lookup/LookupIndex.h"
#include "lookup/SearchFold.h"
#include "lookup/TownName.h"
#include "lookup/TownNotes.h"
#include "lookup/TownSource.h"

#include <QHashFunctions>
#include <algorithm>

WholeTownNames::WholeTownNames(const LookupIndex& lookup, const TownSource& towns)
    : lookup_(lookup)
    , towns_(towns) {
    named_.reserve(towns.count());
    // Hashed by the name before its notes, which the whole name is wherever
    // it is not empty but for a building's floor; wholeName() decides.
    for (uint32_t row = 0; row < lookup.size(); ++row) {
        // Rows of other sources stay out: wholeName() hands a row's item number to towns_ without
        // looking at its source.
        const LookupIndex::Origin origin = lookup.origin(row);
        if (origin.source == &towns)
            named_.push_back(
                {qHash(SearchFold::fold(TownName::withoutNotes(towns.townName(origin.item)))),
                 row});
    }
    std::sort(named_.begin(), named_.end());
}

QString WholeTownNames::wholeName(uint32_t row) const {
    const size_t item = lookup_.origin(row).item;
    return SearchFold::fold(
        splitNotes(towns_.townName(item).toString(), QString(), towns_.cityName(item)).town);
}

std::vector<uint32_t> WholeTownNames::rowsNamed(const QStringList& terms) const {
    std::vector<uint32_t> rows;
    for (const QString& term : terms) {
        const size_t hash = qHash(term);
        // Row 0 makes this the smallest pair with the hash, so the search lands on the first of
        // its rows.
        for (auto n = std::lower_bound(named_.begin(), named_.end(), Named{hash, 0});
             n != named_.end() && n->hash == hash; ++n)
            if (lookup_.holdsEvery(n->row, terms) && wholeName(n->row) == term)
                rows.push_back(n->row);
    }
    // The rows come term by term: sorting puts them in the index's order, and a repeated term's
    // rows, found twice, become neighbours that unique can drop.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
