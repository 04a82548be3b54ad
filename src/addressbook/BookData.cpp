/*
 * Fills a BookData from one database file, read once for the postal data and once for the old
 * codes.
 */
#include "addressbook/BookData.h"

#include "answer/PostalData.h"

// Defined here because unique_ptr needs the complete PostalData to delete it.
BookData::~BookData() = default;

std::unique_ptr<BookData> BookData::load(const QString& databasePath) {
    std::unique_ptr<BookData> data(new BookData);
    data->postal_ = PostalData::read(databasePath, PostalData::Reading::Direct);
    data->postal_->addresses();
    data->oldCodes_ = OldCodes::read(databasePath);
    return data;
}
