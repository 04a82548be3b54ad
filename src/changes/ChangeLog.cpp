/*
 * Stores each refresh as one ChangeLog row and its changes as Changes rows that carry the same
 * LogID. record makes the tables when needed, picks the next id and writes both; entries and
 * changesOf read them back, giving an empty list when the table does not exist. Subject and kind
 * are stored as ChangeNames' words and turned back into enum values on reading. The Old and New
 * columns are all built from sideColumns, so writing, selecting and creating agree on their names
 * and order.
 */
#include "changes/ChangeLog.h"

#include "changes/ChangeNames.h"
#include "db/Database.h"

#include <algorithm>
#include <array>

namespace {

const QString logTable = QStringLiteral("ChangeLog");
const QString changesTable = QStringLiteral("Changes");

// Each side of a change in the same six columns, Old… or New….
constexpr std::array<const char*, 6> sideColumns = {"PostCD", "AdDivName", "CitiesName",
                                                    "Name",   "KanaName",  "Place"};

// Every statement has IF NOT EXISTS, so calling this on each refresh leaves existing tables and
// their rows alone.
void makeTables(Database& db) {
    db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [ChangeLog] ([LogID] INTEGER NOT NULL, "
                              "[RefreshedAt] TEXT(19), [DataDate] TEXT(10), [FileName] "
                              "TEXT(1000))"));
    QString columns;
    for (const char* side : {"Old", "New"})
        for (const char* column : sideColumns)
            columns += QStringLiteral(", [%1%2] TEXT(1000)")
                           .arg(QLatin1String(side), QLatin1String(column));
    db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [Changes] ([LogID] INTEGER NOT NULL, "
                              "[Subject] TEXT(10), [Kind] TEXT(10)%1)")
                   .arg(columns));
    db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ChangesByLog ON [Changes] ([LogID])"));
}

// The values stand in the order of sideColumns, which pairs them by index; reordering one list
// alone would store texts under the wrong columns.
void setSide(Recordset& rs, const char* side, const ComparedItem& item) {
    const std::array<const QString*, 6> values = {&item.code, &item.prefecture, &item.city,
                                                  &item.name, &item.kana,       &item.place};
    for (size_t i = 0; i < sideColumns.size(); ++i)
        rs.SetField(QLatin1String(side) + QLatin1String(sideColumns[i]), *values[i]);
}

// Old… from column `first` on, New… after them.
ComparedItem side(const Recordset& rs, int first) {
    // The six texts fill ComparedItem in its declaration order: code, prefecture, city, name,
    // kana, place.
    return {rs.Text(first),     rs.Text(first + 1), rs.Text(first + 2),
            rs.Text(first + 3), rs.Text(first + 4), rs.Text(first + 5)};
}

// Fixes the positions changesOf reads by: Subject 0, Kind 1, the old side 2 to 7, the new side 8
// to 13.
QString selectedColumns() {
    QStringList columns = {QStringLiteral("Subject"), QStringLiteral("Kind")};
    for (const char* side : {"Old", "New"})
        for (const char* column : sideColumns)
            columns << QLatin1String(side) + QLatin1String(column);
    return columns.join(QStringLiteral(", "));
}

} // namespace

namespace ChangeLog {

// The entry is taken by value: the id set here stays in the copy, and the caller learns it from
// the return value. No transaction is begun or committed here.
int record(Database& db, ChangeEntry entry, const std::vector<DataChange>& changes) {
    makeTables(db);
    {
        Recordset last = db.OpenRecordset(QStringLiteral("SELECT Max(LogID) FROM ChangeLog"));
        // Max over an empty table still yields a row, without a number in it; toInt makes 0 of
        // such a text, so the first id is 1.
        entry.id = last.Eof() ? 1 : last.Text(0).toInt() + 1;
    }
    Recordset log = db.OpenRecordset(QStringLiteral("SELECT * FROM ChangeLog"));
    log.AddNew();
    log.SetField(QStringLiteral("LogID"), entry.id);
    log.SetField(QStringLiteral("RefreshedAt"), entry.refreshedAt);
    log.SetField(QStringLiteral("DataDate"), entry.dataDate);
    log.SetField(QStringLiteral("FileName"), entry.fileName);
    log.Update();
    log.Close();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Changes"));
    for (const DataChange& change : changes) {
        rs.AddNew();
        rs.SetField(QStringLiteral("LogID"), entry.id);
        rs.SetField(QStringLiteral("Subject"), ChangeNames::subject(change.subject));
        rs.SetField(QStringLiteral("Kind"), ChangeNames::kind(change.kind));
        setSide(rs, "Old", change.before);
        setSide(rs, "New", change.after);
        rs.Update();
    }
    rs.Close();
    return entry.id;
}

std::vector<ChangeEntry> entries(Database& db) {
    std::vector<ChangeEntry> all;
    if (!db.HasTable(logTable))
        return all;
    for (Recordset rs = db.OpenRecordset(QStringLiteral(
             "SELECT LogID, RefreshedAt, DataDate, FileName FROM ChangeLog ORDER BY LogID"));
         !rs.Eof(); rs.MoveNext())
        all.push_back({rs.Text(0).toInt(), rs.Text(1), rs.Text(2), rs.Text(3)});
    return all;
}

std::vector<DataChange> changesOf(Database& db, int id) {
    std::vector<DataChange> changes;
    if (!db.HasTable(changesTable))
        return changes;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM Changes WHERE LogID = %2")
                                             .arg(selectedColumns())
                                             .arg(id));
         !rs.Eof(); rs.MoveNext()) {
        // Unknown words come back as nullopt.
        const std::optional<ChangeSubject> subject = ChangeNames::subjectNamed(rs.Text(0));
        const std::optional<ChangeKind> kind = ChangeNames::kindNamed(rs.Text(1));
        // A row of a kind this program does not know is left out, not guessed at.
        if (subject && kind)
            changes.push_back({*subject, *kind, side(rs, 2), side(rs, 8)});
    }
    return changes;
}

std::vector<ChangeEntry> entriesSince(Database& db, const QString& date) {
    std::vector<ChangeEntry> all = entries(db);
    // Dates are compared as text, which works because they run from year to day with padded zeros.
    // The limit is cut to the entry's length: for 2024/05/20 an entry of 2024/05 is compared with
    // 2024/05 and kept, since its day is unknown.
    std::erase_if(all, [&](const ChangeEntry& e) { return e.date() < date.left(e.date().size()); });
    return all;
}

} // namespace ChangeLog
