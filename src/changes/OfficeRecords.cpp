/*
 * Finds the offices that differ between two data sets by counting hashes, and leaves only those to
 * compareData. Offices enter through add, from the Office table or one at a time from a caller,
 * and are rebuilt as ComparedItem only when they turn out to differ. Both ways must give the same
 * six texts in the same order, or offices that are alike would hash differently.
 */
#include "changes/OfficeRecords.h"

#include "changes/DataComparison.h"
#include "changes/RecordHash.h"
#include "db/Database.h"

#include <QHash>

OfficeRecords OfficeRecords::of(Database& db) {
    OfficeRecords offices;
    if (!db.HasTable(QStringLiteral("Office")))
        return offices;
    QString place;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT NewPostCD, AdDivName, CitiesName, OfficeName, OfficeKanaName, "
                            "TownName, AddressRest FROM Office"));
         !rs.Eof(); rs.MoveNext()) {
        // Town and rest of address make one text, as a caller of add must join them too.
        place.resize(0);
        place.append(rs.TextView(5)).append(rs.TextView(6));
        offices.add(rs.TextView(0), rs.TextView(1), rs.TextView(2), rs.TextView(3), rs.TextView(4),
                    place);
    }
    offices.rows_.shrink();
    return offices;
}

void OfficeRecords::add(QStringView code, QStringView prefecture, QStringView city,
                        QStringView name, QStringView kana, QStringView place) {
    Row row{0,
            {PackedTexts::shortLength(code), PackedTexts::shortLength(prefecture),
             PackedTexts::shortLength(city), PackedTexts::shortLength(name),
             PackedTexts::shortLength(kana), PackedTexts::shortLength(place)},
            recordHash(0, {code, prefecture, city, name, kana, place})};
    rows_.add(row, {code, prefecture, city, name, kana, place});
}

QStringView OfficeRecords::text(size_t row, size_t item) const {
    const Row& r = rows_[row];
    qsizetype from = 0;
    // The texts stand end to end in the order add gives them: with lengths 7, 3 and 4, item 2
    // starts at 10 and takes 4 units.
    for (size_t i = 0; i < item; ++i)
        from += r.lengths[i];
    return rows_.text(row, from, r.lengths[item]);
}

ComparedItem OfficeRecords::item(size_t row) const {
    return {text(row, 0).toString(), text(row, 1).toString(), text(row, 2).toString(),
            text(row, 3).toString(), text(row, 4).toString(), text(row, 5).toString()};
}

std::vector<DataChange> officeChanges(const OfficeRecords& before, const OfficeRecords& after) {
    // The offices alike in both are left out as compareData leaves them: of
    // each, as many as both hold, the first of the new data's and the last
    // of the old's.
    QHash<uint64_t, int> unmatched;
    unmatched.reserve(static_cast<qsizetype>(before.size()));
    for (size_t i = 0; i < before.size(); ++i)
        ++unmatched[before.rows_[i].hash];
    std::vector<ComparedItem> added;
    for (size_t i = 0; i < after.size(); ++i) {
        const auto found = unmatched.find(after.rows_[i].hash);
        if (found != unmatched.end() && *found > 0)
            --*found;
        else
            added.push_back(after.item(i));
    }
    std::vector<ComparedItem> removed;
    for (size_t i = 0; i < before.size(); ++i) {
        // The counts left are the old offices without a match. Of three alike in the old data and
        // one in the new, 2 is left: the first two are removed, the last stays.
        const auto found = unmatched.find(before.rows_[i].hash);
        if (found != unmatched.end() && *found > 0) {
            --*found;
            removed.push_back(before.item(i));
        }
    }
    if (added.empty() && removed.empty())
        return {};
    CityOrder cities;
    // Cities are taken from all offices, the new data's first, since the differing ones alone
    // would lack the cities where nothing changed.
    for (const OfficeRecords* offices : {&after, &before})
        for (size_t i = 0; i < offices->size(); ++i)
            cities.add(offices->text(i, 1), offices->text(i, 2));
    return compareData(ChangeSubject::Office, removed, added, cities);
}
