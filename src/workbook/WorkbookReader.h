#pragma once

#include "workbook/WorkbookSheet.h"

#include <QString>

// Excel (.xlsx) and OpenDocument (.ods) workbooks read with liborcus: the
// names of the sheets and the cells of one, strings, numbers as their
// digits, booleans, dates and the values formulas last gave.
namespace WorkbookReader {

// Reads the sheet `index` (from 0) of the workbook at path; an AppError
// names the file, and the sheet and row where one is at fault: no workbook,
// an encrypted one, one inflating past the bound, a sheet of more rows or
// columns than Excel's, a cell longer than Excel's, a string that its table
// lacks.
WorkbookSheet read(const QString& path, int index = 0);
// The same on the workbook's bytes already read; `path` names them in
// messages.
WorkbookSheet fromBytes(const QString& path, const QByteArray& bytes, int index = 0);

} // namespace WorkbookReader
