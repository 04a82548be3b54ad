#pragma once

#include "changes/DataChange.h"

#include <QHash>
#include <QString>

class Database;

// The codes that refreshes took away or changed: what a book converted before
// them is checked against.
namespace ChangedCodes {

// Each code removed, moved or renamed by a refresh of data dated on or after
// the date, "yyyy/MM/dd"; the latest change of a code kept.
QHash<QString, DataChange> since(Database& db, const QString& date);

// The change of the code a book's cell holds, written with a hyphen, 〒 or
// full-width digits, or null where the code has none.
const DataChange* of(const QHash<QString, DataChange>& changed, const QString& cell);

} // namespace ChangedCodes
