/*
 * Keeps the dates of the two parts as rows of DataDate, found by the part's name, and formats a
 * date for display. Writing and reading both take the name from partName, which is what ties a
 * stored row to its field.
 */
#include "db/DataDates.h"

#include "db/Database.h"
#include "db/Dialect.h"

#include <QString>

namespace {

const char* const tableName = "DataDate";
// Dates are kept as ISO text, which sorts and reads back unchanged.
const Qt::DateFormat stored = Qt::ISODate;

// These texts are keys in stored files: a changed one would no longer match the rows already
// there.
QString partName(DataPart part) {
    return part == DataPart::Towns ? QStringLiteral("Town") : QStringLiteral("Office");
}

} // namespace

DataDates DataDates::of(Database& db) {
    DataDates dates;
    if (!db.HasTable(QString::fromUtf8(tableName)))
        return dates;
    Recordset rows = db.OpenRecordset(QStringLiteral("SELECT Data, Made FROM DataDate"));
    for (; !rows.Eof(); rows.MoveNext()) {
        // Empty or unreadable text gives an invalid date, the same result as no row.
        const QDate made = QDate::fromString(rows.Text(1), stored);
        if (rows.Text(0) == partName(DataPart::Towns))
            dates.towns = made;
        else if (rows.Text(0) == partName(DataPart::Offices))
            dates.offices = made;
    }
    return dates;
}

void recordDataDate(Database& db, DataPart part, const QDate& made) {
    db.CreateIfMissing(QString::fromUtf8(tableName));
    const QString data = Dialect::quoteText(partName(part));
    // Deleting first leaves no second row for the part, and is all that happens when the new date
    // is invalid.
    db.Execute(QStringLiteral("DELETE FROM DataDate WHERE Data = '%1'").arg(data));
    if (made.isValid())
        db.Execute(QStringLiteral("INSERT INTO DataDate (Data, Made) VALUES ('%1', '%2')")
                       .arg(data, made.toString(stored)));
}

QString japaneseDate(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}
