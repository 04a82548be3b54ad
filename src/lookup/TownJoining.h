#pragma once

#include <QString>
#include <optional>

// One row of Town, as the file listed it.
struct TownRecord {
    QString code;
    QString prefectureCode;
    QString cityNumber;
    QString name;
    QString kana;
};

// A town: one record, or the records over which the file split its long name.
struct JoinedTown {
    TownRecord first;
    // The first record's place among all records given, from 0.
    size_t firstRecord = 0;
    QString name;
    QString kana;
    int recordCount = 1;
};

// The postal-code file splits a long town name over consecutive records: a name
// with more （ than ） goes on in the next records of the same postal code,
// prefecture and city until its parentheses balance. A continuation's reading
// is added only where it differs from the record before, since some split
// records repeat the whole reading. Records are given in the file's order;
// each town comes out once the record after it, or the end, shows it complete.
class SplitTownJoiner {
public:
    // The town that this record shows complete, if any.
    std::optional<JoinedTown> add(TownRecord record);
    // The last town.
    std::optional<JoinedTown> finish();

private:
    std::optional<JoinedTown> town_;
    TownRecord previous_;
    qsizetype open_ = 0;
    size_t records_ = 0;
};
