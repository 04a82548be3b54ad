#pragma once

#include "address/AddressData.h"
#include "addressbook/OldCodes.h"
#include "lookup/LookupData.h"

#include <QString>
#include <memory>

// What the rows of an address book are matched against: the lookup's index of
// towns and offices, for codes, and the address index made from the same
// towns and offices, for addresses, and the towns' old codes. Both are built by load and only read
// after it, so rows may be matched on any thread.
class BookData {
public:
    // Reads the database file; throws AppError when it cannot be read.
    static std::unique_ptr<BookData> load(const QString& databasePath);

    const LookupIndex& lookup() const { return *lookup_; }
    const AddressIndex& addresses() const { return *addresses_; }
    const OldCodes& oldCodes() const { return oldCodes_; }

private:
    explicit BookData(const QString& databasePath);

    LookupData lookupData_;
    AddressData addressData_{lookupData_};
    const LookupIndex* lookup_ = nullptr;
    const AddressIndex* addresses_ = nullptr;
    OldCodes oldCodes_;
};
