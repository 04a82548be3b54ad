/*
 * Builds the line from cut and padded fields, counting a name character as two columns and a kana
 * character as one.
 */
#include "lines/TownLine.h"

#include "lines/PostalCodeMask.h"
#include "lines/TextPieces.h"

using namespace TextPieces;

QString townLine(const QString& newPostCode, const QString& name, const QString& kana,
                 const QString& oldPostCode) {
    const QString shownName = left(name, 20);
    const QString shownKana = left(kana, 38);
    QString line = postalCodeMask(newPostCode) + blanks(2) + shownName +
                   blanks((20 - shownName.size()) * 2) + shownKana + blanks(38 - shownKana.size()) +
                   left(oldPostCode, 3);
    // "60412" gives "604-12"; characters after the fifth are dropped.
    if (oldPostCode.size() >= 4)
        line += u'-' + mid(oldPostCode, 4, 2);
    return line;
}
