// libFuzzer target: the address matching on any bytes, read as UTF-8 and as
// UTF-16, against the delivered database's towns and offices. Every answer
// has candidates of seven-digit codes, or none.

#include "address/AddressIndex.h"
#include "address/AddressMatcher.h"
#include "db/DBEngine.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Data {
    std::unique_ptr<TownSource> towns;
    std::unique_ptr<OfficeSource> offices;
    std::unique_ptr<AddressIndex> index;

    Data() {
        Database db = DBEngine::OpenDatabase(QStringLiteral(ZANFIREL_DELIVERED_DB));
        towns = std::make_unique<TownSource>(db);
        offices = std::make_unique<OfficeSource>(db, *towns);
        db.Close();
        index = std::make_unique<AddressIndex>(*towns, *offices);
    }
};

const AddressIndex& addresses() {
    static const Data data;
    return *data.index;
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
    const auto* bytes = reinterpret_cast<const char*>(data);
    check(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
    check(QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2)));
    return 0;
}
