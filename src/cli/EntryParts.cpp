/*
 * Splits an entry's joined address by cutting known names off its front, first the prefecture and
 * then one of that prefecture's cities, with the names gathered once from both sources.
 */
#include "cli/EntryParts.h"

#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

#include <QHash>
#include <QSet>
#include <algorithm>

EntryParts::EntryParts(const TownSource& towns, const OfficeSource& offices) {
    QHash<QString, QSet<QString>> cities;
    for (size_t t = 0; t < towns.count(); ++t)
        cities[towns.prefecture(t)].insert(towns.cityName(t));
    for (size_t o = 0; o < offices.count(); ++o)
        cities[offices.prefecture(o).toString()].insert(offices.cityName(o).toString());
    for (auto p = cities.cbegin(); p != cities.cend(); ++p)
        prefectures_.push_back({p.key(), {p.value().cbegin(), p.value().cend()}});
    // Where one city's name starts another's, the shorter could otherwise match first and leave
    // the rest of the longer in the town.
    for (Prefecture& p : prefectures_)
        std::sort(p.cities.begin(), p.cities.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

AddressCandidate EntryParts::candidate(const LookupEntry& entry) const {
    AddressCandidate c;
    c.entry = entry;
    // An office is told by its notes alone.
    c.office = entry.notes == QStringLiteral("事業所") || entry.notes == QStringLiteral("私書箱");
    QStringView rest(entry.address);
    for (const Prefecture& p : prefectures_) {
        if (!rest.startsWith(p.name))
            continue;
        c.prefecture = p.name;
        rest = rest.sliced(p.name.size());
        for (const QString& city : p.cities)
            if (rest.startsWith(city)) {
                c.city = city;
                rest = rest.sliced(city.size());
                break;
            }
        break;
    }
    // What no name matched stays here, so an address of an unknown prefecture is kept whole as the
    // town.
    c.town = rest.toString();
    return c;
}
