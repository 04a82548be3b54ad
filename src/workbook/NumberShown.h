#pragma once

#include <QString>

// A number of a workbook's cell as the spreadsheet shows it.
namespace NumberShown {

// In a general cell: whole numbers with all their digits (a code kept as a
// number), others as briefly as they are exact.
QString general(double value);
// In a cell of the number format given by its built-in number and its code:
// dates and times as 2027/01/03 13:05:00 (a day's number counted from
// 1899-12-30), digits formatted by a pattern of 0s and dashes as a code
// (000-0000 gives 095-0045 for 950045), else as general.
QString formatted(double value, size_t id, const QString& code);

} // namespace NumberShown
