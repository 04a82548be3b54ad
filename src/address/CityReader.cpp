#include "address/CityReader.h"

#include "address/AddressCandidate.h"
#include "address/AddressFold.h"
#include "address/AddressIndex.h"
#include "address/OldMunicipalities.h"
#include "address/TownReader.h"

#include <algorithm>

namespace {

using AddressFold::isDigit;

qsizetype afterBlanks(QStringView key, qsizetype at) {
    while (at < key.size() && key[at] == u' ')
        ++at;
    return at;
}

bool inPrefecture(const AddressIndex& index, uint32_t city, int32_t prefecture) {
    return prefecture < 0 || index.city(city).prefecture == static_cast<uint32_t>(prefecture);
}

// Where the ward that the text writes after a designated city's name ends,
// or -1 where it writes none: a 区 within three characters, no digit before it.
qsizetype wardEnd(QStringView key, qsizetype from) {
    const qsizetype ward = key.indexOf(u'区', from);
    const bool written =
        ward > from && ward - from <= 3 &&
        std::none_of(key.begin() + from, key.begin() + ward, [](QChar c) { return isDigit(c); });
    return written ? ward + 1 : -1;
}

// The towns of a designated city read in all its wards, from the longest of
// its names at `at`.
void readInWards(const AddressIndex& index, QStringView key, qsizetype at, int32_t prefecture,
                 std::vector<Reading>& readings) {
    for (qsizetype n = std::min(index.longestCity(), key.size() - at); n > 0; --n) {
        const std::vector<uint32_t>* wards = index.wardsOf(key.sliced(at, n));
        if (!wards)
            continue;
        const qsizetype ward = wardEnd(key, at + n);
        const qsizetype from = ward < 0 ? at + n : ward;
        // A ward of the city written, but the town is in another.
        const bool known = ward >= 0 && index.citiesNamed(key.sliced(at, from - at));
        for (uint32_t c : *wards) {
            if (!inPrefecture(index, c, prefecture))
                continue;
            Reading r = readTown(index, c, key, from);
            if (r.level != 2)
                continue;
            r.sure = false;
            r.how = known       ? QStringLiteral("区が違う")
                    : ward >= 0 ? QStringLiteral("区が見つからない")
                                : QStringLiteral("区が必要");
            readings.push_back(std::move(r));
        }
        return;
    }
}

// A city's name written with one character otherwise, where one city alone
// is that close and a town of it or nothing follows (京都氏中京区二条油小路町,
// 京都氏中京区): that town or the city, needing a look, the city named.
void readInNearCity(const AddressIndex& index, QStringView key, qsizetype at, int32_t prefecture,
                    std::vector<Reading>& readings) {
    for (qsizetype n = std::min(index.longestCity(), key.size() - at); n > 0; --n) {
        std::vector<uint32_t> cities = index.citiesNearly(key.sliced(at, n));
        std::erase_if(cities, [&](uint32_t c) { return !inPrefecture(index, c, prefecture); });
        if (cities.size() > 1)
            return;
        if (cities.empty())
            continue;
        Reading r = readTown(index, cities.front(), key, at + n);
        if (r.level != 2 && !(r.level == 1 && at + n == key.size()))
            return;
        r.sure = false;
        r.how = QStringLiteral("もしかして: ") + index.city(cities.front()).name;
        readings.push_back(std::move(r));
        return;
    }
}

// Today's address of a reading's first candidate, for saying where an old
// name now is.
QString addressToday(const AddressIndex& index, const Found& found) {
    const AddressCandidate c = found.kind == Found::Kind::Office
                                   ? officeCandidate(index.officeSource(), found.item)
                                   : townCandidate(index.townSource(), found.item);
    return c.prefecture + c.city + (c.office ? c.officeTown : c.town);
}

// The town read in a municipality of today after the name of one merged into
// it (印旛郡印旛村岩戸, 網走郡女満別町本通): as written, or with the old name
// before it where today's towns carry it (南丹市美山町, 大空町女満別本通,
// 五條市西吉野町); needing a look, with the address of today.
void readInOldCity(const AddressIndex& index, QStringView key, qsizetype at, int32_t prefecture,
                   std::vector<Reading>& readings) {
    const size_t before = readings.size();
    for (qsizetype n = std::min(longestOldMunicipality(), key.size() - at); n > 0; --n) {
        const std::vector<OldMunicipality>* olds = oldMunicipalitiesNamed(key.sliced(at, n));
        if (!olds)
            continue;
        for (const OldMunicipality& old : *olds) {
            if (prefecture >= 0 &&
                index.prefectures()[static_cast<size_t>(prefecture)].name != old.prefecture)
                continue;
            const std::vector<uint32_t>* cities = index.citiesNamed(AddressFold::fold(old.now));
            if (!cities)
                continue;
            for (uint32_t c : *cities) {
                if (index.prefectures()[index.city(c).prefecture].name != old.prefecture)
                    continue;
                Reading r = readTown(index, c, key, at + n);
                for (const QString& town : old.towns)
                    if (r.level != 2)
                        r = readTown(index, c, town + key.sliced(at + n).toString(), 0);
                if (r.level != 2)
                    continue;
                r.sure = false;
                r.how = QStringLiteral("旧住所: ") + addressToday(index, r.found.front());
                readings.push_back(std::move(r));
            }
        }
        if (readings.size() > before)
            return;
    }
}

} // namespace

PrefectureAt readPrefecture(const AddressIndex& index, QStringView key, qsizetype at) {
    at = afterBlanks(key, at);
    PrefectureAt found;
    qsizetype length = 0;
    for (size_t p = 0; p < index.prefectures().size(); ++p) {
        const QString& name = index.prefectures()[p].key;
        if (name.size() > length && key.sliced(at).startsWith(name)) {
            found.prefecture = static_cast<int32_t>(p);
            length = name.size();
        }
    }
    found.end = afterBlanks(key, at + length);
    return found;
}

std::vector<Reading> readCities(const AddressIndex& index, QStringView key, qsizetype at,
                                int32_t prefecture) {
    std::vector<Reading> readings;
    for (qsizetype n = std::min(index.longestCity(), key.size() - at); n > 0; --n) {
        const std::vector<uint32_t>* cities = index.citiesNamed(key.sliced(at, n));
        if (!cities)
            continue;
        for (uint32_t c : *cities)
            if (inPrefecture(index, c, prefecture)) {
                Reading r = readTown(index, c, key, at + n);
                if (!r.found.empty())
                    readings.push_back(std::move(r));
            }
    }
    if (std::none_of(readings.begin(), readings.end(),
                     [](const Reading& r) { return r.level == 2; }))
        readInWards(index, key, at, prefecture, readings);
    if (std::none_of(readings.begin(), readings.end(),
                     [](const Reading& r) { return r.level == 2; }))
        readInOldCity(index, key, at, prefecture, readings);
    if (readings.empty())
        readInNearCity(index, key, at, prefecture, readings);
    return readings;
}
