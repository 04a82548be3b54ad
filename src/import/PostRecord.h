#pragma once

#include <QString>

// One record of a town file (KEN_ALL.CSV, utf_ken_all.csv): 15 items in file
// order.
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
};
