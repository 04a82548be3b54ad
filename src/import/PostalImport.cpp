#include "import/PostalImport.h"

#include "db/DBEngine.h"
#include "db/Transaction.h"
#include "import/DateStamp.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"

void refillPostalTables(Database& db, InputChannel& input, ImportState& state) {
    db.Execute(QStringLiteral("Delete AdDiv.* FROM AdDiv"));
    db.Execute(QStringLiteral("Delete Cities.* FROM Cities"));
    db.Execute(QStringLiteral("Delete Town.* FROM Town"));
    state.OpenResultSets(db);
    state.ImportLoop(input);
    input.Close();
    state.CloseResultSets();
}

void importPostalFile(Database& db, InputChannel& input, ImportState& state, const QString& date) {
    Transaction transaction(db);
    refillPostalTables(db, input, state);
    if (!date.isEmpty())
        db.Execute(dateStampStatement(date));
    transaction.commit();
}

void importPostalFile(const QString& database, const QString& csv, const QString& date) {
    Database db = DBEngine::OpenDatabase(database);
    InputChannel input;
    input.Open(csv);
    ImportState state;
    importPostalFile(db, input, state, date);
}
