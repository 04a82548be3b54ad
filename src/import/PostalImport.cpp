/*
 * Refills the tables that a postal file belongs to, either the three town tables or Office, and
 * records the date its data was made. The functions that import open a transaction around the
 * refill and commit as their last step, so an error on the way leaves before the commit.
 * refillPostalTables opens none itself and leaves that to its caller.
 */
#include "import/PostalImport.h"

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/DataDates.h"
#include "db/DataDigest.h"
#include "db/Transaction.h"
#include "import/DateStamp.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"

#include <optional>
#include <vector>

namespace {

void refill(Database& db, InputChannel& input, ImportState& state, const QDate& madeOverride,
            const RefillFollower& follower) {
    // An empty KEN_ALL.CSV is a town file without towns: it empties the town
    // tables. A file of the other kinds always holds records: empty, it is a
    // download or an unpacking gone wrong, and would wipe the data.
    std::optional<PostalFileReader> reader;
    // Building the reader already reads the first record, so a file of no known kind is refused
    // before a table is touched. The reader stays unset only for an empty file accepted as one
    // without towns.
    if (!input.Eof())
        reader.emplace(input);
    else if (input.fromArchive() || input.encoding() == InputChannel::Encoding::Utf8 ||
             input.contentName().compare(fileNameOf(PostalFileKind::Jigyosyo),
                                         Qt::CaseInsensitive) == 0)
        throw AppError(ErrorNumber::BadInputItem,
                       QStringLiteral("%1 にはレコードがありません。郵便番号データは変更して"
                                      "いません。")
                           .arg(input.name()));
    const bool offices = reader && reader->kind() == PostalFileKind::Jigyosyo;
    const QDate made = madeOverride.isValid() ? madeOverride : input.dataDate();
    // Told before the first change to the database, so an exception from it stops the refill with
    // the tables as they were.
    if (follower.starting)
        follower.starting(offices, made);
    const std::vector<QString> tables =
        offices ? std::vector<QString>{QStringLiteral("Office")}
                : std::vector<QString>{QStringLiteral("AdDiv"), QStringLiteral("Cities"),
                                       QStringLiteral("Town")};
    // Taken before the tables are renewed, for forgetDataDigest at the end.
    const qint64 digests = dataDigestsKept(db);
    for (const QString& table : tables)
        db.RenewTable(table);
    if (offices) {
        state.OpenOfficeResultSet(db);
        state.OfficeLoop(*reader);
    } else {
        state.OpenResultSets(db);
        if (reader)
            state.ImportLoop(*reader);
    }
    input.Close();
    state.CloseResultSets();
    // Asked once the result sets are closed and before the replaced tables are dropped. Without
    // this callback the digest counts as not kept and is forgotten below.
    const bool digestKept = follower.written && follower.written();
    for (const QString& table : tables)
        db.DropReplaced(table);
    const DataPart part = offices ? DataPart::Offices : DataPart::Towns;
    recordDataDate(db, part, made);
    if (!digestKept)
        forgetDataDigest(db, part, digests);
}

} // namespace

void refillPostalTables(Database& db, InputChannel& input, ImportState& state, const QDate& made) {
    refillPostalTables(db, input, state, made, RefillFollower());
}

void refillPostalTables(Database& db, InputChannel& input, ImportState& state, const QDate& made,
                        const RefillFollower& follower) {
    try {
        refill(db, input, state, made, follower);
    } catch (const AppError&) {
        // A damaged archive can show up first as a bad record. If this check throws, its error
        // takes the place of the record's; otherwise the first error goes on unchanged.
        input.requireWholeArchive();
        throw;
    }
}

void importPostalFile(Database& db, InputChannel& input, ImportState& state, const QString& date,
                      const QDate& made) {
    Transaction transaction(db);
    refillPostalTables(db, input, state, made);
    // An empty date leaves the stamp alone.
    if (!date.isEmpty())
        db.Execute(dateStampStatement(date));
    transaction.commit();
}

void importPostalFiles(Database& db, InputChannel& input, ImportState& state,
                       const std::vector<QString>& paths, const QString& date,
                       const std::function<void(size_t)>& beginning, const FileRefill& refill,
                       const std::function<void()>& beforeCommit) {
    // One transaction spans all the paths, so a failure in a later file also keeps the earlier
    // ones from being committed.
    Transaction transaction(db);
    for (size_t i = 0; i < paths.size(); ++i) {
        // Called without a test, so it must be set, unlike refill and beforeCommit, which may be
        // empty.
        beginning(i);
        input.Open(paths[i], InputChannel::Encoding::FromContent);
        if (refill)
            refill(paths[i]);
        else
            refillPostalTables(db, input, state);
    }
    db.Execute(dateStampStatement(date));
    // Last chance to stop: an exception here skips the commit.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

void importPostalFile(const QString& database, const QString& csv, const QString& date,
                      const QDate& made) {
    Database db = DBEngine::OpenDatabase(database);
    InputChannel input;
    // The encoding has to come from the content, since it is part of what tells KEN_ALL.CSV from
    // utf_ken_all.csv.
    input.Open(csv, InputChannel::Encoding::FromContent);
    ImportState state;
    importPostalFile(db, input, state, date, made);
}
