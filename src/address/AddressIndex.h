#pragma once

#include "address/AddressReading.h"
#include "address/TownConditions.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <span>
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

    struct Building {
        QString key;
        // Its name as distinctBuildingName gives it, to compare with a text's.
        QString distinct;
        std::vector<uint32_t> floors; // entries
        int32_t basementOrUnknown = -1;
    };
    struct Office {
        uint32_t item;
        std::vector<int> numbers;
        // The rest of its address without its numbers, and its name, folded.
        QString restText;
        QString name;
        // Its address as written, folded, where it holds a part in
        // parentheses: a building's name may stand there ((アエルビル30F)).
        QString withEnclosed;
        // Where its name is a corporation's (法人), a body that may run
        // several places under one code (a hospital group, a university):
        // that name without its town's and city's names; else empty.
        QString corporation;
        // A tenant of a tower whose floors have codes of their own, given a
        // code of the tower's run (980-61xx in 中央アエル).
        bool towerTenant = false;
    };
    struct City {
        uint32_t prefecture;
        QString name;
        QHash<QString, uint32_t> towns; // key → town
        // Other ways of writing a town's name, where no town is named so:
        // 本町1 and 本町1丁 for 本町1丁目, 春日 for 春日町.
        QHash<QString, uint32_t> aliases;
        qsizetype longestTown = 0;
        // 以下に掲載がない場合 and the city as a whole (一円).
        int32_t rest = -1;
        // The town of no name whose records are the city's addresses that go
        // on with a number (…の次に番地がくる場合, …の次に１～６６３番地がくる場合).
        int32_t numberNext = -1;
        size_t townCount = 0;
        // Every office of the city, by its place among the offices.
        std::vector<uint32_t> offices;
        // The towns named after an institution (市立病院, 自衛隊富士学校), by
        // their keys.
        std::vector<std::pair<QString, uint32_t>> institutions;
    };
    struct Prefecture {
        QString name;
        QString key;
    };

    const std::vector<Prefecture>& prefectures() const { return prefectures_; }
    const City& city(uint32_t c) const { return cities_[c]; }
    // A town is the records of the data of one name in a city, each an
    // entry with its conditions, and the buildings and offices there.
    std::span<const uint32_t> entries(uint32_t town) const {
        return span(townEntries_, towns_[town].entries);
    }
    std::span<const Building> buildings(uint32_t town) const {
        return span(buildings_, towns_[town].buildings);
    }
    std::span<const Office> offices(uint32_t town) const {
        return span(offices_, towns_[town].offices);
    }
    const Office& office(uint32_t office) const { return offices_[office]; }
    // An entry's record among the towns of the lookup, and its conditions.
    uint32_t item(uint32_t entry) const { return entries_[entry].item; }
    const TownConditions::Conditions& conditions(uint32_t entry) const;
    const TownSource& townSource() const { return townSource_; }
    const OfficeSource& officeSource() const { return officeSource_; }

    // The cities an address may name by this folded text.
    const std::vector<uint32_t>* citiesNamed(QStringView key) const;
    // The wards of the designated city of this folded name (浜松市), for an
    // address that leaves its ward out or gives one the data no longer has.
    const std::vector<uint32_t>* wardsOf(QStringView key) const;
    qsizetype longestCity() const { return longestCity_; }
    // The towns' records and offices of a seven-digit code, in the sources'
    // order, for saying where a code written with an address belongs.
    std::vector<Found> withCode(QStringView code) const;
    // The cities whose name the folded text gives with one character
    // written otherwise (京都氏中京区, 大坂市北区), for a guess.
    std::vector<uint32_t> citiesNearly(QStringView key) const;
    // The prefecture whose name the text at `at` gives with one character
    // written otherwise (大坂府), where one alone is that close; else -1.
    int32_t prefectureNearly(QStringView key, qsizetype at) const;

private:
    // Where a town's part of one of the flat lists starts, and how long it is.
    struct Part {
        uint32_t from = 0;
        uint32_t count = 0;
    };
    struct Town {
        Part entries;
        Part buildings;
        Part offices;
    };
    struct Entry {
        uint32_t item;
        // In conditions_, or -1 for a name without notes.
        int32_t conditions;
    };
    template <typename T> static std::span<const T> span(const std::vector<T>& all, Part p) {
        return std::span<const T>(all).subspan(p.from, p.count);
    }
    // An office's town and what the index keeps of it, read from its texts.
    struct ReadOffice {
        QString town;
        Office office;
        // How much of the rest of its address stands before its numbers, and
        // whether a 字 begins it.
        qsizetype beforeNumbers = 0;
        bool afterJi = false;
    };
    // What the build collects for each town before it lays them out flat.
    struct Collected {
        std::vector<std::vector<uint32_t>> entries;
        std::vector<std::vector<Building>> buildings;
        std::vector<std::vector<Office>> offices;
        std::vector<uint32_t> city;
        // The index's city of each of the towns' cities (TownSource::cityNumber),
        // made when its first town is read; -1 before.
        std::vector<int32_t> cityOfSource;
    };

    uint32_t cityOf(size_t townItem, Collected& collected);
    uint32_t townOf(uint32_t city, const QString& name, Collected& collected);
    void addCityName(const QString& key, uint32_t city);
    void addEntries(Collected& collected, std::vector<TownConditions::Conditions>& read);
    void addBuildings(Collected& collected);
    ReadOffice readOffice(size_t item) const;
    // The offices' list writes Kyoto's street as an office's town and the
    // town after it (塩小路通烏丸西入, 東塩小路町579番地): the office is placed
    // at that town of the data, the rest of its address without it.
    void placeAfterStreet(uint32_t city, ReadOffice& read, const Collected& collected) const;
    // The offices' list parts an office's town from the rest of its address
    // otherwise than the towns' list names it (前沢, 字七日町裏７１ for the town
    // 前沢七日町裏; 稲田町, 西２線 for 稲田町西; 常呂町字常呂 for 常呂町常呂):
    // the office is placed at the longest town of the data that its town and
    // the rest of its address begin, 字 left out, as an address is read.
    void placeInLongestTown(uint32_t city, ReadOffice& read, const Collected& collected) const;
    // The offices' list writes a 大字 as an office's town where the rest of
    // its address names a town of its own (大字中御所, 岡田町１３１－７): the
    // office is placed at that town, as an address written so is read.
    void placeInTownOfItsOwn(uint32_t city, ReadOffice& read, const Collected& collected) const;
    void addOffices(Collected& collected, std::vector<ReadOffice>& read);
    void addAliases();
    void layOut(Collected& collected);
    // Marks the town's offices whose codes are of a run of its towers' floors.
    void markTowerTenants(uint32_t town);
    void addMaskedNames();

    const TownSource& townSource_;
    const OfficeSource& officeSource_;
    std::vector<Prefecture> prefectures_;
    std::vector<City> cities_;
    std::vector<Town> towns_;
    std::vector<Entry> entries_;
    std::vector<TownConditions::Conditions> conditions_;
    std::vector<uint32_t> townEntries_;
    std::vector<Building> buildings_;
    std::vector<Office> offices_;
    QHash<QString, std::vector<uint32_t>> cityNames_;
    QHash<QString, std::vector<uint32_t>> wards_;
    // Every city's names with one character masked, each position in turn.
    QHash<QString, std::vector<uint32_t>> masked_;
    qsizetype longestCity_ = 0;
    // Every record and office by its code as a number, in code order.
    struct Coded {
        uint32_t code;
        Found found;
    };
    std::vector<Coded> codes_;
    void addCodes();
};
