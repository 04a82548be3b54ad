#pragma once

#include <QString>

// Where the main window lists a town: the area group that holds its
// prefecture, the prefecture's code and the city's number (the item data of
// their list items), and the row of the town's first record among the city's
// towns, or -1 for the city alone.
struct TownPlace {
    QString group;
    int prefectureCode = 0;
    int cityNumber = 0;
    int townRow = 0;

    bool operator==(const TownPlace&) const = default;
};
