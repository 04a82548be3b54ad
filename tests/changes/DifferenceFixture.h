#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Difference files made from two months of a postal file, and the rows of a
// database as a comparison of two refreshes needs them.
namespace DifferenceFixture {

// The lines of the postal file in the zip archive, without their line ends.
QList<QByteArray> linesOf(const QString& zip);
// The records of `from` that `to` lacks (each as often as it lacks it), in
// the order of `from`: what a month's file of removals holds, given `to` as
// the next month and `from` as the month before; swapped, the additions.
QList<QByteArray> missingFrom(const QList<QByteArray>& from, const QList<QByteArray>& to,
                              int keyItems);
// The town record with its items 14 and 15 set, as a difference file marks it.
QByteArray marked(const QByteArray& line, const char* update, const char* reason);
// Writes the lines with CR LF after each.
void write(const QString& path, const QList<QByteArray>& lines);

// Each town row: its prefecture, city and reading of the city, then the row's
// codes, reading and name, "|"-joined, sorted. Japan Post places a town a
// month adds among its city's towns in an order of its own, which a
// difference file does not carry; the rows are the same.
QStringList townRows(Database& db);
// The towns as the lookup reads them, split records joined, sorted: the
// records of a split town stand together.
QStringList joinedTowns(Database& db);
// Each office row's items, sorted.
QStringList officeRows(Database& db);

// The first line where two lists differ, or "" where they are equal.
QString firstDifference(const QStringList& a, const QStringList& b);

} // namespace DifferenceFixture
