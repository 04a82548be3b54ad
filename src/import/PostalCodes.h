#pragma once

#include <QString>
#include <functional>

// The old and the new postal code as the Town table keeps them. A value that
// cannot be a postal code is an error naming the record, never stored.
namespace PostalCodes {

// Names the record for an error, as "KEN_ALL.CSV のレコード 12"; it is asked
// only when a value is refused.
using Place = std::function<QString()>;

// Each writes the code into code, reusing its room: an import that keeps one
// string for each allocates none per record.

// Every blank removed; one or two digits filled with zeros to three.
void oldCode(const QString& item, const Place& where, QString& code);
// A whole number, blanks around it ignored, written with at least seven digits.
void newCode(const QString& item, const Place& where, QString& code);

} // namespace PostalCodes
