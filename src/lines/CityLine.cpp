/*
 * Counts two columns for each character missing from 16: a three-character name gets 26 blanks.
 */
#include "lines/CityLine.h"

#include "lines/TextPieces.h"

QString cityLine(const QString& name, const QString& kana) {
    const qsizetype fill = name.size() <= 16 ? (16 - name.size()) * 2 : 1;
    return name + TextPieces::blanks(fill) + kana;
}
