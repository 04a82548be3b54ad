#pragma once

#include "answer/PostalData.h"
#include "base/FileIdentity.h"

#include <QString>
#include <functional>
#include <memory>

// The postal data of a database file as it is now: read at the first search
// and kept while the file stays as it was then. The file is open only while
// the data is read, so that a search never stands in the way of a refresh.
class CurrentData {
public:
    // The database file, asked for anew at each read and each check.
    explicit CurrentData(std::function<QString()> databasePath);

    // True when data() would read the file: nothing read yet, the file
    // replaced or written since it was read, or the last read failed.
    bool needsBuild() const;
    // The data, read first if need be; null when the file cannot be read,
    // and error() says why. The next call then tries again.
    const PostalData* data();
    const QString& error() const { return error_; }

    // The file was replaced or its data changed: the next search reads anew.
    void invalidate();

private:
    std::function<QString()> databasePath_;
    std::unique_ptr<PostalData> data_;
    // The file as it stood before the read.
    FileVersion builtFrom_;
    QString error_;
};
