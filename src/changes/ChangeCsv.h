#pragma once

#include "changes/ChangeLog.h"

#include <QByteArray>
#include <vector>

// A refresh's changes as a CSV file that Excel opens as it is: UTF-8 with a
// byte-order mark, CR LF, a header of ChangeFields' names, a row a change;
// an item with a comma, a quote or a line break quoted.
QByteArray changeCsv(const ChangeEntry& entry, const std::vector<DataChange>& changes);
