#pragma once

#include "lookup/EntrySource.h"
#include "lookup/PackedTexts.h"
#include "lookup/TownPlace.h"

#include <QString>
#include <optional>
#include <vector>

class Database;

// The towns of the postal data: one item a town, its split records joined, in
// the order of the file, read from AdDiv, Cities, Town and Areas.
class TownSource : public EntrySource {
public:
    explicit TownSource(Database& db);

    size_t count() const override { return towns_.size(); }
    QStringView code(size_t item) const override;
    void appendMatchKey(size_t item, QString& keys) const override;
    // The address without the notes of the town name, which go to the notes.
    LookupEntry entry(size_t item) const override;

    // The town as the file has it, its split records joined.
    QStringView townName(size_t item) const;
    QStringView townKana(size_t item) const;
    const QString& prefecture(size_t item) const { return city(item).prefecture; }
    const QString& prefectureKana(size_t item) const { return city(item).prefectureKana; }
    const QString& cityName(size_t item) const { return city(item).name; }
    const QString& cityKana(size_t item) const { return city(item).kana; }
    // Where the main window lists the town.
    std::optional<TownPlace> place(size_t item) const;
    // The town's city, one number for each city of the data, below cityCount.
    uint32_t cityNumber(size_t item) const { return towns_[item].city; }
    size_t cityCount() const { return cities_.size(); }

private:
    // A city as the towns name it: their prefecture and their city number.
    struct City {
        QString prefecture;
        QString prefectureKana;
        QString name;
        QString kana;
        // Prefecture and city written together, folded.
        QString nameKey;
        QString readingKey;
        std::optional<TownPlace> place;
    };
    struct Town {
        uint32_t text;
        uint16_t codeLength;
        uint16_t nameLength;
        uint16_t kanaLength;
        // The first record's name, with which the town's name begins.
        uint16_t firstNameLength;
        uint32_t city;
    };

    const City& city(size_t item) const { return cities_[towns_[item].city]; }

    std::vector<City> cities_;
    // With their code, name and reading, one after the other.
    PackedEntries<Town> towns_;
};
