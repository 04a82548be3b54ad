#pragma once

#include <QString>

// Postal files of many times the national data for benchmarks of how a cost
// grows. Each prefecture's records come in one run, as in the national file:
// first its own, then each copy of them. Within copy k (1, 2, ...) every
// record is new: its city gets a local-government code of its own, one the
// prefecture does not use, and both postal codes get 250 × k added to their
// first three digits (modulo 1000), the rest of the record as it was.
namespace RepeatedData {

// Writes the records of the national CSV `times` times over to the output;
// false, said on standard error, when the file has a record of another form
// or a prefecture has too many cities for its copies to get codes.
bool write(const QString& nationalCsv, const QString& output, int times);

} // namespace RepeatedData
