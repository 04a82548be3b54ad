#pragma once

#include <QString>
#include <vector>

// The area groups and their prefectures as the delivered file holds them: the
// eight regions of Japan, each prefecture with its two-digit code, in code order.
struct AreaRow {
    QString group;
    QString name;
    QString code;
};

std::vector<AreaRow> loadAreaGroups();
