#pragma once

#include <QString>

// Where the main window lists a town, told by what the town is, never by a
// row or a number that another import would give otherwise: the area group
// that holds its prefecture, the prefecture's code, the city's name and
// reading, and the postal code and name of the town's first record; an empty
// town code for the city alone.
struct TownPlace {
    QString group;
    int prefectureCode = 0;
    QString cityName;
    QString cityKana;
    QString townCode;
    QString townName;

    bool operator==(const TownPlace&) const = default;
};
