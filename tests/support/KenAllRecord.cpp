/*
 * Builds one CSV line in which all the strings but the first are quoted; they go in unescaped.
 */
#include "support/KenAllRecord.h"

QString kenAllRecord(const QString& gov, const QString& oldCode, const QString& newCode,
                     const QString& prefKana, const QString& cityKana, const QString& townKana,
                     const QString& pref, const QString& city, const QString& town) {
    // One arg call fills all nine places at once, so a "%2" inside a value stays as it is.
    return QStringLiteral(
               "%1,\"%2\",\"%3\",\"%4\",\"%5\",\"%6\",\"%7\",\"%8\",\"%9\",0,0,0,0,0,0\r\n")
        .arg(gov, oldCode, newCode, prefKana, cityKana, townKana, pref, city, town);
}
