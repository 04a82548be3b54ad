#include "cli/EntryParts.h"

#include "address/AddressIndex.h"

#include <algorithm>

EntryParts::EntryParts(const AddressIndex& index) {
    for (const AddressIndex::Prefecture& p : index.prefectures())
        prefectures_.push_back({p.name, {}});
    for (const AddressIndex::City& c : index.cities())
        prefectures_[c.prefecture].cities.push_back(c.name);
    for (Prefecture& p : prefectures_)
        std::sort(p.cities.begin(), p.cities.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

AddressCandidate EntryParts::candidate(const LookupEntry& entry) const {
    AddressCandidate c;
    c.entry = entry;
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
    c.town = rest.toString();
    return c;
}
