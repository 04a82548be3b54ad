#pragma once

#include <QString>

// One record of the postal authority's KEN_ALL.CSV as its file holds it, the
// items in the file's order; the six flags after them are 0.
QString kenAllRecord(const QString& gov, const QString& oldCode, const QString& newCode,
                     const QString& prefKana, const QString& cityKana, const QString& townKana,
                     const QString& pref, const QString& city, const QString& town);
