#pragma once

#include "import/InputChannel.h"

#include <QString>

// One record of the postal-code CSV file: 15 items in file order.
struct PostRecord {
    QString GovCD;
    QString OldPostCD;
    QString NewPostCD;
    QString AdDivKanaName;
    QString CitiesKanaName;
    QString TownKanaName;
    QString AdDivName;
    QString CitiesName;
    QString TownName;
    QString Flag1;
    QString Flag2;
    QString Flag3;
    QString Flag4;
    QString Flag5;
    QString Flag6;

    // Reads the next 15 items, whatever lines they stand on.
    void read(InputChannel& input, qint64 recordNumber);
};
