/*
 * Pads to seven places before splitting, so "6040" becomes "604-0   ".
 */
#include "lines/PostalCodeMask.h"

QString postalCodeMask(const QString& code) {
    const QString places = code.leftJustified(7, u' ');
    return places.left(3) + u'-' + places.mid(3);
}
