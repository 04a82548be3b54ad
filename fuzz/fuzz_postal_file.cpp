// libFuzzer target: telling the kind of a postal file and reading its records,
// utf_ken_all.csv and JIGYOSYO.CSV included, on any bytes.

#include "MemorySource.h"

#include "base/AppError.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Opened again for every input, as the refresh opens its channel again
    // for every file.
    static InputChannel input;
    try {
        input.Open(std::make_unique<MemorySource>(data, size), QStringLiteral("fuzz.csv"),
                   InputChannel::Encoding::FromContent);
        PostalFileReader reader(input);
        qint64 records = 0;
        while (reader.next()) {
            // A record takes at least one byte a line.
            if (++records > static_cast<qint64>(size))
                std::abort();
            if (reader.kind() == PostalFileKind::Jigyosyo && reader.office().NewPostCD.size() != 7)
                std::abort();
        }
    } catch (const AppError& e) {
        if (!e.description().contains(QStringLiteral("fuzz.csv")))
            std::abort();
    }
    return 0;
}
