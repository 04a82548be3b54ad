/*
 * Turns the towns of the lookup into comparison items, in the lookup's own order. The last field
 * stays empty, since it carries the address that only an office item has.
 */
#include "changes/DataSnapshot.h"

#include "db/Database.h"
#include "lookup/TownSource.h"

namespace DataSnapshot {

std::vector<ComparedItem> towns(Database& db) {
    const TownSource source(db);
    std::vector<ComparedItem> items;
    items.reserve(source.count());
    for (size_t i = 0; i < source.count(); ++i)
        items.push_back({source.code(i).toString(),
                         source.prefecture(i),
                         source.cityName(i),
                         source.townName(i).toString(),
                         source.townKana(i).toString(),
                         {}});
    return items;
}

} // namespace DataSnapshot
