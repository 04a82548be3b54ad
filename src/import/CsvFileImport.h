#pragma once

#include <QString>

// Imports a postal-code CSV file into the data tables of a database through
// the program's own import, in one transaction; with a date, it is stamped in
// the same transaction.
void importCsvFile(const QString& database, const QString& csv, const QString& date = QString());
