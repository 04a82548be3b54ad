#pragma once

#include <QString>
#include <functional>

// The old and the new postal code as the Town table keeps them. A value that
// cannot be a postal code is an error naming the record, never stored.
namespace PostalCodes {

// Names the record for an error, as "KEN_ALL.CSV のレコード 12"; it is asked
// only when a value is refused.
using Place = std::function<QString()>;

// Every blank removed; one or two digits filled with zeros to three.
QString oldCode(const QString& item, const Place& where);
// A whole number, blanks around it ignored, written with at least seven digits.
QString newCode(const QString& item, const Place& where);

} // namespace PostalCodes
