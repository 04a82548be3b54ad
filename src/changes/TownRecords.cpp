#include "changes/TownRecords.h"

#include "changes/RecordHash.h"
#include "db/Database.h"
#include "lookup/TownJoining.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The make of the towns' digest: the keys of each record, in Town's order.
const QString digestFormat = QStringLiteral("town keys, the record hash of UTF-16, 3");

uint64_t cityHash(QStringView prefecture, QStringView city) {
    return recordHash(0, {prefecture, city});
}

// The record's hash goes on from its run's key: the code is hashed once.
TownKeys keysOf(uint64_t city, QStringView code, QStringView name, QStringView kana) {
    const uint64_t run = recordHash(city, {code});
    return {recordHash(run, {name, kana}), run};
}

qint64 number(Database& db, const QString& statement) {
    Recordset rs = db.OpenRecordset(statement);
    return rs.Eof() ? 0 : rs.Field(0).toLongLong();
}

// The prefecture and the name of each city by its number, as the tables
// hold them: a number's first row.
struct CityName {
    QString prefecture;
    QString name;
};

// Of the cities of the numbers given, or of all where none are.
QHash<int, CityName> cityNames(Database& db, const QString& adDiv, const QString& cities,
                               const std::vector<int>& numbers = {}) {
    QHash<int, CityName> names;
    if (!db.HasTable(adDiv) || !db.HasTable(cities))
        return names;
    QHash<QString, QString> prefectures;
    for (Recordset rs =
             db.OpenRecordset(QStringLiteral("SELECT AdDivCD, AdDivName FROM %1").arg(adDiv));
         !rs.Eof(); rs.MoveNext())
        if (!prefectures.contains(rs.Text(0)))
            prefectures.insert(rs.Text(0), rs.Text(1));
    QStringList wanted;
    for (int number : numbers)
        wanted << QString::number(number);
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT CitiesCD, AdDivCD, CitiesName FROM %1%2")
                 .arg(cities,
                      wanted.isEmpty()
                          ? QString()
                          : QStringLiteral(" WHERE CitiesCD IN (%1)").arg(wanted.join(u','))));
         !rs.Eof(); rs.MoveNext()) {
        const int city = rs.Text(0).toInt();
        if (!names.contains(city))
            names.insert(city, {prefectures.value(rs.Text(1)), rs.Text(2)});
    }
    return names;
}

bool describes(const DataDigest& digest, qint64 rows) {
    return digest.format == digestFormat && digest.records == rows &&
           digest.hashes.size() == rows * qsizetype(sizeof(TownKeys));
}

} // namespace

TownKeyList::TownKeyList(const QByteArray& bytes)
    : bytes_(bytes) {
    if (reinterpret_cast<uintptr_t>(bytes_.constData()) % alignof(TownKeys) != 0)
        bytes_ = QByteArray(bytes.constData(), bytes.size());
}

StoredTowns::StoredTowns(Database& db) {
    // The digest describes Town while Town holds as many rows as it, one
    // after the other from the first id.
    const qint64 rows = number(db, QStringLiteral("SELECT count(*) FROM Town"));
    if (const std::optional<DataDigest> digest = DataDigest::of(db, DataPart::Towns);
        digest &&
        (rows == 0 || (number(db, QStringLiteral("SELECT min(rowid) FROM Town")) == 1 &&
                       number(db, QStringLiteral("SELECT max(rowid) FROM Town")) == rows)))
        if (describes(*digest, rows)) {
            keys_ = TownKeyList(digest->hashes);
            digested_ = true;
            return;
        }
    const QHash<int, CityName> names =
        cityNames(db, QStringLiteral("AdDiv"), QStringLiteral("Cities"));
    // A town of a number that Cities lacks belongs to no city of a name.
    QHash<int, uint64_t> cityHashes;
    for (auto it = names.begin(); it != names.end(); ++it)
        cityHashes.insert(it.key(), cityHash(it->prefecture, it->name));
    std::vector<qint64> ids;
    ids.reserve(static_cast<size_t>(rows));
    keys_.reserve(static_cast<size_t>(rows));
    // A city's records stand together: its number is looked up once a run.
    QString lastNumber;
    uint64_t lastCity = 0;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT rowid, NewPostCD, CitiesCD, TownName, TownKanaName FROM Town"));
         !rs.Eof(); rs.MoveNext()) {
        const QStringView number = rs.TextView(2);
        if (number != lastNumber) {
            lastNumber = number.toString();
            lastCity = cityHashes.value(number.toInt(), 0);
        }
        ids.push_back(rs.Field(0).toLongLong());
        keys_.push_back(keysOf(lastCity, rs.TextView(1), rs.TextView(3), rs.TextView(4)));
    }
    places_ = RowPlaces::at(std::move(ids));
}

