/*
 * Cuts list lines at fixed positions, so it depends on the layouts that cityLine() and townLine()
 * build.
 */
#include "lines/AddressLine.h"

#include "lines/TextPieces.h"

using namespace TextPieces;

namespace AddressLine {

QString afterPrefecture(const QString& current, const QString& prefecture) {
    const QString field = left(current, 10);
    return field + blanks(10 - field.size()) + prefecture;
}

QString afterCity(const QString& prefecture, const QString& cityLine) {
    return blanks(10) + prefecture + trimLeft(left(cityLine, 16));
}

QString afterTown(const QString& townLine, const QString& prefecture, const QString& cityLine) {
    QString line = left(townLine, 10) + prefecture + trimRight(left(cityLine, 16));
    // Characters 7 and 8 end the masked code: "604-0983" gives "83", so the town, from character
    // 11, is added.
    if (mid(townLine, 7, 2) != QLatin1String("00"))
        line += trimRight(mid(townLine, 11, 16));
    return line;
}

} // namespace AddressLine
