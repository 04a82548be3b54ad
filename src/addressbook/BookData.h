#pragma once

#include "addressbook/OldCodes.h"

#include <QString>
#include <memory>

class PostalData;

// What the rows of an address book are matched against: the postal data of
// the database file with its address index made, so that the rows are
// matched without waiting for it, and the towns' old codes. Only read once
// loaded, so rows may be matched on any thread.
class BookData {
public:
    // Reads the database file; throws AppError when it cannot be read.
    static std::unique_ptr<BookData> load(const QString& databasePath);
    ~BookData();

    const PostalData& postal() const { return *postal_; }
    const OldCodes& oldCodes() const { return oldCodes_; }

private:
    BookData() = default;

    std::unique_ptr<PostalData> postal_;
    OldCodes oldCodes_;
};
