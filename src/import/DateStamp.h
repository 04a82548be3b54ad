#pragma once

#include <QString>

// The statement that stamps the date of a refresh into the Update row; it
// makes the row when the table has none.
QString dateStampStatement(const QString& yyyymmdd);
