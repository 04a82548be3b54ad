// libFuzzer target: reading a monthly difference file whole, of each of its
// six names, on any bytes; the first byte chooses the name.

#include "MemorySource.h"

#include "base/AppError.h"
#include "changes/DifferenceRecords.h"
#include "import/InputChannel.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<const char16_t*, 6> names = {u"add_2605.csv",     u"del_2605.csv",
                                                         u"utf_add_2605.csv", u"utf_del_2605.csv",
                                                         u"jadd2605.csv",     u"jdel2605.csv"};
    if (size == 0)
        return 0;
    const QString name = QString::fromUtf16(names[data[0] % names.size()]);
    static InputChannel input;
    try {
        input.Open(std::make_unique<MemorySource>(data + 1, size - 1), name,
                   InputChannel::Encoding::FromContent);
        const DifferenceRecords file = readDifference(input, *differenceFileName(name));
        // Every record takes a line, and a file read whole holds one at least.
        if (file.size() == 0 || file.size() > size)
            std::abort();
        for (const PostRecord& town : file.towns)
            if (town.NewPostCD.size() < 7 || town.GovCD.size() != 5)
                std::abort();
    } catch (const AppError& e) {
        if (!e.description().contains(name) || !e.description().endsWith(nothingChanged()))
            std::abort();
    }
    return 0;
}
