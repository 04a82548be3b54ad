#pragma once

#include "changes/DifferenceRecords.h"

#include <QString>
#include <QStringList>
#include <vector>

class Database;
class ImportState;

// A refresh by Japan Post's monthly difference files: the records of a
// removal file are taken out of the data and those of an addition file put
// in, each town where the file of the month lists it among its city's towns,
// the cities and prefectures that come or go with them made or deleted; the
// date stamped and the change recorded in the change log, all in one
// transaction. A record to remove that the data does not hold, or one to add
// that it holds already, refuses the whole with the record named, and so do
// files that are not one month's pair of one postal file, and a month older
// than the data's. Returns the log entry's id.
int applyDifferences(Database& db, ImportState& state, const std::vector<DifferenceRecords>& files,
                     const QString& date, const QString& refreshedAt);

// The same from the files (differenceFiles), each read whole before anything
// changes.
int refreshByDifference(Database& db, ImportState& state, const QStringList& paths,
                        const QString& date, const QString& refreshedAt);
