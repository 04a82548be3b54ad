#pragma once

#include "changes/DataChange.h"

#include <QHash>
#include <QString>
#include <vector>

// The order the changes' cities come in: each city where it was first added.
class CityOrder {
public:
    void add(QStringView prefecture, QStringView city);
    // A city's place; 0 for one never added.
    size_t placeOf(const ComparedItem& item) const;

private:
    QHash<QString, size_t> places_;
    QString lastPrefecture_;
    QString lastCity_;
};

// The changes from one data set to another of the same subject: items found
// alike in both are left out; of the rest, an item of the old data and one of
// the new are the same item moved when they are the same town in its city
// (or the same office by its name) under another code or at
// another address, then renamed when they share a code; what is left was
// removed or added. Where several could pair, they pair in the order given.
// The changes come grouped by prefecture and city, in the order the new data
// (then the old) lists them.
std::vector<DataChange> compareData(ChangeSubject subject, const std::vector<ComparedItem>& before,
                                    const std::vector<ComparedItem>& after);
// The same with the cities in the order given, for lists that hold only some
// of the items of two data sets: the cities of all of them, those of the new
// data first, each in the order its data lists it.
std::vector<DataChange> compareData(ChangeSubject subject, const std::vector<ComparedItem>& before,
                                    const std::vector<ComparedItem>& after,
                                    const CityOrder& cities);