void WrittenTowns::beginCity(QStringView prefecture, QStringView city) {
    cityHash_ = cityHash(prefecture, city);
}

void WrittenTowns::add(QStringView code, QStringView name, QStringView kana) {
    const TownKeys keys = keysOf(cityHash_, code, name, kana);
    if (!parted_) {
        const std::span<const TownKeys> before = before_.keys();
        if (same_ < before.size() && std::memcmp(&before[same_], &keys, sizeof(TownKeys)) == 0) {
            ++same_;
            return;
        }
        parted_ = true;
        // Room for about as many records as the data before held.
        keys_.reserve(std::max(before.size(), same_ + 1));
        for (const TownKeys& kept : before.first(same_))
            keys_.push_back(kept);
        before_ = TownKeyList();
    }
    keys_.push_back(keys);
}

bool WrittenTowns::sameAs(const StoredTowns& before) const {
    return !parted_ && same_ == before.keys().size();
}

DataDigest WrittenTowns::digest(const QDate& made) const {
    const QByteArray bytes =
        parted_ ? keys_.bytes()
                : before_.bytes().first(static_cast<qsizetype>(same_ * sizeof(TownKeys)));
    return {digestFormat, static_cast<qint64>(keys().size()), QString(), bytes, made};
}

namespace {

// Rows [first, end) of a table, by their place in its order.
struct RowRange {
    size_t first;
    size_t end;
};

// How far ahead a record is looked for where the two files part: further
// than the records a month adds to one city at once.
constexpr size_t lookAhead = 256;

// Where the hash comes again in the records from `from` on, within the
// look-ahead; none past it.
std::optional<size_t> ahead(std::span<const TownKeys> records, size_t from, uint64_t hash) {
    const size_t end = std::min(records.size(), from + lookAhead);
    for (size_t i = from; i < end; ++i)
        if (records[i].hash == hash)
            return i;
    return std::nullopt;
}

// The rows where two data sets part. Both files list the records in the
// same order but for those a month changed: they are walked side by side,
// and where they part, the records of one until the other's next record
// comes again differ. A record that moved further than the look-ahead
// counts as removed and added, and the comparison of the towns finds it
// alike.
std::pair<std::vector<size_t>, std::vector<size_t>>
differingRecords(std::span<const TownKeys> before, std::span<const TownKeys> after) {
    std::pair<std::vector<size_t>, std::vector<size_t>> differing;
    size_t i = 0;
    size_t j = 0;
    while (i < before.size() && j < after.size()) {
        if (before[i].hash == after[j].hash) {
            ++i, ++j;
            continue;
        }
        const std::optional<size_t> inAfter = ahead(after, j + 1, before[i].hash);
        const std::optional<size_t> inBefore = ahead(before, i + 1, after[j].hash);
        if (inAfter && (!inBefore || *inAfter - j <= *inBefore - i)) {
            while (j < *inAfter)
                differing.second.push_back(j++);
        } else if (inBefore) {
            while (i < *inBefore)
                differing.first.push_back(i++);
        } else {
            differing.first.push_back(i++);
            differing.second.push_back(j++);
        }
    }
    for (; i < before.size(); ++i)
        differing.first.push_back(i);
    for (; j < after.size(); ++j)
        differing.second.push_back(j);
    return differing;
}

// The runs of the records whose key is given, in the order of the file;
// runs that follow each other make one range.
std::vector<RowRange> runsOf(std::span<const TownKeys> records,
                             const std::vector<uint64_t>& sortedRunKeys) {
    // Nearly every run is of no key given: a bit of the key's low bits tells
    // most of them without a search.
    constexpr uint64_t filterBits = 1 << 16;
    std::vector<bool> filter(filterBits);
    for (uint64_t key : sortedRunKeys)
        filter[key % filterBits] = true;
    std::vector<RowRange> runs;
    for (size_t first = 0; first < records.size();) {
        // A run's records stand together: the run ends where the key changes.
        const uint64_t key = records[first].run;
        size_t end = first + 1;
        while (end < records.size() && records[end].run == key)
            ++end;
        if (filter[key % filterBits] &&
            std::binary_search(sortedRunKeys.begin(), sortedRunKeys.end(), key)) {
            if (!runs.empty() && runs.back().end == first)
                runs.back().end = end;
            else
                runs.push_back({first, end});
        }
        first = end;
    }
    return runs;
}

// A town record as a table holds it.
struct StoredRecord {
    qint64 id;
    QString code;
    int city;
    QString cityNumber;
    QString name;
    QString kana;
};

// The records of the rows of the ranges of the table, in the order of their
// ids.
std::vector<StoredRecord> recordsOf(Database& db, const QString& town, const RowPlaces& places,
                                    const std::vector<RowRange>& ranges) {
    std::vector<StoredRecord> records;
    // A statement names a bounded number of row ids.
    constexpr qsizetype idsPerStatement = 1000;
    QStringList ids;
    const auto read = [&] {
        for (Recordset rs = db.OpenRecordset(
                 QStringLiteral("SELECT rowid, NewPostCD, CitiesCD, TownName, TownKanaName FROM "
                                "%1 WHERE rowid IN (%2)")
                     .arg(town, ids.join(u',')));
             !rs.Eof(); rs.MoveNext())
            records.push_back({rs.Field(0).toLongLong(), rs.Text(1), rs.Text(2).toInt(), rs.Text(2),
                               rs.Text(3), rs.Text(4)});
        ids.clear();
    };
    for (const RowRange& range : ranges)
        for (size_t row = range.first; row < range.end; ++row) {
            ids << QString::number(places.id(row));
            if (ids.size() == idsPerStatement)
                read();
        }
    if (!ids.isEmpty())
        read();
    std::sort(records.begin(), records.end(),
              [](const StoredRecord& a, const StoredRecord& b) { return a.id < b.id; });
    return records;
}

// The towns as the lookup reads them of the rows of the ranges, read from
// the tables of those names, each range's records joined apart.
std::vector<ComparedItem> townsOf(Database& db, const QString& town, const QString& adDiv,
                                  const QString& cities, const RowPlaces& places,
                                  const std::vector<RowRange>& ranges) {
    const std::vector<StoredRecord> records = recordsOf(db, town, places, ranges);
    if (records.empty())
        return {};
    std::vector<int> numbers;
    for (const StoredRecord& record : records)
        if (numbers.empty() || numbers.back() != record.city)
            numbers.push_back(record.city);
    const QHash<int, CityName> names = cityNames(db, adDiv, cities, numbers);
    const CityName noCity;
    std::vector<ComparedItem> towns;
    size_t next = 0;
    for (const RowRange& range : ranges) {
        const qint64 last = places.id(range.end - 1);
        SplitTownJoiner joiner;
        const CityName* city = &noCity;
        const auto keep = [&](const JoinedTown& joined) {
            towns.push_back({joined.code.toString(),
                             city->prefecture,
                             city->name,
                             joined.name.toString(),
                             joined.kana.toString(),
                             {}});
        };
        for (; next < records.size() && records[next].id <= last; ++next) {
            const StoredRecord& record = records[next];
            const auto found = names.constFind(record.city);
            city = found == names.constEnd() ? &noCity : &*found;
            joiner.add({record.code, city->prefecture, record.cityNumber, record.name, record.kana},
                       keep);
        }
        joiner.finish(keep);
    }
    return towns;
}

std::vector<uint64_t> runKeysOf(std::span<const TownKeys> before,
                                const std::vector<size_t>& removed, std::span<const TownKeys> after,
                                const std::vector<size_t>& added) {
    std::vector<uint64_t> runs;
    for (size_t row : removed)
        runs.push_back(before[row].run);
    for (size_t row : added)
        runs.push_back(after[row].run);
    std::sort(runs.begin(), runs.end());
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    return runs;
}

} // namespace

std::pair<std::vector<ComparedItem>, std::vector<ComparedItem>>
differingTowns(Database& db, const StoredTowns& before, const WrittenTowns& after) {
    const auto [removed, added] = differingRecords(before.keys(), after.keys());
    if (removed.empty() && added.empty())
        return {};
    const std::vector<uint64_t> runs = runKeysOf(before.keys(), removed, after.keys(), added);
    std::pair<std::vector<ComparedItem>, std::vector<ComparedItem>> towns;
    if (const std::vector<RowRange> old = runsOf(before.keys(), runs); !old.empty())
        towns.first =
            townsOf(db, Database::SetAsideName(QStringLiteral("Town")),
                    Database::SetAsideName(QStringLiteral("AdDiv")),
                    Database::SetAsideName(QStringLiteral("Cities")), before.places(), old);
    // The rows just written follow each other from the first id.
    if (const std::vector<RowRange> now = runsOf(after.keys(), runs); !now.empty())
        towns.second = townsOf(
            db, QStringLiteral("Town"), QStringLiteral("AdDiv"), QStringLiteral("Cities"),
            RowPlaces::from(number(db, QStringLiteral("SELECT min(rowid) FROM Town"))), now);
    return towns;
}
