/*
 * Runs the whole CSV file through ImportState and then stamps the date, between one BeginTrans and
 * one CommitTrans; an exception on the way leaves before the commit.
 */
#include "import/CsvFileImport.h"

#include "db/DBEngine.h"
#include "import/DateStamp.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"

void importCsvFile(const QString& database, const QString& csv, const QString& date) {
    Database db = DBEngine::OpenDatabase(database);
    db.BeginTrans();
    ImportState state;
    state.OpenResultSets(db);
    InputChannel input;
    input.Open(csv);
    state.ImportLoop(input);
    state.CloseResultSets();
    if (!date.isEmpty())
        db.Execute(dateStampStatement(date));
    db.CommitTrans();
}
