#include "changes/DataSnapshot.h"

#include "db/Database.h"
#include "lookup/TownSource.h"

namespace DataSnapshot {

std::vector<ComparedItem> towns(Database& db) {
    const TownSource source(db);
    std::vector<ComparedItem> items;
    items.reserve(source.count());
    for (size_t i = 0; i < source.count(); ++i)
        items.push_back({source.code(i).toString(),
                         source.prefecture(i),
                         source.cityName(i),
                         source.townName(i).toString(),
                         source.townKana(i).toString(),
                         {}});
    return items;
}

std::vector<ComparedItem> offices(Database& db) {
    std::vector<ComparedItem> items;
    if (!db.HasTable(QStringLiteral("Office")))
        return items;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT NewPostCD, AdDivName, CitiesName, OfficeName, OfficeKanaName, "
                            "TownName, AddressRest FROM Office;"));
         !rs.Eof(); rs.MoveNext())
        items.push_back(
            {rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4), rs.Text(5) + rs.Text(6)});
    return items;
}

std::vector<ComparedItem> of(ChangeSubject subject, Database& db) {
    return subject == ChangeSubject::Town ? towns(db) : offices(db);
}

} // namespace DataSnapshot
