#pragma once

#include <QString>
#include <QVariant>

// Conversions of field values as the list handlers need them; a value that does
// not convert is an error, never a silent zero.
namespace Conversions {

// A whole number that fits 32 bits, from a number or a decimal text.
qint32 toLong(const QVariant& value);
// Decimal, at least two digits: 1 gives "01", 47 gives "47".
QString twoDigits(qint32 value);

} // namespace Conversions
