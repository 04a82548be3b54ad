#include "addressbook/BookData.h"

#include "base/AppError.h"

BookData::BookData(const QString& databasePath)
    : lookupData_([databasePath] { return databasePath; }) {}

std::unique_ptr<BookData> BookData::load(const QString& databasePath) {
    std::unique_ptr<BookData> data(new BookData(databasePath));
    data->lookup_ = &data->lookupData_.index();
    data->addresses_ = data->addressData_.index();
    if (!data->lookupData_.error().isEmpty() || !data->addresses_)
        throw AppError(ErrorNumber::CannotOpenFile, data->lookupData_.error());
    data->oldCodes_ = OldCodes::read(databasePath);
    return data;
}
