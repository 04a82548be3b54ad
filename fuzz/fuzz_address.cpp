// libFuzzer target: the address matching on any bytes, read as UTF-8 and as
// UTF-16, against the delivered database's towns and offices. Every answer
// has candidates of seven-digit codes, or none.

#include "address/AddressMatcher.h"
#include "answer/PostalData.h"

#include "TextInputs.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const AddressIndex& addresses() {
    static const std::unique_ptr<PostalData> data =
        PostalData::read(QStringLiteral(ZANFIREL_DELIVERED_DB), PostalData::Reading::Direct);
    return data->addresses();
}

void check(const QString& text) {
    const AddressAnswer answer = matchAddress(addresses(), text);
    for (const AddressCandidate& c : answer.candidates)
        if (c.entry.code.size() != 7)
            std::abort();
    if (answer.certainty == AddressAnswer::Certainty::Sure && answer.candidates.empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkAsTexts(data, size, check);
    return 0;
}
