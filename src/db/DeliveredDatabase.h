#pragma once

#include "db/AreaGroups.h"

#include <QString>
#include <QVariant>
#include <vector>

// Makes a new database file with the program's five tables, the given area
// rows in their order, and the one Update row holding the date (null allowed).
void createDatabase(const QString& path, const std::vector<AreaRow>& areas, const QVariant& date);
