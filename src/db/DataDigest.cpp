/*
 * Keeps digests as rows of DataDigest, where the highest rowid of a part marks its current one.
 * Storing adds a row and leaves the older ones; forgetting deletes a part's rows, all of them or
 * those up to a mark. A mark taken with dataDigestsKept before storing therefore spares the new
 * row when the old ones are dropped.
 */
#include "db/DataDigest.h"

#include "db/Database.h"

namespace {

const QString tableName = QStringLiteral("DataDigest");

QString partName(DataPart part) {
    return part == DataPart::Towns ? QStringLiteral("Town") : QStringLiteral("Office");
}

} // namespace

std::optional<DataDigest> DataDigest::of(Database& db, DataPart part) {
    if (!db.HasTable(tableName))
        return std::nullopt;
    // A blob of hashes is read where it lies, not through the result set,
    // which would hold it once more.
    Recordset rs = db.OpenRecordset(
        QStringLiteral(
            "SELECT Format, Records, Source, CASE WHEN typeof(Hashes) = 'blob' THEN NULL "
            "ELSE Hashes END, Made, rowid, typeof(Hashes) = 'blob' FROM DataDigest "
            "WHERE rowid = (SELECT max(rowid) FROM DataDigest WHERE Data = '%1')")
            .arg(partName(part)));
    // With no row for the part, max(rowid) is null, which equals no rowid, so the result is empty.
    if (rs.Eof())
        return std::nullopt;
    const QDate made = QDate::fromString(rs.Text(4), Qt::ISODate);
    const DataDates dates = DataDates::of(db);
    // Two invalid dates compare equal: a digest stored without a date is accepted when DataDate
    // has none for the part either.
    if (made != (part == DataPart::Towns ? dates.towns : dates.offices))
        return std::nullopt;
    // Column 6 tells whether Hashes is a blob. If so, column 3 was made null by the CASE, and the
    // blob is fetched by the rowid in column 5.
    const QByteArray hashes =
        rs.Field(6).toInt() != 0
            ? db.ReadBlob(tableName, QStringLiteral("Hashes"), rs.Field(5).toLongLong())
            : rs.Field(3).toByteArray();
    return DataDigest{rs.Text(0), rs.Field(1).toLongLong(), rs.Text(2), hashes, made};
}

void DataDigest::store(Database& db, DataPart part) const {
    db.CreateIfMissing(tableName);
    // None is read: a result set that only adds.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM DataDigest WHERE rowid = 0"));
    rs.AddNew();
    rs.SetField(QStringLiteral("Data"), partName(part));
    rs.SetField(QStringLiteral("Format"), format);
    rs.SetField(QStringLiteral("Records"), records);
    rs.SetField(QStringLiteral("Source"), source);
    // A bare QByteArray could convert to the parameter types of other overloads; the QVariant
    // settles which is called.
    rs.SetField(QStringLiteral("Hashes"), QVariant(hashes));
    rs.SetField(QStringLiteral("Made"), made.isValid() ? made.toString(Qt::ISODate) : QString());
    rs.Update();
}

qint64 dataDigestsKept(Database& db) {
    if (!db.HasTable(tableName))
        return 0;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT max(rowid) FROM DataDigest"));
    // An aggregate gives one row even for an empty table; its null reads as 0, a mark below the
    // rowids SQLite assigns by itself.
    return rs.Field(0).toLongLong();
}

void forgetDataDigest(Database& db, DataPart part, std::optional<qint64> kept) {
    if (!db.HasTable(tableName))
        return;
    QString statement =
        QStringLiteral("DELETE FROM DataDigest WHERE Data = '%1'").arg(partName(part));
    // With a mark of 4, rows 1 to 4 of the part go and a row 5 stored since stays.
    if (kept)
        statement += QStringLiteral(" AND rowid <= %1").arg(*kept);
    db.Execute(statement);
}
