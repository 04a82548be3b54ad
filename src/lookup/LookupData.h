#pragma once

#include "base/FileIdentity.h"
#include "lookup/LookupIndex.h"

#include <QString>
#include <functional>
#include <memory>

class OfficeSource;
class TownSource;

// The lookup's data: built from the database file at the first search and kept
// while the file stays as it was then. The file is open only while the
// entries are read, so that the lookup never stands in the way of a refresh.
class LookupData {
public:
    // The database file, asked for anew at each build and each check.
    explicit LookupData(std::function<QString()> databasePath);

    // True when index() would read the file: nothing read yet, the file
    // replaced or written since it was read, or the last read failed.
    bool needsBuild() const;
    // The index, built first if need be. When the file cannot be read the
    // index is empty and error() says why; the next call tries again.
    const LookupIndex& index();
    const QString& error() const { return error_; }

    // The file was replaced or its data changed: the next search builds anew.
    void invalidate();

    // The towns and offices of the index built last, or null before the
    // first build; they live until the next build. `builds` counts the
    // builds, so that what is made from them can tell when to make itself anew.
    const TownSource* towns() const { return towns_; }
    const OfficeSource* offices() const { return offices_; }
    unsigned builds() const { return builds_; }

private:
    std::function<QString()> databasePath_;
    std::unique_ptr<LookupIndex> index_;
    // The file as it stood before the build read it.
    FileVersion builtFrom_;
    QString error_;
    const TownSource* towns_ = nullptr;
    const OfficeSource* offices_ = nullptr;
    unsigned builds_ = 0;
};
