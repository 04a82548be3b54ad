#pragma once

#include <QString>

// The old and the new postal code as the Town table keeps them. A value that
// cannot be a postal code is an error naming the record, never stored.
namespace PostalCodes {

// Every blank removed; one or two digits filled with zeros to three.
// `where` names the record for an error, as "KEN_ALL.CSV のレコード 12".
QString oldCode(const QString& item, const QString& where);
// A whole number, blanks around it ignored, written with at least seven digits.
QString newCode(const QString& item, const QString& where);

} // namespace PostalCodes
