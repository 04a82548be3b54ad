#pragma once

#include "changes/DataChange.h"
#include "lookup/PackedTexts.h"

#include <QString>
#include <cstdint>
#include <vector>

class Database;

// The records of Town, read once (or followed as an import writes them) and
// kept compactly with a hash of each that says what the record is (its code,
// prefecture, city, name and reading, never the numbers an import hands
// out), so that two data sets are compared record by record and only the
// towns of the runs that differ are joined and compared as read.
class TownRecords {
public:
    explicit TownRecords(Database& db);
    // None yet: the records are added as an import writes them.
    TownRecords() = default;
    // A record of the city of that prefecture, as Town would hold it.
    void add(const QString& prefecture, const QString& city, QStringView code, QStringView name,
             QStringView kana);

    size_t size() const { return rows_.size(); }
    uint64_t hash(size_t row) const { return rows_[row].hash; }

    // What a row's run is: its city and its code. A town split over records
    // never reaches beyond its run.
    uint64_t runKey(size_t row) const { return rows_[row].runKey; }
    // The towns as the lookup reads them (split records joined) of every run
    // whose key is given, in the order of the file.
    std::vector<ComparedItem> townsOf(const std::vector<uint64_t>& sortedRunKeys) const;

private:
    struct City {
        QString prefecture;
        QString name;
    };
    struct Row {
        uint32_t text;
        uint16_t codeLength;
        uint16_t nameLength;
        uint16_t kanaLength;
        uint32_t city;
        uint64_t hash;
        uint64_t runKey;
    };

    QStringView code(size_t row) const;
    QStringView name(size_t row) const;
    QStringView kana(size_t row) const;

    std::vector<City> cities_;
    PackedEntries<Row> rows_;
    // The city of the records added last, and its hash.
    uint32_t addingCity_ = 0;
    size_t addingCityHash_ = 0;
};

// The towns of two data sets where they differ: of every run of a city and
// a code that holds a record one of them lacks, the towns of each, first
// those of `before`, then those of `after`.
std::pair<std::vector<ComparedItem>, std::vector<ComparedItem>>
differingTowns(const TownRecords& before, const TownRecords& after);
