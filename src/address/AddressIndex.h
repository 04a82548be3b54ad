#pragma once

#include "address/TownConditions.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class TownSource;
class OfficeSource;

// The towns and offices of the lookup arranged for reading addresses: every
// city under the names an address may give it (with and without its 郡),
// each city's towns under their names folded (AddressFold), the towns of one
// name with the conditions of their codes, the buildings with floors of their
// own, and the offices at each town.
class AddressIndex {
public:
    AddressIndex(const TownSource& towns, const OfficeSource& offices);

    // One record of the data for a town name: its code and conditions.
    struct Entry {
        uint32_t item;
        TownConditions::Conditions conditions;
    };
    struct Building {
        QString key;
        std::vector<uint32_t> floors; // entries
        int32_t basementOrUnknown = -1;
    };
    struct Office {
        uint32_t item;
        std::vector<int> numbers;
        // The rest of its address without its numbers, and its name, folded.
        QString restText;
        QString name;
    };
    // The towns of one name in a city.
    struct Town {
        QString key;
        std::vector<uint32_t> entries;
        std::vector<Building> buildings;
        std::vector<Office> offices;
    };
    struct City {
        uint32_t prefecture;
        QString name;
        QHash<QString, uint32_t> towns; // key → index in towns_
        // Other ways of writing a town's name, where no town is named so:
        // 本町1 and 本町1丁 for 本町1丁目, 春日 for 春日町.
        QHash<QString, uint32_t> aliases;
        qsizetype longestTown = 0;
        // 以下に掲載がない場合 and the city as a whole (一円).
        int32_t rest = -1;
        // …の次に番地がくる場合: the city's addresses that go on with a number.
        int32_t numberNext = -1;
        size_t townCount = 0;
    };
    struct Prefecture {
        QString name;
        QString key;
    };

    const std::vector<Prefecture>& prefectures() const { return prefectures_; }
    const std::vector<City>& cities() const { return cities_; }
    const City& city(uint32_t c) const { return cities_[c]; }
    const Town& town(uint32_t t) const { return towns_[t]; }
    const Entry& entry(uint32_t e) const { return entries_[e]; }
    const TownSource& townSource() const { return townSource_; }
    const OfficeSource& officeSource() const { return officeSource_; }

    // The cities an address may name by this folded text.
    const std::vector<uint32_t>* citiesNamed(QStringView key) const;
    qsizetype longestCity() const { return longestCity_; }

private:
    uint32_t cityOf(const QString& prefecture, const QString& city);
    uint32_t townOf(uint32_t city, const QString& name);
    void addCityName(const QString& key, uint32_t city);
    void addEntries();
    void addBuildings();
    void addOffices();
    void addAliases();

    const TownSource& townSource_;
    const OfficeSource& officeSource_;
    std::vector<Prefecture> prefectures_;
    std::vector<City> cities_;
    std::vector<Town> towns_;
    std::vector<Entry> entries_;
    QHash<QString, std::vector<uint32_t>> cityNames_;
    QHash<QString, uint32_t> cityByName_;
    qsizetype longestCity_ = 0;
};
