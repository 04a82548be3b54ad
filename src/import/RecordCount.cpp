/*
 * Measures a postal file or an open database by its records and prefectures, and compares the two
 * so that a refresh can ask before it replaces much data with little.
 */
#include "import/RecordCount.h"

#include "base/CsvSyntax.h"
#include "db/Database.h"
#include "import/InputChannel.h"

#include <bitset>

RecordCount RecordCount::ofFile(InputChannel& input) {
    RecordCount count;
    std::bitset<100> prefectures;
    input.forEachLine([&](QByteArrayView line) {
        qsizetype at = 0;
        while (at < line.size() && CsvSyntax::isBlank(line[at]))
            ++at;
        if (at == line.size())
            return;
        ++count.records;
        if (line[at] == '"')
            ++at;
        // A line whose code does not start with two digits still counts as a record, but adds no
        // prefecture. Two digits give 0 to 99, which the 100 bits cover: "13101 sets bit 13.
        if (at + 1 < line.size() && line[at] >= '0' && line[at] <= '9' && line[at + 1] >= '0' &&
            line[at + 1] <= '9')
            prefectures.set(static_cast<size_t>((line[at] - '0') * 10 + (line[at + 1] - '0')));
    });
    count.prefectures = static_cast<int>(prefectures.count());
    return count;
}

RecordCount RecordCount::ofDatabase(Database& db, bool offices) {
    RecordCount count;
    const QString table = offices ? QStringLiteral("Office") : QStringLiteral("Town");
    // Without the table both counts stay 0, and no file is far fewer than that.
    if (!db.HasTable(table))
        return count;
    Recordset rows = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS n FROM %1").arg(table));
    count.records = rows.Field(QStringLiteral("n")).toLongLong();
    // The towns' prefectures are the few rows of AdDiv, read instead of every town.
    Recordset codes = db.OpenRecordset(QStringLiteral("SELECT DISTINCT AdDivCD FROM %1")
                                           .arg(offices ? table : QStringLiteral("AdDiv")));
    for (; !codes.Eof(); codes.MoveNext())
        ++count.prefectures;
    return count;
}

bool RecordCount::farFewerThan(const RecordCount& database) const {
    // In whole numbers, without rounding: against 1000 records, 899 is far fewer (8990 < 9000) and
    // 900 is not.
    return prefectures < database.prefectures || records * 10 < database.records * 9;
}
