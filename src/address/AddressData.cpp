#include "address/AddressData.h"

#include "address/AddressMatcher.h"
#include "lookup/LookupData.h"

const AddressIndex* AddressData::index() {
    if (!lookup_.towns() || !lookup_.offices()) {
        index_.reset();
        return nullptr;
    }
    if (!index_ || builtFrom_ != lookup_.builds()) {
        index_.reset();
        index_ = std::make_unique<AddressIndex>(*lookup_.towns(), *lookup_.offices());
        builtFrom_ = lookup_.builds();
    }
    return index_.get();
}

AddressAnswer AddressData::match(QStringView text) {
    const AddressIndex* addresses = index();
    return addresses ? matchAddress(*addresses, text) : AddressAnswer{};
}
