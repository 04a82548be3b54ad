#pragma once

#include "changes/DataChange.h"
#include "db/DataDigest.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class Database;

// What a town record is, as two data sets are compared: a hash of its city
// (prefecture and name), code, name and reading, never of the numbers an
// import hands out, and the key of its run, its city and its code. A town
// split over records never reaches beyond its run.
struct TownKeys {
    uint64_t hash;
    uint64_t run;
};

// Town keys one after the other in the bytes of a QByteArray, as a digest
// keeps them: a digest's blob is viewed where it lies and a new digest shares
// the keys written, so that a refresh holds each set of keys once.
class TownKeyList {
public:
    TownKeyList() = default;
    // The keys of a digest's bytes, shared; copied only where they do not lie
    // where a key may.
    explicit TownKeyList(const QByteArray& bytes);
    void reserve(size_t keys) { bytes_.reserve(static_cast<qsizetype>(keys * sizeof(TownKeys))); }
    void push_back(const TownKeys& keys) {
        bytes_.append(reinterpret_cast<const char*>(&keys), sizeof(TownKeys));
    }
    std::span<const TownKeys> keys() const {
        return {reinterpret_cast<const TownKeys*>(bytes_.constData()),
                static_cast<size_t>(bytes_.size()) / sizeof(TownKeys)};
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Where the rows of a table lie, by their place in the table's order: one
// after the other from a first row id, or at the ids read.
class RowPlaces {
public:
    static RowPlaces from(qint64 first) { return RowPlaces(first, {}); }
    static RowPlaces at(std::vector<qint64> ids) { return RowPlaces(0, std::move(ids)); }
    qint64 id(size_t row) const {
        return ids_.empty() ? first_ + static_cast<qint64>(row) : ids_[row];
    }

private:
    RowPlaces(qint64 first, std::vector<qint64> ids)
        : first_(first)
        , ids_(std::move(ids)) {}
    qint64 first_;
    std::vector<qint64> ids_;
};

// The town records of a database before a refresh replaces them: their keys,
// from the digest the last refresh that recorded its change kept where it
// still describes Town, else read from Town, with where each lies, so that
// only the towns of the runs that differ are read, from the tables the refresh
// sets aside.
class StoredTowns {
public:
    explicit StoredTowns(Database& db);
    std::span<const TownKeys> keys() const { return keys_.keys(); }
    const TownKeyList& keyList() const { return keys_; }
    const RowPlaces& places() const { return places_; }
    // True where the keys are those of the digest.
    bool digested() const { return digested_; }
    // Lets go of the keys, once they are compared: none are left, of no digest.
    void release() {
        keys_ = TownKeyList();
        digested_ = false;
    }

private:
    TownKeyList keys_;
    bool digested_ = false;
    RowPlaces places_ = RowPlaces::from(1);
};

// The keys of the town records an import writes, followed as it writes them.
class WrittenTowns {
public:
    // Follows the records before as they are written again: while the records
    // written are those, none is kept but by its count.
    explicit WrittenTowns(const StoredTowns& before)
        : before_(before.keyList()) {}
    // The records added from now on are of this city of this prefecture.
    void beginCity(QStringView prefecture, QStringView city);
    // A record, as Town holds it.
    void add(QStringView code, QStringView name, QStringView kana);
    std::span<const TownKeys> keys() const {
        return parted_ ? keys_.keys() : before_.keys().first(same_);
    }
    // True where they are the records before, one for one in their order.
    bool sameAs(const StoredTowns& before) const;
    // The digest that describes them in Town, as data made on that date; it
    // shares their bytes.
    DataDigest digest(const QDate& made) const;

private:
    TownKeyList before_;
    // The records written that are the first ones before.
    size_t same_ = 0;
    // True from the first record that is not the one before in its place: from
    // then on every record's keys are kept.
    bool parted_ = false;
    TownKeyList keys_;
    uint64_t cityHash_ = 0;
};

// The towns of two data sets where they differ: of every run of a city and a
// code that holds a record one of them lacks, the towns as the lookup reads
// them (split records joined) of each, in the order of the file, first those
// of `before`, read from the tables the refresh set aside, then those of
// `after`, read from the tables it wrote. Runs once the refresh's rows are
// written and before the tables set aside are dropped.
std::pair<std::vector<ComparedItem>, std::vector<ComparedItem>>
differingTowns(Database& db, const StoredTowns& before, const WrittenTowns& after);
