#include "import/PostalImport.h"

#include "db/DBEngine.h"
#include "db/Transaction.h"
#include "import/DateStamp.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"

#include <optional>

namespace {

// The tables are made anew where a database made before holds them too
// narrow for the items of the file; otherwise each is emptied by one statement.
void emptyTable(Database& db, const QString& table) {
    db.ProvideTable(table);
    db.Execute(QStringLiteral("Delete %1.* FROM %1").arg(table));
}

} // namespace

void refillPostalTables(Database& db, InputChannel& input, ImportState& state) {
    // An empty file is a town file without towns: it empties the town tables.
    std::optional<PostalFileReader> reader;
    if (!input.Eof())
        reader.emplace(input);
    if (reader && reader->kind() == PostalFileKind::Jigyosyo) {
        emptyTable(db, QStringLiteral("Office"));
        state.OpenOfficeResultSet(db);
        state.OfficeLoop(*reader);
    } else {
        for (const char* table : {"AdDiv", "Cities", "Town"})
            emptyTable(db, QLatin1String(table));
        state.OpenResultSets(db);
        if (reader)
            state.ImportLoop(*reader);
    }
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
    input.Open(csv, InputChannel::Encoding::FromContent);
    ImportState state;
    importPostalFile(db, input, state, date);
}
