#pragma once

#include "db/DataDates.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Database;

// What the last refresh that recorded its change knew of the rows of a part it
// wrote, kept in a table of its own, DataDigest: the next such refresh
// compares its file with this instead of reading every row again. Every
// writer of a part's rows forgets the part's digests from before it, so that
// a digest found still describes the rows beside it.
struct DataDigest {
    // How the digest was made; one of another make is not used.
    QString format;
    // The rows it describes.
    qint64 records = 0;
    // A hash of the file the rows came from, where it is kept.
    QString source;
    // A hash of each row, or of whatever the format says.
    QByteArray hashes;
    // The date of the data it describes. One found beside another date in
    // DataDate is not used: a writer that keeps no digest, such as an older
    // version of the program, has replaced the rows with other data.
    QDate made;

    // The part's digest kept last; none where the database keeps none.
    static std::optional<DataDigest> of(Database& db, DataPart part);
    // Keeps it as the part's digest, beside those before it until they are
    // forgotten. Kept before the rows that a refresh frees are, it takes new
    // pages, which the journal need not copy.
    void store(Database& db, DataPart part) const;
};

// Where the digests kept so far end, for forgetting them.
qint64 dataDigestsKept(Database& db);
// Drops the part's digests, those kept up to `kept` (dataDigestsKept) or
// all: for a writer of its rows.
void forgetDataDigest(Database& db, DataPart part, std::optional<qint64> kept = std::nullopt);
