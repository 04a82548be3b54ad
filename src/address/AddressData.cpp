#include "address/AddressData.h"

#include "address/AddressMatcher.h"
#include "lookup/LookupData.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

const AddressIndex* AddressData::index() {
    if (!lookup_.towns() || !lookup_.offices()) {
        index_.reset();
        return nullptr;
    }
    if (!index_ || builtFrom_ != lookup_.builds()) {
        index_.reset();
        index_ = std::make_unique<AddressIndex>(*lookup_.towns(), *lookup_.offices());
        builtFrom_ = lookup_.builds();
#ifdef __GLIBC__
        // The build's threads leave what they read in arenas of their own:
        // hand it back rather than keep it for a build that comes seldom.
        malloc_trim(0);
#endif
    }
    return index_.get();
}

AddressAnswer AddressData::match(QStringView text) {
    const AddressIndex* addresses = index();
    return addresses ? matchAddress(*addresses, text) : AddressAnswer{};
}
