#include "addressbook/BookData.h"

#include "db/DBEngine.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

std::unique_ptr<BookData> BookData::load(const QString& databasePath) {
    Database db = DBEngine::OpenDatabase(databasePath);
    auto towns = std::make_unique<TownSource>(db);
    auto offices = std::make_unique<OfficeSource>(db, *towns);
    db.Close();
    const TownSource& townRef = *towns;
    const OfficeSource& officeRef = *offices;
    std::vector<std::unique_ptr<EntrySource>> sources;
    sources.push_back(std::move(towns));
    sources.push_back(std::move(offices));
    return std::unique_ptr<BookData>(new BookData(std::move(sources), townRef, officeRef));
}

BookData::BookData(std::vector<std::unique_ptr<EntrySource>> sources, const TownSource& towns,
                   const OfficeSource& offices)
    : lookup_(std::move(sources))
    , addresses_(std::make_unique<AddressIndex>(towns, offices)) {}
