#pragma once

#include <QString>

// What a town or an office is, as two data sets are compared: a town with its
// split records joined, an office with its address.
struct ComparedItem {
    QString code;
    QString prefecture;
    QString city;
    // The town's name with its notes, or the office's name.
    QString name;
    QString kana;
    // An office's address after its city; empty for a town.
    QString place;

    bool operator==(const ComparedItem&) const = default;
};

enum class ChangeSubject { Town, Office };

// Renamed: the same code with another name or reading. Moved: the same town
// (its name in its city) or office (its name) under another code, or an
// office at another address.
enum class ChangeKind { Added, Removed, Renamed, Moved };

// One change from the data replaced to the data that replaced it; before is
// empty for an addition and after for a removal.
struct DataChange {
    ChangeSubject subject = ChangeSubject::Town;
    ChangeKind kind = ChangeKind::Added;
    ComparedItem before;
    ComparedItem after;

    // Where the change is listed: the new data's prefecture and city, the
    // old data's for a removal.
    const ComparedItem& shown() const { return kind == ChangeKind::Removed ? before : after; }

    bool operator==(const DataChange&) const = default;
};
