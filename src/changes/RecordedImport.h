#pragma once

#include "changes/DataChange.h"

#include <QDate>
#include <QString>
#include <functional>

class Database;
class ImportState;
class InputChannel;

// The date the data of the subject was made, "yyyy/MM/dd", or "" where the
// database does not know it.
QString dataDateOf(Database& db, ChangeSubject subject);

// The subject a postal file refreshes, told by its first record as the
// import tells it: the offices for JIGYOSYO.CSV, else the towns (a file the
// import will refuse included, so that the import says why).
ChangeSubject subjectOfFile(const QString& path);

// The import of a postal file (importPostalFile) that also records what it
// changed in the change log, all in one transaction: the items of the
// subject as they were, the import, the date stamp, the comparison with the
// items as they are now, and the log's entry, made at `refreshedAt`
// ("yyyy/MM/dd HH:mm:ss") with the date the data was made where it is known
// (the input's, unless made is given). A failure anywhere leaves the database
// as it was. Returns the entry's id.
// Runs an import of several files (the national files), which commits on its
// own, between the items of both subjects as they were and as they are, and
// records the change of both, made now, in a transaction of its own.
void recordChangesAround(Database& db, const QString& files, const QString& refreshedAt,
                         const std::function<void()>& import);

int importRecordingChanges(Database& db, InputChannel& input, ImportState& state,
                           const QString& path, const QString& date, const QString& refreshedAt,
                           const QDate& made = QDate());
