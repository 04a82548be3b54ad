#pragma once

#include "lookup/EntrySource.h"
#include "lookup/PackedTexts.h"
#include "lookup/TownPlace.h"

#include <QString>
#include <optional>
#include <vector>

class Database;
class TownSource;

// The offices with postal codes of their own, from Office where the database
// has it: each found by its code, its address with its name, or its reading.
// The main window shows an office at its town where the city lists a town of
// that name, else at its city.
class OfficeSource : public EntrySource {
public:
    OfficeSource(Database& db, const TownSource& towns);

    size_t count() const override { return offices_.size(); }
    QStringView code(size_t item) const override;
    void appendMatchKey(size_t item, QString& keys) const override;
    // The address with the office's name after it; 事業所 or 私書箱 in the notes.
    LookupEntry entry(size_t item) const override;

    // The parts of the office's address as the file writes them, and its name.
    QStringView prefecture(size_t item) const;
    QStringView cityName(size_t item) const;
    QStringView townName(size_t item) const;
    QStringView addressRest(size_t item) const;
    QStringView name(size_t item) const;
    // The office's city as the towns number it (TownSource::cityNumber), or
    // -1 where no town of the data is in that city.
    int32_t townCity(size_t item) const { return offices_[item].city; }

private:
    struct Office {
        uint32_t text;
        uint16_t addressLength;
        // Where the prefecture, the city and the town end in the address.
        uint16_t prefectureEnd;
        uint16_t cityEnd;
        uint16_t townEnd;
        uint16_t nameLength;
        uint16_t kanaLength;
        bool box;
        int32_t place;
        int32_t city;
    };

    // With their code (seven characters), address, name and reading.
    PackedEntries<Office> offices_;
    std::vector<TownPlace> places_;
};
