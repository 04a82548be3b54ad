/*
 * Reads the area, prefecture, city and town tables into memory once, in the constructor, and
 * answers later calls from there. Town rows pass through the joiner, which hands complete towns to
 * store; store packs their texts and links each to its city through cityIndex, so that a city's
 * names, folded keys and place are worked out once and shared by its towns. A town's texts lie in
 * the order code, name, reading, on which the accessors base their offsets. Match keys and entries
 * are put together on demand.
 */
#include "lookup/TownSource.h"

#include "db/Database.h"
#include "lookup/SearchFold.h"
#include "lookup/TownJoining.h"
#include "lookup/TownNotes.h"

#include <QHash>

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

// Tells a failed conversion from a real 0, as toInt returns 0 for both.
std::optional<int> wholeNumber(const QString& value) {
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Prefecture, city and town folded: the prefecture and city folded once for
// all their towns, then the town; all three folded together when the town's
// text does not simply follow them.
void appendFoldedAfter(QString& keys, const QString& foldedCity, const QString& prefecture,
                       const QString& city, QStringView town) {
    const qsizetype mark = keys.size();
    // Room for the longest result, as folding never lengthens the town; the pointer is taken only
    // after this resize, which may move the text.
    keys.resize(mark + foldedCity.size() + town.size());
    QChar* out = std::copy(foldedCity.begin(), foldedCity.end(), keys.data() + mark);
    if (const QChar* end = SearchFold::foldInto(town, out)) {
        keys.truncate(end - keys.constData());
        return;
    }
    // The town could not be folded on its own, for instance because it begins with a voiced mark
    // that joins the city's last kana. The city and whatever was written after it are dropped, and
    // the three texts are folded as one.
    keys.truncate(mark);
    keys += SearchFold::fold(QString(prefecture + city + town.toString()));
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
    auto cityIndex = [&](const JoinedTown& town) {
        // Both remembered codes start out empty, so without the check for an empty list a first
        // town with empty codes would be given city 0 before any city exists.
        if (!cities_.empty() && town.cityNumber == lastCityNumber &&
            town.prefectureCode == lastPrefectureCode)
            return lastCity;
        lastPrefectureCode = town.prefectureCode.toString();
        lastCityNumber = town.cityNumber.toString();
        // The bar keeps the pairs apart: 1 with 23 and 12 with 3 would otherwise both give 123.
        const QString key = lastPrefectureCode + u'|' + lastCityNumber;
        if (const auto found = cityOfTowns.constFind(key); found != cityOfTowns.cend())
            return lastCity = *found;
        // A code absent from its table gives empty names here, so the town is still stored and can
        // be found by its own name.
        const Names prefecture = prefectureNames.value(lastPrefectureCode);
        const CityRow row = cityRows.value(lastCityNumber);
        City c{prefecture.name, prefecture.kana, row.names.name, row.names.kana, {}, {}, {}};
        c.nameKey = SearchFold::fold(c.prefecture + c.name);
        c.readingKey = SearchFold::fold(c.prefectureKana + c.kana);
        const auto group = groups.constFind(row.prefectureCode);
        const std::optional<int> prefectureCode = wholeNumber(row.prefectureCode);
        // A place needs a city row, an area group and a numeric prefecture code; if one is
        // missing, it stays unset for all towns of this city. The two town fields are left empty
        // for place() to fill in.
        if (cityRows.contains(lastCityNumber) && group != groups.cend() && prefectureCode)
            c.place = TownPlace{*group, *prefectureCode, c.name, c.kana, {}, {}};
        cities_.push_back(std::move(c));
        lastCity = static_cast<uint32_t>(cities_.size() - 1);
        cityOfTowns.insert(key, lastCity);
        return lastCity;
    };

    auto store = [&](const JoinedTown& town) {
        // The leading 0 is replaced by add with the start of the texts. The lengths go through
        // shortLength just as the copied texts do, so the offsets hold even for a text that was
        // cut.
        towns_.add({0, PackedTexts::shortLength(town.code), PackedTexts::shortLength(town.name),
                    PackedTexts::shortLength(town.kana),
                    PackedTexts::shortLength(town.name.first(town.firstNameLength)),
                    cityIndex(town)},
                   {town.code, town.name, town.kana});
    };

    // The texts of each row are read where the engine holds them, and copied
    // only into the town's texts.
    SplitTownJoiner joiner;
    // The joiner needs a split town's rows directly after one another, so the order in which they
    // arrive matters.
    forEachRow(db, "SELECT NewPostCD, AdDivCD, CitiesCD, TownName, TownKanaName FROM Town;",
               [&](const Recordset& rs) {
                   const TownRecord record{rs.TextView(0), rs.TextView(1), rs.TextView(2),
                                           rs.TextView(3), rs.TextView(4)};
                   joiner.add(record, store);
               });
    // Without this call, a town still open at the last row would be lost.
    joiner.finish(store);
    cities_.shrink_to_fit();
    towns_.shrink();
}

QStringView TownSource::code(size_t item) const {
    return towns_.text(item, 0, towns_[item].codeLength);
}

QStringView TownSource::townName(size_t item) const {
    const Town& t = towns_[item];
    return towns_.text(item, t.codeLength, t.nameLength);
}

QStringView TownSource::townKana(size_t item) const {
    const Town& t = towns_[item];
    // With a code of 7 units and a name of 5, the reading starts at 12.
    return towns_.text(item, t.codeLength + t.nameLength, t.kanaLength);
}

void TownSource::appendMatchKey(size_t item, QString& keys) const {
    const City& c = city(item);
    appendFoldedAfter(keys, c.nameKey, c.prefecture, c.name, townName(item));
    // Keeps the end of the name and the start of the reading from running together as one text.
    keys += QChar(nameReadingSeparator);
    appendFoldedAfter(keys, c.readingKey, c.prefectureKana, c.kana, townKana(item));
}

LookupEntry TownSource::entry(size_t item) const {
    const City& c = city(item);
    const TownAddress town =
        splitNotes(townName(item).toString(), townKana(item).toString(), c.name);
    QString reading = c.prefectureKana + u' ' + c.kana;
    // A town that stands for the whole city has no reading left after splitNotes, and the city's
    // reading then ends without a space.
    if (!town.kana.isEmpty())
        reading += u' ' + town.kana;
    return {code(item).toString(), c.prefecture + c.name + town.town, reading, town.notes,
            place(item)};
}

std::optional<TownPlace> TownSource::place(size_t item) const {
    // This is a copy, so filling in the town leaves the place shared by the city's other towns
    // untouched.
    std::optional<TownPlace> place = city(item).place;
    if (place) {
        place->townCode = code(item).toString();
        // A name joined from several records is cut back to the first one's. That length never
        // exceeds the kept name, as the joined name begins with it and both are limited alike.
        place->townName = townName(item).first(towns_[item].firstNameLength).toString();
    }
    return place;
}
