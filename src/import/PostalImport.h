#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Database;
class ImportState;
class InputChannel;

// The one way a postal file comes into a database.

// Tells the kind of the file open on the input by its first record (the input
// opened with the encoding from its content). A town file (KEN_ALL.CSV,
// utf_ken_all.csv, or an empty plain file) makes AdDiv, Cities and Town anew, empty,
// and refills them through the state's result sets; JIGYOSYO.CSV does the same
// with Office alone. The tables replaced are dropped once the new rows are
// written, so that the rows take new pages, which the journal need not copy.
// Then it closes the input and the result sets. The state keeps its
// prefecture code, city counter and last record for the next import. It runs
// within the caller's transaction: on an error the rows written so far stay in
// it, and the input and the result sets stay open, to be closed or released by
// the next import. The date the data was made (the input's, unless made is
// given) is recorded for the part replaced (DataDates.h). An empty zip member,
// UTF-8 file or JIGYOSYO.CSV is refused
// before any table changes, and an error while a zip member is read is that of
// the archive when the member turns out damaged.
void refillPostalTables(Database& db, InputChannel& input, ImportState& state,
                        const QDate& made = QDate());

// What a caller that follows a refill (refillPostalTables) is told of it.
struct RefillFollower {
    // Once the file is known to be of offices (true) or of towns, and the
    // date its data was made on (invalid where it cannot be told), before
    // any table changes.
    std::function<void(bool offices, const QDate& made)> starting;
    // Once the rows are written, and before the tables replaced are dropped:
    // for a caller that reads them, set aside as Database::SetAsideName names
    // them. True where the part's digest from before describes the rows
    // written as well, and is kept.
    std::function<bool()> written;
};
// The same, told to the follower. The part's digests from before
// (DataDigest.h) are forgotten, since the rows they described are gone,
// unless the follower keeps them; one the follower wrote stays.
void refillPostalTables(Database& db, InputChannel& input, ImportState& state, const QDate& made,
                        const RefillFollower& follower);

// Refills the tables and, given a date "yyyy/mm/dd", stamps it into Update, in
// one transaction: a failure leaves the database with the data and the date it
// had. An empty date leaves the stamped date as it is.
void importPostalFile(Database& db, InputChannel& input, ImportState& state, const QString& date,
                      const QDate& made = QDate());

// How a caller refills the tables from the postal file at the path, open on
// the input, within the transaction, instead of refillPostalTables.
using FileRefill = std::function<void(const QString& path)>;

// The postal files at the paths one after another, each opened on the input
// and refilling its tables (by refill where given), then the date, and
// beforeCommit where given, all in one transaction: a failure of any leaves
// the database as it was. beginning is told the index of each file before it
// is read.
void importPostalFiles(Database& db, InputChannel& input, ImportState& state,
                       const std::vector<QString>& paths, const QString& date,
                       const std::function<void(size_t)>& beginning, const FileRefill& refill = {},
                       const std::function<void()>& beforeCommit = {});

// The same on a database file and a postal file (or a zip archive of one)
// named by their paths, with an import state of its own: for building
// databases outside the program. made, when valid, is recorded as the date of
// the data instead of the file's.
void importPostalFile(const QString& database, const QString& csv, const QString& date = QString(),
                      const QDate& made = QDate());
