/*
 * Builds the index on demand and returns the kept one until the file's version changes, a build
 * fails or invalidate() drops it. The index owns both sources; towns_ and offices_ only point into
 * it, so they are cleared whenever it goes.
 */
#include "lookup/LookupData.h"

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

LookupData::LookupData(std::function<QString()> databasePath)
    : databasePath_(std::move(databasePath)) {}

bool LookupData::needsBuild() const {
    return !index_ || !error_.isEmpty() || FileVersion::of(databasePath_()) != builtFrom_;
}

const LookupIndex& LookupData::index() {
    if (!needsBuild())
        return *index_;
    index_.reset();
    error_.clear();
    towns_ = nullptr;
    offices_ = nullptr;
    ++builds_;
    const QString path = databasePath_();
    // Taken before the read: a file written or swapped in meanwhile is then
    // read again at the next search.
    builtFrom_ = FileVersion::of(path);
    try {
        Database db = DBEngine::OpenDatabase(path);
        std::vector<std::unique_ptr<EntrySource>> sources;
        auto towns = std::make_unique<TownSource>(db);
        // Reads the towns too, so they have to be loaded first.
        auto offices = std::make_unique<OfficeSource>(db, *towns);
        // Taken before the moves; the objects stay where they are when their owners move.
        towns_ = towns.get();
        offices_ = offices.get();
        sources.push_back(std::move(towns));
        sources.push_back(std::move(offices));
        db.Close();
        index_ = std::make_unique<LookupIndex>(std::move(sources));
    } catch (const AppError& e) {
        error_ = e.description();
        // An empty index keeps the returned reference valid, while a non-empty error_ makes
        // needsBuild() ask for another try.
        index_ = std::make_unique<LookupIndex>();
        towns_ = nullptr;
        offices_ = nullptr;
    }
    return *index_;
}

void LookupData::invalidate() {
    towns_ = nullptr;
    offices_ = nullptr;
    index_.reset();
    error_.clear();
}
