#include "changes/TownRecords.h"

#include "db/Database.h"
#include "lookup/TownJoining.h"

#include <QHash>
#include <algorithm>
#include <optional>

TownRecords::TownRecords(Database& db) {
    QHash<QString, QString> prefectures;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT AdDivCD, AdDivName FROM AdDiv"));
         !rs.Eof(); rs.MoveNext())
        if (!prefectures.contains(rs.Text(0)))
            prefectures.insert(rs.Text(0), rs.Text(1));
    // A city by its number in this file, with a hash of what it is.
    QHash<int, std::pair<uint32_t, size_t>> cityOf;
    for (Recordset rs =
             db.OpenRecordset(QStringLiteral("SELECT CitiesCD, AdDivCD, CitiesName FROM Cities"));
         !rs.Eof(); rs.MoveNext()) {
        const int number = rs.Text(0).toInt();
        if (cityOf.contains(number))
            continue;
        City city{prefectures.value(rs.Text(1)), rs.Text(2)};
        const size_t cityHash = qHashMulti(0, city.prefecture, city.name);
        cityOf.insert(number, {static_cast<uint32_t>(cities_.size()), cityHash});
        cities_.push_back(std::move(city));
    }
    // A town of a number that Cities lacks belongs to no city of a name.
    const std::pair<uint32_t, size_t> noCity{static_cast<uint32_t>(cities_.size()), 0};
    cities_.push_back({});
    // A city's records stand together: its number is looked up once a run.
    QString lastNumber;
    std::pair<uint32_t, size_t> lastCity = noCity;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT NewPostCD, CitiesCD, TownName, TownKanaName FROM Town"));
         !rs.Eof(); rs.MoveNext()) {
        const QStringView code = rs.TextView(0);
        const QStringView number = rs.TextView(1);
        const QStringView name = rs.TextView(2);
        const QStringView kana = rs.TextView(3);
        if (number != lastNumber) {
            lastNumber = number.toString();
            lastCity = cityOf.value(number.toInt(), noCity);
        }
        const auto [city, cityHash] = lastCity;
        rows_.add({0, PackedTexts::shortLength(code), PackedTexts::shortLength(name),
                   PackedTexts::shortLength(kana), city, qHashMulti(cityHash, code, name, kana),
                   qHashMulti(cityHash, code)},
                  {code, name, kana});
    }
    rows_.shrink();
}

void TownRecords::add(const QString& prefecture, const QString& city, QStringView code,
                      QStringView name, QStringView kana) {
    if (cities_.empty() || cities_[addingCity_].name != city ||
        cities_[addingCity_].prefecture != prefecture) {
        addingCity_ = static_cast<uint32_t>(cities_.size());
        addingCityHash_ = qHashMulti(0, prefecture, city);
        cities_.push_back({prefecture, city});
    }
    rows_.add({0, PackedTexts::shortLength(code), PackedTexts::shortLength(name),
               PackedTexts::shortLength(kana), addingCity_,
               qHashMulti(addingCityHash_, code, name, kana), qHashMulti(addingCityHash_, code)},
              {code, name, kana});
}

QStringView TownRecords::code(size_t row) const {
    return rows_.text(row, 0, rows_[row].codeLength);
}

QStringView TownRecords::name(size_t row) const {
    return rows_.text(row, rows_[row].codeLength, rows_[row].nameLength);
}

QStringView TownRecords::kana(size_t row) const {
    const Row& r = rows_[row];
    return rows_.text(row, r.codeLength + r.nameLength, r.kanaLength);
}

std::vector<ComparedItem> TownRecords::townsOf(const std::vector<uint64_t>& sortedRunKeys) const {
    std::vector<ComparedItem> towns;
    for (size_t first = 0; first < size();) {
        // A run's records stand together: the run ends where the key changes.
        size_t end = first + 1;
        while (end < size() && rows_[end].runKey == rows_[first].runKey &&
               rows_[end].city == rows_[first].city)
            ++end;
        if (std::binary_search(sortedRunKeys.begin(), sortedRunKeys.end(), rows_[first].runKey)) {
            const City& city = cities_[rows_[first].city];
            const QString cityNumber = QString::number(rows_[first].city);
            SplitTownJoiner joiner;
            const auto keep = [&](const JoinedTown& town) {
                towns.push_back({town.code.toString(),
                                 city.prefecture,
                                 city.name,
                                 town.name.toString(),
                                 town.kana.toString(),
                                 {}});
            };
            for (size_t r = first; r < end; ++r)
                joiner.add({code(r), city.prefecture, cityNumber, name(r), kana(r)}, keep);
            joiner.finish(keep);
        }
        first = end;
    }
    return towns;
}

namespace {

// How far ahead a record is looked for where the two files part: further
// than the records a month adds to one city at once.
constexpr size_t lookAhead = 256;

// Where the hash comes again in the records from `from` on, within the
// look-ahead; none past it.
std::optional<size_t> ahead(const TownRecords& records, size_t from, uint64_t hash) {
    const size_t end = std::min(records.size(), from + lookAhead);
    for (size_t i = from; i < end; ++i)
        if (records.hash(i) == hash)
            return i;
    return std::nullopt;
}

// The rows where two data sets part. Both files list the records in the
// same order but for those a month changed: they are walked side by side,
// and where they part, the records of one until the other's next record
// comes again differ. A record that moved further than the look-ahead
// counts as removed and added, and the comparison of the towns finds it
// alike.
std::pair<std::vector<size_t>, std::vector<size_t>> differingRecords(const TownRecords& before,
                                                                     const TownRecords& after) {
    std::pair<std::vector<size_t>, std::vector<size_t>> differing;
    size_t i = 0;
    size_t j = 0;
    while (i < before.size() && j < after.size()) {
        if (before.hash(i) == after.hash(j)) {
            ++i, ++j;
            continue;
        }
        const std::optional<size_t> inAfter = ahead(after, j + 1, before.hash(i));
        const std::optional<size_t> inBefore = ahead(before, i + 1, after.hash(j));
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

} // namespace

std::pair<std::vector<ComparedItem>, std::vector<ComparedItem>>
differingTowns(const TownRecords& before, const TownRecords& after) {
    const auto [removed, added] = differingRecords(before, after);
    std::vector<uint64_t> runs;
    for (size_t row : removed)
        runs.push_back(before.runKey(row));
    for (size_t row : added)
        runs.push_back(after.runKey(row));
    std::sort(runs.begin(), runs.end());
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    return {before.townsOf(runs), after.townsOf(runs)};
}
