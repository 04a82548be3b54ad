#include "support/TestDatabase.h"

#include "db/DBEngine.h"
#include "db/DeliveredDatabase.h"
#include "import/PostalImport.h"
#include "support/Cp932Text.h"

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
    importPostalFile(path, file.fileName());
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
