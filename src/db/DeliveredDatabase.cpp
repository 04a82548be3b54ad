/*
 * Creates a database file through Schema, reopens it with DBEngine and fills two of its tables
 * through result sets.
 */
#include "db/DeliveredDatabase.h"

#include "db/DBEngine.h"
#include "db/Schema.h"

void createDatabase(const QString& path, const std::vector<AreaRow>& areas, const QVariant& date) {
    Schema::createDatabaseFile(path);
    Database db = DBEngine::OpenDatabase(path);
    Recordset areaRows = db.OpenRecordset(QStringLiteral("SELECT * From Areas"));
    for (const AreaRow& area : areas) {
        // No transaction is open here, so each Update writes its row before the next AddNew.
        areaRows.AddNew();
        areaRows.SetField(QStringLiteral("Group"), area.group);
        areaRows.SetField(QStringLiteral("AdDivName"), area.name);
        areaRows.SetField(QStringLiteral("AdDivCD"), area.code);
        areaRows.Update();
    }
    Recordset update = db.OpenRecordset(QStringLiteral("SELECT * From [Update]"));
    update.AddNew();
    update.SetField(QStringLiteral("Update"), date);
    update.Update();
    db.Close();
}
