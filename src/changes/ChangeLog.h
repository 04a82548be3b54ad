#pragma once

#include "changes/DataChange.h"

#include <QString>
#include <vector>

class Database;

// One refresh as the log keeps it.
struct ChangeEntry {
    int id = 0;
    // When the refresh ran, "yyyy/MM/dd HH:mm:ss".
    QString refreshedAt;
    // The date of the data it brought, "yyyy/MM/dd", or "yyyy/MM" where only
    // the month is known; empty where it is not known.
    QString dataDate;
    // The file (or files) it read.
    QString fileName;

    // The date the entry is found by: the data's, else the refresh's.
    QString date() const { return dataDate.isEmpty() ? refreshedAt.left(10) : dataDate; }
    bool operator==(const ChangeEntry&) const = default;
};

// What each refresh changed, kept in the database in two tables of their own,
// ChangeLog (an entry a refresh) and Changes (its changes), beside the postal
// tables; a database without them has no history yet.
namespace ChangeLog {

// Adds the refresh with its changes within the caller's transaction, the
// tables made first where the file has none; returns the entry's id.
int record(Database& db, ChangeEntry entry, const std::vector<DataChange>& changes);

// Every refresh recorded, the oldest first.
std::vector<ChangeEntry> entries(Database& db);
std::vector<DataChange> changesOf(Database& db, int id);

// The entries whose date() is on or after the date, "yyyy/MM/dd".
std::vector<ChangeEntry> entriesSince(Database& db, const QString& date);

} // namespace ChangeLog
