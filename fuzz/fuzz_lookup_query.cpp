// libFuzzer target: the lookup's query reader on any bytes, read as UTF-8 and
// as UTF-16. Folding character by character must give what normalizing gives.

#include "lookup/LookupQuery.h"
#include "lookup/SearchFold.h"

#include "TextInputs.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const QString& text) {
    const LookupQuery query = readQuery(text);
    for (const QString& term : query.terms)
        if (term.isEmpty())
            std::abort();
    if (SearchFold::fold(text) != SearchFold::foldByNormalizing(text))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkAsTexts(data, size, check);
    return 0;
}
