#pragma once

#include "address/AddressCandidate.h"
#include "address/AddressIndex.h"
#include "lookup/LookupIndex.h"

#include <QString>
#include <memory>

class OfficeSource;
class TownSource;

// What the command answers from: the lookup's towns and offices of one
// database file, the lookup's index over them for postal codes, and the
// address index for addresses.
class AnswerData {
public:
    AnswerData(std::unique_ptr<TownSource> towns, std::unique_ptr<OfficeSource> offices);
    AnswerData(const AnswerData&) = delete;
    AnswerData& operator=(const AnswerData&) = delete;

    const LookupIndex& lookup() const { return lookup_; }
    const AddressIndex& addresses() const { return addresses_; }
    // A row of the lookup's index as a candidate.
    AddressCandidate candidate(uint32_t row) const;

private:
    // Owned by the lookup's index.
    const TownSource& towns_;
    const OfficeSource& offices_;
    LookupIndex lookup_;
    AddressIndex addresses_;
};

// Reads the file through a copy in memory (DBEngine::OpenSnapshot), so that
// the file is neither written nor held while the data is built; the data is
// that of one committed state of it. Throws AppError when it cannot be read.
std::unique_ptr<AnswerData> readAnswerData(const QString& database);
