#include "changes/RecordedImport.h"

#include "base/AppError.h"
#include "changes/ChangeLog.h"
#include "changes/DataComparison.h"
#include "changes/DataSnapshot.h"
#include "db/DataDates.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "import/DateStamp.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"
#include "import/PostalImport.h"

#include <QFileInfo>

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
    const std::vector<ComparedItem> before = DataSnapshot::of(subject, db);
    refillPostalTables(db, input, state, made);
    if (!date.isEmpty())
        db.Execute(dateStampStatement(date));
    const int id =
        ChangeLog::record(db, {0, refreshedAt, dataDateOf(db, subject), QFileInfo(path).fileName()},
                          compareData(subject, before, DataSnapshot::of(subject, db)));
    transaction.commit();
    return id;
}

void recordChangesAround(Database& db, const QString& files, const QString& refreshedAt,
                         const std::function<void()>& import) {
    const std::vector<ComparedItem> towns = DataSnapshot::towns(db);
    const std::vector<ComparedItem> offices = DataSnapshot::offices(db);
    import();
    Transaction transaction(db);
    std::vector<DataChange> changes =
        compareData(ChangeSubject::Town, towns, DataSnapshot::towns(db));
    const std::vector<DataChange> officeChanges =
        compareData(ChangeSubject::Office, offices, DataSnapshot::offices(db));
    changes.insert(changes.end(), officeChanges.begin(), officeChanges.end());
    ChangeLog::record(db, {0, refreshedAt, dataDateOf(db, ChangeSubject::Town), files}, changes);
    transaction.commit();
}
