#include "changes/RecordedImport.h"

#include "base/AppError.h"
#include "changes/ChangeLog.h"
#include "changes/DataComparison.h"
#include "changes/OfficeRecords.h"
#include "changes/RecordHash.h"
#include "changes/TownRecords.h"
#include "db/DataDates.h"
#include "db/DataDigest.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "import/DateStamp.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <optional>

namespace {

// The make of the offices' digest: the file they were read from, by the
// program that read it, since another could read the same file otherwise.
const QString officeDigestFormat =
    QStringLiteral("office file, the record hash, " ZANFIREL_VERSION);

// A hash of the bytes of the postal file at the path, its member's for an
// archive.
QString sourceHashOf(const QString& path) {
    InputChannel input;
    input.Open(path, InputChannel::Encoding::FromContent);
    uint64_t hash = 0;
    input.forEachLine(
        [&](QByteArrayView line) { hash = bytesHash(hash, line.data(), size_t(line.size())); });
    return QString::number(hash, 16);
}

qint64 officeRows(Database& db) {
    if (!db.HasTable(QStringLiteral("Office")))
        return 0;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) FROM Office"));
    return rs.Field(0).toLongLong();
}

// What the refreshes of one transaction changed, found as they write: the
// records of each part as they were are taken from the part's digest where it
// still describes them, and compared with the records written, of which a
// new digest is kept; the log's entry is written at the end.
class ChangeRecorder {
public:
    explicit ChangeRecorder(Database& db)
        : db_(db) {}

    // Refills the tables from the postal file at path, open on the input,
    // recording what changed.
    void refill(InputChannel& input, ImportState& state, const QString& path, const QDate& made) {
        const auto unfollow = qScopeGuard([&] {
            state.townWritten = nullptr;
            state.officeWritten = nullptr;
        });
        std::optional<TownFollower> towns;
        std::optional<OfficeFollower> offices;
        RefillFollower follower;
        follower.starting = [&](bool ofOffices, const QDate& dated) {
            subject_ = ofOffices ? ChangeSubject::Office : ChangeSubject::Town;
            if (ofOffices)
                offices.emplace(db_, state, path, dated);
            else
                towns.emplace(db_, state, dated);
        };
        follower.written = [&] {
            add(towns ? towns->changes(db_) : offices->changes(db_));
            return towns && towns->digestKept();
        };
        refillPostalTables(db_, input, state, made, follower);
    }

    // The subject of the file refilled last.
    ChangeSubject subject() const { return subject_; }

    int record(const ChangeEntry& entry) { return ChangeLog::record(db_, entry, changes_); }

private:
    // Only the towns around the records that differ are joined and
    // compared: the rest are alike in both. The records written are followed
    // as they are written; each city is named as its first record names it,
    // as Cities keeps it.
    class TownFollower {
    public:
        TownFollower(Database& db, ImportState& state, const QDate& made)
            : before_(db)
            , made_(made)
            , written_(before_) {
            state.townWritten = [this, &state](const PostRecord& record, const QString& newCode) {
                if (state.CitiesCount != city_) {
                    city_ = state.CitiesCount;
                    written_.beginCity(record.AdDivName, record.CitiesName);
                }
                written_.add(newCode, record.TownName, record.TownKanaName);
            };
        }
        std::vector<DataChange> changes(Database& db) {
            if (digestKept())
                return {};
            const auto [removed, added] = differingTowns(db, before_, written_);
            // The keys before take no room beside the new digest as it is stored.
            before_.release();
            written_.digest(made_).store(db, DataPart::Towns);
            return compareData(ChangeSubject::Town, removed, added);
        }
        // Records the same as those of the digest before, row for row, are
        // described by it still.
        bool digestKept() const { return before_.digested() && written_.sameAs(before_); }

    private:
        StoredTowns before_;
        const QDate made_;
        WrittenTowns written_;
        std::optional<qint16> city_;
    };

    // Offices read from the very file the data was last read from are those
    // of Office already; any others are compared with those of Office.
    class OfficeFollower {
    public:
        OfficeFollower(Database& db, ImportState& state, const QString& path, const QDate& made)
            : source_(sourceHashOf(path))
            , made_(made) {
            const std::optional<DataDigest> digest = DataDigest::of(db, DataPart::Offices);
            same_ = digest && digest->format == officeDigestFormat && digest->source == source_ &&
                    digest->records == officeRows(db);
            if (same_)
                return;
            before_ = OfficeRecords::of(db);
            state.officeWritten = [this](const OfficeRecord& office) {
                written_.add(office.NewPostCD, office.AdDivName, office.CitiesName,
                             office.OfficeName, office.OfficeKanaName,
                             office.TownName + office.AddressRest);
            };
        }
        std::vector<DataChange> changes(Database& db) const {
            DataDigest{officeDigestFormat, officeRows(db), source_, {}, made_}.store(
                db, DataPart::Offices);
            return same_ ? std::vector<DataChange>() : officeChanges(before_, written_);
        }

    private:
        const QString source_;
        const QDate made_;
        bool same_ = false;
        OfficeRecords before_;
        OfficeRecords written_;
    };

    void add(const std::vector<DataChange>& changes) {
        changes_.insert(changes_.end(), changes.begin(), changes.end());
    }

    Database& db_;
    ChangeSubject subject_ = ChangeSubject::Town;
    std::vector<DataChange> changes_;
};

} // namespace

QString dataDateOf(Database& db, ChangeSubject subject) {
    const DataDates dates = DataDates::of(db);
    const QDate made = subject == ChangeSubject::Town ? dates.towns : dates.offices;
    return made.isValid() ? made.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

int importRecordingChanges(Database& db, InputChannel& input, ImportState& state,
                           const QString& path, const QString& date, const QString& refreshedAt,
                           const QDate& made) {
    Transaction transaction(db);
    ChangeRecorder recorder(db);
    recorder.refill(input, state, path, made);
    if (!date.isEmpty())
        db.Execute(dateStampStatement(date));
    const int id = recorder.record(
        {0, refreshedAt, dataDateOf(db, recorder.subject()), QFileInfo(path).fileName()});
    transaction.commit();
    return id;
}

void importFilesRecordingChanges(Database& db, InputChannel& input, ImportState& state,
                                 const std::vector<QString>& paths, const QString& date,
                                 const QString& refreshedAt,
                                 const std::function<void(size_t)>& beginning) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    ChangeRecorder recorder(db);
    importPostalFiles(
        db, input, state, paths, date, beginning,
        [&](const QString& path) { recorder.refill(input, state, path, QDate()); },
        [&] {
            recorder.record({0, refreshedAt, dataDateOf(db, ChangeSubject::Town),
                             names.join(QStringLiteral("、"))});
        });
}
