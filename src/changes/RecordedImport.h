#pragma once

#include "changes/DataChange.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Database;
class ImportState;
class InputChannel;

// The date the data of the subject was made, "yyyy/MM/dd", or "" where the
// database does not know it.
QString dataDateOf(Database& db, ChangeSubject subject);

// The import of a postal file (importPostalFile) that also records what it
// changed in the change log, all in one transaction: the items of the
// subject as they were, the import, the date stamp, the comparison with the
// items as they are now, and the log's entry, made at `refreshedAt`
// ("yyyy/MM/dd HH:mm:ss") with the date the data was made where it is known
// (the input's, unless made is given). A failure anywhere leaves the database
// as it was. Returns the entry's id.
int importRecordingChanges(Database& db, InputChannel& input, ImportState& state,
                           const QString& path, const QString& date, const QString& refreshedAt,
                           const QDate& made = QDate());

// The import of several postal files (importPostalFiles: the national
// files) that records what they changed, of both subjects, in one entry made
// at `refreshedAt`, all in the import's one transaction.
void importFilesRecordingChanges(Database& db, InputChannel& input, ImportState& state,
                                 const std::vector<QString>& paths, const QString& date,
                                 const QString& refreshedAt,
                                 const std::function<void(size_t)>& beginning);
