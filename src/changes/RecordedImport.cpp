#include "changes/RecordedImport.h"

#include "base/AppError.h"
#include "changes/ChangeLog.h"
#include "changes/DataComparison.h"
#include "changes/DataSnapshot.h"
#include "changes/TownRecords.h"
#include "db/DataDates.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "import/DateStamp.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"
#include "import/PostalImport.h"

#include <QFileInfo>

namespace {

std::vector<DataChange> townChanges(const TownRecords& before, const TownRecords& after) {
    const auto [removed, added] = differingTowns(before, after);
    return compareData(ChangeSubject::Town, removed, added);
}

// The import, the records it writes followed as it writes them, so that
// they need not be read back. Each city is named as its first record names
// it, as Cities keeps it.
TownRecords importFollowed(Database& db, InputChannel& input, ImportState& state,
                           const QDate& made) {
    TownRecords written;
    qint16 city = 0;
    QString prefectureName;
    QString cityName;
    state.townWritten = [&](const PostRecord& record, const QString& newCode) {
        if (state.CitiesCount != city || cityName.isNull()) {
            city = state.CitiesCount;
            prefectureName = record.AdDivName;
            cityName = record.CitiesName;
        }
        written.add(prefectureName, cityName, newCode, record.TownName, record.TownKanaName);
    };
    try {
        refillPostalTables(db, input, state, made);
    } catch (...) {
        state.townWritten = nullptr;
        throw;
    }
    state.townWritten = nullptr;
    return written;
}

} // namespace

QString dataDateOf(Database& db, ChangeSubject subject) {
    const DataDates dates = DataDates::of(db);
    const QDate made = subject == ChangeSubject::Town ? dates.towns : dates.offices;
    return made.isValid() ? made.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

ChangeSubject subjectOfFile(const QString& path) {
    try {
        InputChannel input;
        input.Open(path, InputChannel::Encoding::FromContent);
        if (input.Eof())
            return ChangeSubject::Town;
        return PostalFileReader(input).kind() == PostalFileKind::Jigyosyo ? ChangeSubject::Office
                                                                          : ChangeSubject::Town;
    } catch (const AppError&) {
        return ChangeSubject::Town;
    }
}

int importRecordingChanges(Database& db, InputChannel& input, ImportState& state,
                           const QString& path, const QString& date, const QString& refreshedAt,
                           const QDate& made) {
    const ChangeSubject subject = subjectOfFile(path);
    Transaction transaction(db);
    std::vector<DataChange> changes;
    if (subject == ChangeSubject::Town) {
        // Only the towns around the records that differ are joined and
        // compared: the rest are alike in both.
        const TownRecords before(db);
        changes = townChanges(before, importFollowed(db, input, state, made));
    } else {
        const std::vector<ComparedItem> before = DataSnapshot::offices(db);
        refillPostalTables(db, input, state, made);
        changes = compareData(subject, before, DataSnapshot::offices(db));
    }
    if (!date.isEmpty())
        db.Execute(dateStampStatement(date));
    const int id = ChangeLog::record(
        db, {0, refreshedAt, dataDateOf(db, subject), QFileInfo(path).fileName()}, changes);
    transaction.commit();
    return id;
}

void recordChangesAround(Database& db, const QString& files, const QString& refreshedAt,
                         const std::function<void()>& import) {
    const TownRecords towns(db);
    const std::vector<ComparedItem> offices = DataSnapshot::offices(db);
    import();
    Transaction transaction(db);
    std::vector<DataChange> changes = townChanges(towns, TownRecords(db));
    const std::vector<DataChange> officeChanges =
        compareData(ChangeSubject::Office, offices, DataSnapshot::offices(db));
    changes.insert(changes.end(), officeChanges.begin(), officeChanges.end());
    ChangeLog::record(db, {0, refreshedAt, dataDateOf(db, ChangeSubject::Town), files}, changes);
    transaction.commit();
}
