#include "lookup/LookupData.h"

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

LookupData::LookupData(std::function<QString()> databasePath)
    : databasePath_(std::move(databasePath)) {}

const LookupIndex& LookupData::index() {
    if (index_)
        return *index_;
    error_.clear();
    towns_ = nullptr;
    offices_ = nullptr;
    ++builds_;
    try {
        Database db = DBEngine::OpenDatabase(databasePath_());
        std::vector<std::unique_ptr<EntrySource>> sources;
        auto towns = std::make_unique<TownSource>(db);
        auto offices = std::make_unique<OfficeSource>(db, *towns);
        towns_ = towns.get();
        offices_ = offices.get();
        sources.push_back(std::move(towns));
        sources.push_back(std::move(offices));
        db.Close();
        index_ = std::make_unique<LookupIndex>(std::move(sources));
    } catch (const AppError& e) {
        error_ = e.description();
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
