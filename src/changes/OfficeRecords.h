#pragma once

#include "changes/DataChange.h"
#include "lookup/PackedTexts.h"

#include <cstdint>
#include <vector>

class Database;

// The offices of a data set as the change log compares them (code,
// prefecture, city, name, reading and address), kept compactly in the order
// of the file, each with a hash of all of it, so that only the offices found
// in one data set and not in the other are compared item by item.
class OfficeRecords {
public:
    // None yet: the offices are added as an import writes them.
    OfficeRecords() = default;
    // The offices of Office; none where the database has no Office table.
    static OfficeRecords of(Database& db);

    void add(QStringView code, QStringView prefecture, QStringView city, QStringView name,
             QStringView kana, QStringView place);
    size_t size() const { return rows_.size(); }

private:
    friend std::vector<DataChange> officeChanges(const OfficeRecords& before,
                                                 const OfficeRecords& after);
    struct Row {
        uint32_t text;
        uint16_t lengths[6];
        uint64_t hash;
    };
    QStringView text(size_t row, size_t item) const;
    ComparedItem item(size_t row) const;

    PackedEntries<Row> rows_;
};

// The changes of the offices from one data set to the other, as compareData
// tells them of all their offices.
std::vector<DataChange> officeChanges(const OfficeRecords& before, const OfficeRecords& after);
