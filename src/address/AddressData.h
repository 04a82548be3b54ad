#pragma once

#include "address/AddressAnswer.h"
#include "address/AddressIndex.h"

#include <QStringView>
#include <memory>

class LookupData;

// The address index of the lookup's data: made from the lookup's towns and
// offices when an address is first asked for after each build of the
// lookup's data, so that both always read the same file.
class AddressData {
public:
    explicit AddressData(LookupData& lookup)
        : lookup_(lookup) {}

    // The index of the lookup's data as last built, made first if need be;
    // null when the lookup's data is not built or could not be read. It never
    // builds the lookup's data itself, which would drop the index that a
    // caller holds.
    const AddressIndex* index();
    // What the text gives as an address; NotAnAddress when there is no index.
    AddressAnswer match(QStringView text);

private:
    LookupData& lookup_;
    std::unique_ptr<AddressIndex> index_;
    unsigned builtFrom_ = 0;
};
