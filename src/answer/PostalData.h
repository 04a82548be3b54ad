#pragma once

#include "address/AddressCandidate.h"
#include "address/AddressIndex.h"
#include "answer/DataCoverage.h"
#include "answer/WholeTownNames.h"
#include "db/DataDates.h"
#include "db/LockWait.h"
#include "lookup/LookupIndex.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>

class OfficeSource;
class TownSource;

// The postal data of one database file, built once: its towns and offices,
// the lookup's index over them for codes and terms, and the address index for
// addresses. Everything is only read once built, so it may be asked from any
// thread.
class PostalData {
public:
    enum class Reading {
        // The file is open only while its towns and offices are read.
        Direct,
        // The file is copied into memory in one read transaction of the engine
        // (DBEngine::OpenSnapshot) and read from the copy, so that it is
        // neither written nor held, and the data is that of one committed
        // state of it; the copy waits for a lock held on the file as `wait`
        // says.
        Snapshot
    };
    // Reads the file; throws AppError when it cannot be read.
    static std::unique_ptr<PostalData> read(const QString& database, Reading reading,
                                            const LockWait& wait = {});

    PostalData(const PostalData&) = delete;
    PostalData& operator=(const PostalData&) = delete;

    const TownSource& towns() const { return towns_; }
    const OfficeSource& offices() const { return offices_; }
    const LookupIndex& lookup() const { return lookup_; }
    // Made at the first call: a search of codes and terms alone never waits
    // for it.
    const AddressIndex& addresses() const;
    // Made at the first call, as the address index is.
    const WholeTownNames& wholeTownNames() const;
    // A row of the lookup's index as a candidate, with its address's parts.
    AddressCandidate candidate(uint32_t row) const;
    const DataCoverage& coverage() const { return coverage_; }
    // When Japan Post made the towns and the offices; invalid where the file
    // does not say.
    const DataDates& dates() const { return dates_; }
    // "2026年5月26日の日本郵便のデータ、124,511 町域、22,416 事業所".
    QString summary() const;

private:
    PostalData(std::unique_ptr<TownSource> towns, std::unique_ptr<OfficeSource> offices,
               DataCoverage coverage, DataDates dates);

    // Owned by the lookup's index.
    const TownSource& towns_;
    const OfficeSource& offices_;
    LookupIndex lookup_;
    DataCoverage coverage_;
    DataDates dates_;
    mutable std::once_flag addressesMade_;
    mutable std::once_flag wholeNamesMade_;
    mutable std::unique_ptr<WholeTownNames> wholeNames_;
    // After the lookup's index, so that it goes before the sources it reads.
    mutable std::unique_ptr<AddressIndex> addresses_;
};
