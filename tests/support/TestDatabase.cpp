#include "TestDatabase.h"

#include "Cp932Text.h"
#include "DBEngine.h"
#include "DeliveredDatabase.h"
#include "ImportState.h"
#include "InputChannel.h"

#include <QTemporaryFile>

namespace TestDatabase {

void createDelivered(const QString& path, const QVariant& date) {
    createDatabase(path, loadAreaGroups(), date);
}

void createWithAreas(const QString& path, const std::vector<AreaRow>& areas, const QVariant& date) {
    createDatabase(path, areas, date);
}

void importCsv(const QString& path, const QString& csv) {
    QTemporaryFile file;
    if (!file.open())
        return;
    file.write(Cp932Text::encode(csv));
    file.flush();
    Database db = DBEngine::OpenDatabase(path);
    ImportState state;
    state.OpenResultSets(db);
    InputChannel input;
    input.Open(file.fileName());
    state.ImportLoop(input);
}

void execute(const QString& path, const QString& statement) {
    Database db = DBEngine::OpenDatabase(path);
    db.Execute(statement);
}

QStringList column(const QString& path, const QString& statement, const QString& name) {
    Database db = DBEngine::OpenDatabase(path);
    Recordset rs = db.OpenRecordset(statement);
    QStringList values;
    for (; !rs.Eof(); rs.MoveNext())
        values << rs.Field(name).toString();
    return values;
}

} // namespace TestDatabase
