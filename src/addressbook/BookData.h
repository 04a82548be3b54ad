#pragma once

#include "address/AddressIndex.h"
#include "lookup/LookupIndex.h"

#include <QString>
#include <memory>

// What the rows of an address book are matched against: the lookup's index of
// towns and offices, for codes, and the address index built on the same
// sources, for addresses. Read-only once built, so rows may be matched on any
// thread.
class BookData {
public:
    // Reads the database file; throws AppError when it cannot be read.
    static std::unique_ptr<BookData> load(const QString& databasePath);

    const LookupIndex& lookup() const { return lookup_; }
    const AddressIndex& addresses() const { return *addresses_; }

private:
    BookData(std::vector<std::unique_ptr<EntrySource>> sources, const TownSource& towns,
             const OfficeSource& offices);

    // Owns the sources that the address index refers to.
    LookupIndex lookup_;
    std::unique_ptr<AddressIndex> addresses_;
};
