#include "TestDatabase.h"

#include "DBEngine.h"
#include "DeliveredDatabase.h"

namespace TestDatabase {

void createDelivered(const QString& path, const QVariant& date) {
    createDatabase(path, loadAreaGroups(), date);
}

void createWithAreas(const QString& path, const std::vector<AreaRow>& areas, const QVariant& date) {
    createDatabase(path, areas, date);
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
