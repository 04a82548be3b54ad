#pragma once

#include "lookup/LookupIndex.h"

#include <QString>
#include <functional>
#include <memory>

// The lookup's data: built from the database file at the first search and kept
// until it is told that the file has changed. The file is open only while the
// entries are read, so that the lookup never stands in the way of a refresh.
class LookupData {
public:
    // The database file, asked for anew at each build.
    explicit LookupData(std::function<QString()> databasePath);

    // The index, built first if need be. When the file cannot be read the
    // index is empty and error() says why.
    const LookupIndex& index();
    const QString& error() const { return error_; }
    bool isBuilt() const { return index_ != nullptr; }

    // The file was replaced or its data changed: the next search builds anew.
    void invalidate();

private:
    std::function<QString()> databasePath_;
    std::unique_ptr<LookupIndex> index_;
    QString error_;
};
