#include "import/DateStamp.h"

// Every row of Update gets the date, and a table without a row gets one: a
// file whose row was lost becomes whole again with its next refresh. Each row
// is written anew under its own row id.
QString dateStampStatement(const QString& yyyymmdd) {
    const QString date = u'\'' + yyyymmdd + u'\'';
    return QStringLiteral("INSERT OR REPLACE INTO [Update] (rowid, [Update]) SELECT rowid, %1 "
                          "FROM [Update] UNION ALL SELECT NULL, %1 WHERE NOT EXISTS "
                          "(SELECT * FROM [Update]);")
        .arg(date);
}
