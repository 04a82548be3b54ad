/*
 * Cuts difference files out of monthly postal archives and flattens database tables into text that
 * tests can compare. The file half works on raw bytes: lines come out of an archive, those absent
 * from another month are picked out, marked and written, with no decoding in between. The database
 * half joins the items of each record with "|" and sorts the result, so that two databases compare
 * equal whatever order their rows are stored in. No state is kept between calls.
 */
#include "DifferenceFixture.h"

#include "db/Database.h"
#include "import/ZipMember.h"
#include "lookup/TownSource.h"
#include "support/TestFiles.h"

#include <QHash>

namespace DifferenceFixture {

QList<QByteArray> linesOf(const QString& zip) {
    QList<QByteArray> lines;
    // A file that ends in a line end gives an empty last piece, which the check below drops
    // together with blank lines.
    for (QByteArray line : ZipMember::readAll(zip, zip).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

namespace {

// Splits at each comma, quoted or not; a line with fewer items than keyItems is its own whole key.
QByteArray key(const QByteArray& line, int keyItems) {
    return line.split(',').mid(0, keyItems).join(',');
}

} // namespace

QList<QByteArray> missingFrom(const QList<QByteArray>& from, const QList<QByteArray>& to,
                              int keyItems) {
    // Counts rather than a set, so that repeats matter: with A twice in `from` and once in `to`,
    // the first A uses up the count and the second is missing.
    QHash<QByteArray, int> counts;
    for (const QByteArray& line : to)
        ++counts[key(line, keyItems)];
    QList<QByteArray> missing;
    for (const QByteArray& line : from) {
        // A key not seen before is inserted with 0 and so counts as missing.
        int& n = counts[key(line, keyItems)];
        if (n > 0)
            --n;
        else
            missing << line;
    }
    return missing;
}

QByteArray marked(const QByteArray& line, const char* update, const char* reason) {
    QList<QByteArray> items = line.split(',');
    // Indexes start at 0, so these are items 14 and 15; the line must have at least 15 items.
    items[13] = update;
    items[14] = reason;
    return items.join(',');
}

void write(const QString& path, const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    TestFiles::write(path, bytes);
}

QStringList townRows(Database& db) {
    // Filled before the cities, whose text takes the prefecture's name from here.
    QHash<QString, QString> prefectures;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT AdDivCD, AdDivName FROM AdDiv"));
         !rs.Eof(); rs.MoveNext())
        prefectures.insert(rs.Text(0), rs.Text(1));
    QHash<QString, QString> cities;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT CitiesCD, AdDivCD, CitiesName, CiTiesKanaName FROM Cities"));
         !rs.Eof(); rs.MoveNext())
        cities.insert(rs.Text(0), rs.Text(1) + u'|' + prefectures.value(rs.Text(1)) + u'|' +
                                      rs.Text(2) + u'|' + rs.Text(3));
    QStringList rows;
    for (Recordset rs = db.OpenRecordset(QStringLiteral(
             "SELECT CitiesCD, NewPostCD, OldPostCD, TownKanaName, TownName FROM Town"));
         !rs.Eof(); rs.MoveNext())
        rows << cities.value(rs.Text(0), QStringLiteral("(no city)")) + u'|' + rs.Text(1) + u'|' +
                    rs.Text(2) + u'|' + rs.Text(3) + u'|' + rs.Text(4);
    rows.sort();
    return rows;
}

QStringList joinedTowns(Database& db) {
    const TownSource source(db);
    QStringList towns;
    for (size_t i = 0; i < source.count(); ++i)
        towns << QStringList{source.code(i).toString(), source.prefecture(i), source.cityName(i),
                             source.townName(i).toString(), source.townKana(i).toString()}
                     .join(u'|');
    towns.sort();
    return towns;
}

QStringList officeRows(Database& db) {
    QStringList rows;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Office")); !rs.Eof();
         rs.MoveNext()) {
        QStringList items;
        // Items are taken by position from SELECT *, so the order of the table's columns is part
        // of the text.
        for (int i = 0; i < 14; ++i)
            items << rs.Text(i);
        rows << items.join(u'|');
    }
    rows.sort();
    return rows;
}

QString firstDifference(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return QStringLiteral("row %1: %2 / %3").arg(i).arg(a[i], b[i]);
    // Reached when the shorter list equals the start of the longer one, where only the lengths
    // tell them apart.
    if (a.size() != b.size())
        return QStringLiteral("%1 rows / %2 rows").arg(a.size()).arg(b.size());
    return {};
}

} // namespace DifferenceFixture
