#pragma once

#include <QString>

// The address line of the text box: a 10-character postal-code field, then the
// prefecture, the city and the town, with no separator between them.
namespace AddressLine {

// After a prefecture is chosen: the postal-code field of the current line,
// filled up to 10 characters, then the prefecture.
QString afterPrefecture(const QString& current, const QString& prefecture);
// After a city is chosen: 10 blanks, the prefecture and the city part of the
// city line (its first 16 characters, leading blanks removed).
QString afterCity(const QString& prefecture, const QString& cityLine);
// After a town is chosen: the town line's postal code and two blanks, the
// prefecture, the city name and, unless the code ends in 00, the town name cut
// at 16 characters.
QString afterTown(const QString& townLine, const QString& prefecture, const QString& cityLine);

} // namespace AddressLine
