/*
 * Loads the office table into packed texts and answers later calls by slicing them. The
 * constructor first walks the towns to map prefecture, city and town names to a place and to a
 * city number, then resolves each office row against those maps, which are needed only until it
 * ends. An office's texts lie as code, address, name and reading with nothing between them, and
 * the accessors find a part by adding up the lengths before it, so the order passed to add() and
 * these offsets must change together.
 */
#include "lookup/OfficeSource.h"

#include "db/Database.h"
#include "lookup/SearchFold.h"
#include "lookup/TownName.h"
#include "lookup/TownSource.h"

#include <QHash>

namespace {

constexpr qsizetype codeLength = 7;

// An empty town gives the city's own key, which ends in the separator, as in "京都府|京都市中京区|".
QString key(const QString& prefecture, const QString& city, QStringView town) {
    return prefecture + u'|' + city + u'|' + town.toString();
}

} // namespace

OfficeSource::OfficeSource(Database& db, const TownSource& towns) {
    if (!db.HasTable(QStringLiteral("Office")))
        return;
    // Where the main window lists each town and each city, the first wins.
    QHash<QString, int32_t> placeOf;
    // The towns' number of each city, by its prefecture and name; a city's
    // towns stand together.
    QHash<QString, int32_t> cityOf;
    for (size_t t = 0; t < towns.count(); ++t) {
        // Done before the place is checked, so a city gets its number even when none of its towns
        // has a place.
        if (t == 0 || towns.cityNumber(t) != towns.cityNumber(t - 1)) {
            const QString cityKey = key(towns.prefecture(t), towns.cityName(t), {});
            if (!cityOf.contains(cityKey))
                cityOf.insert(cityKey, static_cast<int32_t>(towns.cityNumber(t)));
        }
        const std::optional<TownPlace> place = towns.place(t);
        if (!place)
            continue;
        const QString& prefecture = towns.prefecture(t);
        const QString& city = towns.cityName(t);
        for (const QString& k : {key(prefecture, city, TownName::withoutNotes(towns.townName(t))),
                                 key(prefecture, city, {})}) {
            if (placeOf.contains(k))
                continue;
            TownPlace p = *place;
            // The city's key takes a copy of the first place found in the city, with the town
            // cleared so that it names the city alone.
            if (k.endsWith(u'|')) {
                p.townCode.clear();
                p.townName.clear();
            }
            places_.push_back(p);
            placeOf.insert(k, static_cast<int32_t>(places_.size() - 1));
        }
    }
    for (Recordset rs = db.OpenRecordset(QStringLiteral(
             "SELECT NewPostCD, AdDivName, CitiesName, TownName, AddressRest, OfficeName, "
             "OfficeKanaName, OfficeKind FROM Office;"));
         !rs.Eof(); rs.MoveNext()) {
        // Padded or cut to exactly seven units, because every offset into the address, name and
        // reading starts from codeLength.
        const QString code = rs.Text(0).leftJustified(codeLength, u' ', true);
        const QString prefecture = rs.Text(1);
        const QString city = rs.Text(2);
        const QString town = rs.Text(3);
        const QString address = prefecture + city + town + rs.Text(4);
        const QString name = rs.Text(5);
        const QString kana = rs.Text(6);
        int32_t place = placeOf.value(key(prefecture, city, town), -1);
        // A town that the city does not list falls back to the city's place; -1 stays when the
        // city has none either.
        if (place < 0)
            place = placeOf.value(key(prefecture, city, {}), -1);
        const uint16_t addressLength = PackedTexts::shortLength(address);
        // The address may have been cut to 65,535 units. Holding each end within that length makes
        // a part beyond the cut empty, where it would otherwise run into the name.
        auto end = [&](qsizetype at) {
            return static_cast<uint16_t>(std::min<qsizetype>(at, addressLength));
        };
        // The leading 0 is overwritten by add() with where the texts start.
        offices_.add({0, addressLength, end(prefecture.size()),
                      end(prefecture.size() + city.size()),
                      end(prefecture.size() + city.size() + town.size()),
                      PackedTexts::shortLength(name), PackedTexts::shortLength(kana),
                      rs.Text(7) == u"1", place, cityOf.value(key(prefecture, city, {}), -1)},
                     {code, address, name, kana});
    }
    offices_.shrink();
    places_.shrink_to_fit();
}

QStringView OfficeSource::code(size_t item) const {
    return offices_.text(item, 0, codeLength);
}

void OfficeSource::appendMatchKey(size_t item, QString& keys) const {
    const Office& o = offices_[item];
    // Address and name are folded as one text, so a term may run from the end of the address into
    // the name.
    keys += SearchFold::fold(offices_.text(item, codeLength, o.addressLength + o.nameLength));
    keys += QChar(nameReadingSeparator);
    keys += SearchFold::fold(
        offices_.text(item, codeLength + o.addressLength + o.nameLength, o.kanaLength));
}

LookupEntry OfficeSource::entry(size_t item) const {
    const Office& o = offices_[item];
    const QString address =
        offices_.text(item, codeLength, o.addressLength).toString() + u' ' +
        offices_.text(item, codeLength + o.addressLength, o.nameLength).toString();
    std::optional<TownPlace> place;
    // A negative index means no place was found, and the entry then carries none.
    if (o.place >= 0)
        place = places_[static_cast<size_t>(o.place)];
    return {
        code(item).toString(), address,
        offices_.text(item, codeLength + o.addressLength + o.nameLength, o.kanaLength).toString(),
        o.box ? QStringLiteral("私書箱") : QStringLiteral("事業所"), place};
}

QStringView OfficeSource::prefecture(size_t item) const {
    return offices_.text(item, codeLength, offices_[item].prefectureEnd);
}

QStringView OfficeSource::cityName(size_t item) const {
    // For 京都府京都市中京区笹屋町 the ends are 3, 9 and 12: the city is the 6 units from 7 + 3, the town the
    // 3 units from 7 + 9.
    const Office& o = offices_[item];
    return offices_.text(item, codeLength + o.prefectureEnd, o.cityEnd - o.prefectureEnd);
}

QStringView OfficeSource::townName(size_t item) const {
    const Office& o = offices_[item];
    return offices_.text(item, codeLength + o.cityEnd, o.townEnd - o.cityEnd);
}

QStringView OfficeSource::addressRest(size_t item) const {
    const Office& o = offices_[item];
    return offices_.text(item, codeLength + o.townEnd, o.addressLength - o.townEnd);
}

QStringView OfficeSource::name(size_t item) const {
    const Office& o = offices_[item];
    return offices_.text(item, codeLength + o.addressLength, o.nameLength);
}
