/*
 * Reads a database file into towns, offices, coverage and dates, closes it, and answers from
 * memory afterwards. The lookup's index is built with the object, while the address index and the
 * whole town names wait for their first use. Both of those read the sources that the lookup's
 * index owns.
 */
#include "answer/PostalData.h"

#include "db/DBEngine.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

#include <QLocale>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

std::vector<std::unique_ptr<EntrySource>> sources(std::unique_ptr<TownSource> towns,
                                                  std::unique_ptr<OfficeSource> offices) {
    // Filled by push_back because an initializer list would have to copy the unique pointers.
    std::vector<std::unique_ptr<EntrySource>> all;
    all.push_back(std::move(towns));
    all.push_back(std::move(offices));
    return all;
}

} // namespace

std::unique_ptr<PostalData> PostalData::read(const QString& database, Reading reading,
                                             const LockWait& wait) {
    Database db = reading == Reading::Snapshot ? DBEngine::OpenSnapshot(database, wait)
                                               : DBEngine::OpenDatabase(database);
    auto towns = std::make_unique<TownSource>(db);
    // The offices are built from the towns as well as the file, so the towns come first.
    auto offices = std::make_unique<OfficeSource>(db, *towns);
    DataCoverage coverage = DataCoverage::of(db);
    const DataDates dates = DataDates::of(db);
    // Everything that needs the file is read by now; the indexes are made from the sources.
    db.Close();
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<PostalData>(
        new PostalData(std::move(towns), std::move(offices), std::move(coverage), dates));
}

PostalData::PostalData(std::unique_ptr<TownSource> towns, std::unique_ptr<OfficeSource> offices,
                       DataCoverage coverage, DataDates dates)
    : towns_(*towns)
    , offices_(*offices)
    , lookup_(sources(std::move(towns), std::move(offices)))
    , coverage_(std::move(coverage))
    , dates_(dates) {}

QString PostalData::summary() const {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QString counts = QStringLiteral("%1 町域、%2 事業所")
                               .arg(japanese.toString(qulonglong{towns_.count()}),
                                    japanese.toString(qulonglong{offices_.count()}));
    const QString made = dates_.towns.isValid() ? japaneseDate(dates_.towns) : QString();
    return (made.isEmpty() ? QStringLiteral("日本郵便のデータ、")
                           : made + QStringLiteral("の日本郵便のデータ、")) +
           counts;
}

const AddressIndex& PostalData::addresses() const {
    // Threads that ask at the same time wait for one build. If the build throws, the flag stays
    // unset and the next call tries again.
    std::call_once(addressesMade_, [this] {
        addresses_ = std::make_unique<AddressIndex>(towns_, offices_);
#ifdef __GLIBC__
        // The build's threads leave what they read in arenas of their own:
        // hand it back rather than keep it for a build that comes seldom.
        malloc_trim(0);
#endif
    });
    return *addresses_;
}

const WholeTownNames& PostalData::wholeTownNames() const {
    std::call_once(wholeNamesMade_,
                   [this] { wholeNames_ = std::make_unique<WholeTownNames>(lookup_, towns_); });
    return *wholeNames_;
}

AddressCandidate PostalData::candidate(uint32_t row) const {
    const LookupIndex::Origin origin = lookup_.origin(row);
    // The sources are told apart by address; there are just two, so a row not from the towns is an
    // office's.
    return origin.source == &towns_ ? townCandidate(towns_, origin.item)
                                    : officeCandidate(offices_, origin.item);
}
