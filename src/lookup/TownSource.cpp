#include "lookup/TownSource.h"

#include "db/Database.h"
#include "lookup/SearchFold.h"
#include "lookup/TownJoining.h"
#include "lookup/TownNotes.h"

#include <QHash>
#include <unordered_map>

namespace {

struct Names {
    QString name;
    QString kana;
};

struct CityRow {
    QString prefectureCode;
    Names names;
};

// The first value for a key stays.
template <typename Value>
void addFirst(QHash<QString, Value>& hash, const QString& key, Value value) {
    if (!hash.contains(key))
        hash.insert(key, std::move(value));
}

QString field(const Recordset& rs, int column) {
    return rs.Text(column);
}

// Each statement names its columns, so that they are read by their place.
template <typename Row> void forEachRow(Database& db, const char* statement, Row row) {
    for (Recordset rs = db.OpenRecordset(QString::fromLatin1(statement)); !rs.Eof(); rs.MoveNext())
        row(rs);
}

// The area group of each prefecture code: the first row of Areas that holds it.
QHash<QString, QString> groupsOfPrefectures(Database& db) {
    QHash<QString, QString> groups;
    forEachRow(db, "SELECT AdDivCD, Group FROM Areas;",
               [&](const Recordset& rs) { addFirst(groups, field(rs, 0), field(rs, 1)); });
    return groups;
}

QHash<QString, Names> prefectures(Database& db) {
    QHash<QString, Names> names;
    forEachRow(db, "SELECT AdDivCD, AdDivName, AdDivKanaName FROM AdDiv;",
               [&](const Recordset& rs) {
                   addFirst(names, field(rs, 0), Names{field(rs, 1), field(rs, 2)});
               });
    return names;
}

QHash<QString, CityRow> cities(Database& db) {
    QHash<QString, CityRow> cities;
    forEachRow(
        db, "SELECT CitiesCD, AdDivCD, CitiesName, CiTiesKanaName FROM Cities;",
        [&](const Recordset& rs) {
            addFirst(cities, field(rs, 0), CityRow{field(rs, 1), {field(rs, 2), field(rs, 3)}});
        });
    return cities;
}

std::optional<int> wholeNumber(const QString& value) {
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

uint16_t shortLength(const QString& text) {
    return static_cast<uint16_t>(std::min<qsizetype>(text.size(), 0xFFFF));
}

// Prefecture, city and town folded: the prefecture and city folded once for
// all their towns, then the town; all three folded together when the town's
// text does not simply follow them.
void appendFoldedAfter(QString& keys, const QString& foldedCity, const QString& prefecture,
                       const QString& city, QStringView town) {
    const qsizetype mark = keys.size();
    keys += foldedCity;
    if (!SearchFold::appendFolded(keys, town)) {
        keys.truncate(mark);
        keys += SearchFold::fold(QString(prefecture + city + town.toString()));
    }
}

} // namespace

TownSource::TownSource(Database& db) {
    const QHash<QString, QString> groups = groupsOfPrefectures(db);
    const QHash<QString, Names> prefectureNames = prefectures(db);
    const QHash<QString, CityRow> cityRows = cities(db);

    // A city's towns stand together in the file, so the city of the town
    // before is most often the city of the next.
    QHash<QString, uint32_t> cityOfTowns;
    QString lastPrefectureCode;
    QString lastCityNumber;
    uint32_t lastCity = 0;
    auto cityIndex = [&](const TownRecord& record) {
        if (!cities_.empty() && record.cityNumber == lastCityNumber &&
            record.prefectureCode == lastPrefectureCode)
            return lastCity;
        lastPrefectureCode = record.prefectureCode;
        lastCityNumber = record.cityNumber;
        const QString key = record.prefectureCode + u'|' + record.cityNumber;
        if (const auto found = cityOfTowns.constFind(key); found != cityOfTowns.cend())
            return lastCity = *found;
        const Names prefecture = prefectureNames.value(record.prefectureCode);
        const CityRow row = cityRows.value(record.cityNumber);
        City c{prefecture.name, prefecture.kana, row.names.name, row.names.kana, {}, {}, {}};
        c.nameKey = SearchFold::fold(c.prefecture + c.name);
        c.readingKey = SearchFold::fold(c.prefectureKana + c.kana);
        const auto group = groups.constFind(row.prefectureCode);
        const std::optional<int> prefectureCode = wholeNumber(row.prefectureCode);
        const std::optional<int> cityNumber = wholeNumber(record.cityNumber);
        if (cityRows.contains(record.cityNumber) && group != groups.cend() && prefectureCode &&
            cityNumber)
            c.place = TownPlace{*group, *prefectureCode, *cityNumber, 0};
        cities_.push_back(std::move(c));
        lastCity = static_cast<uint32_t>(cities_.size() - 1);
        cityOfTowns.insert(key, lastCity);
        return lastCity;
    };

    // The main window lists a city's towns in table order.
    std::unordered_map<QString, int32_t> townsOfCity;
    QString cityOfLastRecord;
    int32_t* townsOfLastCity = nullptr;
    std::vector<int32_t> rowInCity;
    auto store = [&](std::optional<JoinedTown> town) {
        if (!town)
            return;
        const TownRecord& first = town->first;
        const Town t{static_cast<uint32_t>(texts_.size()),
                     shortLength(first.code),
                     shortLength(town->name),
                     shortLength(town->kana),
                     cityIndex(first),
                     rowInCity[town->firstRecord]};
        texts_ += QStringView(first.code).first(t.codeLength);
        texts_ += QStringView(town->name).first(t.nameLength);
        texts_ += QStringView(town->kana).first(t.kanaLength);
        towns_.push_back(t);
    };

    SplitTownJoiner joiner;
    forEachRow(
        db, "SELECT NewPostCD, AdDivCD, CitiesCD, TownName, TownKanaName FROM Town;",
        [&](const Recordset& rs) {
            TownRecord record{field(rs, 0), field(rs, 1), field(rs, 2), field(rs, 3), field(rs, 4)};
            if (!townsOfLastCity || record.cityNumber != cityOfLastRecord) {
                cityOfLastRecord = record.cityNumber;
                townsOfLastCity = &townsOfCity[cityOfLastRecord];
            }
            rowInCity.push_back((*townsOfLastCity)++);
            store(joiner.add(std::move(record)));
        });
    store(joiner.finish());
    texts_.squeeze();
    cities_.shrink_to_fit();
    towns_.shrink_to_fit();
}

QStringView TownSource::text(size_t item, qsizetype from, qsizetype length) const {
    return QStringView(texts_).sliced(towns_[item].text + from, length);
}

QStringView TownSource::code(size_t item) const {
    return text(item, 0, towns_[item].codeLength);
}

QStringView TownSource::townName(size_t item) const {
    const Town& t = towns_[item];
    return text(item, t.codeLength, t.nameLength);
}

QStringView TownSource::townKana(size_t item) const {
    const Town& t = towns_[item];
    return text(item, t.codeLength + t.nameLength, t.kanaLength);
}

void TownSource::appendMatchKey(size_t item, QString& keys) const {
    const City& c = city(item);
    appendFoldedAfter(keys, c.nameKey, c.prefecture, c.name, townName(item));
    keys += QChar(nameReadingSeparator);
    appendFoldedAfter(keys, c.readingKey, c.prefectureKana, c.kana, townKana(item));
}

LookupEntry TownSource::entry(size_t item) const {
    const City& c = city(item);
    const TownAddress town =
        splitNotes(townName(item).toString(), townKana(item).toString(), c.name);
    QString reading = c.prefectureKana + u' ' + c.kana;
    if (!town.kana.isEmpty())
        reading += u' ' + town.kana;
    return {code(item).toString(), c.prefecture + c.name + town.town, reading, town.notes,
            place(item)};
}

std::optional<TownPlace> TownSource::place(size_t item) const {
    std::optional<TownPlace> place = city(item).place;
    if (place)
        place->townRow = towns_[item].row;
    return place;
}
