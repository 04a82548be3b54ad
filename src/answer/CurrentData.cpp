#include "answer/CurrentData.h"

#include "base/AppError.h"

CurrentData::CurrentData(std::function<QString()> databasePath)
    : databasePath_(std::move(databasePath)) {}

bool CurrentData::needsBuild() const {
    return !data_ || FileVersion::of(databasePath_()) != builtFrom_;
}

const PostalData* CurrentData::data() {
    if (!needsBuild())
        return data_.get();
    data_.reset();
    error_.clear();
    const QString path = databasePath_();
    // Taken before the read: a file written or swapped in meanwhile is then
    // read again at the next search.
    builtFrom_ = FileVersion::of(path);
    try {
        data_ = PostalData::read(path, PostalData::Reading::Direct);
    } catch (const AppError& e) {
        error_ = e.description();
    }
    return data_.get();
}

void CurrentData::invalidate() {
    data_.reset();
    error_.clear();
}
