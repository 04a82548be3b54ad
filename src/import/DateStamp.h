#pragma once

#include <QString>

// The statement that stamps the date of a refresh into the one Update row.
QString dateStampStatement(const QString& yyyymmdd);
