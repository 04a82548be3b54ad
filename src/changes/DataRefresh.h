#pragma once

#include "import/Refresh.h"

#include <QString>
#include <optional>

class Database;
class ImportState;
class InputChannel;

// The refresh of the postal data from the file at path, open on input: a
// monthly difference file, with the other file of its month's pair where it
// lies beside it, is applied to the data (refreshByDifference); any other
// postal file replaces its tables (importRecordingChanges). Either way the
// change is recorded. Returns the change log entry's id.
int refreshPostalData(Database& db, InputChannel& input, ImportState& state, const QString& path,
                      const QString& date, const QString& refreshedAt);

// What a refresh by a difference file asks before it changes anything; none
// for any other file.
std::optional<QString> differenceQuestion(const QString& path);

// The refresh's steps (import/Refresh.h) that record what it changed and
// take difference files as such.
RefreshSteps recordingRefresh();
