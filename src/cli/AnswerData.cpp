/*
 * Loads towns and offices from one database, gives them to the lookup's index to own, and turns
 * that index's rows back into candidates of the source they came from.
 */
#include "cli/AnswerData.h"

#include "db/DBEngine.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<EntrySource>> sources(std::unique_ptr<TownSource> towns,
                                                  std::unique_ptr<OfficeSource> offices) {
    std::vector<std::unique_ptr<EntrySource>> all;
    all.push_back(std::move(towns));
    all.push_back(std::move(offices));
    return all;
}

} // namespace

// The references are bound before the pointers are moved, and addresses_ is built last from them.
// The members' declaration order sets this, so reordering them would dereference emptied pointers.
AnswerData::AnswerData(std::unique_ptr<TownSource> towns, std::unique_ptr<OfficeSource> offices)
    : towns_(*towns)
    , offices_(*offices)
    , lookup_(sources(std::move(towns), std::move(offices)))
    , addresses_(towns_, offices_) {}

AddressCandidate AnswerData::candidate(uint32_t row) const {
    const LookupIndex::Origin origin = lookup_.origin(row);
    // Only two sources are in the index, so a row that is not from towns_ is an office.
    return origin.source == &towns_ ? townCandidate(towns_, origin.item)
                                    : officeCandidate(offices_, origin.item);
}

std::unique_ptr<AnswerData> readAnswerData(const QString& database) {
    Database db = DBEngine::OpenSnapshot(database);
    auto towns = std::make_unique<TownSource>(db);
    auto offices = std::make_unique<OfficeSource>(db, *towns);
    db.Close();
    return std::make_unique<AnswerData>(std::move(towns), std::move(offices));
}
