/*
 * Builds the table of old codes in one pass over the Town table.
 */
#include "addressbook/OldCodes.h"

#include "db/DBEngine.h"
#include "db/Database.h"
#include "db/Recordset.h"

OldCodes OldCodes::read(const QString& databasePath) {
    OldCodes old;
    Database db = DBEngine::OpenDatabase(databasePath);
    // DISTINCT drops pairs that several towns share, and the ordering by new code gives each list
    // its order.
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT DISTINCT trim(OldPostCD), NewPostCD FROM Town ORDER BY 1, 2;"));
         !rs.Eof(); rs.MoveNext()) {
        const QString code = rs.Text(0);
        if (code.size() == 3 || code.size() == 5)
            old.codes_[code] << rs.Text(1);
    }
    db.Close();
    return old;
}
