#pragma once

#include "changes/DataChange.h"

#include <QString>
#include <array>
#include <vector>

// How many changes of each kind a refresh made, of towns and of offices.
struct ChangeCounts {
    // By subject, then by kind, in the order of their enums.
    std::array<std::array<int, 4>, 2> counts{};

    static ChangeCounts of(const std::vector<DataChange>& changes);
    int total() const;
    // "町域: 追加 5、削除 2、名称変更 2 / 事業所: 追加 1", the kinds of none left
    // out; "変更はありません" when there are none.
    QString text() const;
};

class Database;

// The counts of the last refresh recorded, as text; "" where none is.
QString lastChangeText(Database& db);
