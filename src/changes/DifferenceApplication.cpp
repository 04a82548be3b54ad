/*
 * Applies one month's removal and addition records to the postal tables within one transaction.
 * refreshByDifference reads the files and hands them to applyDifferences, which puts the removal
 * first and sends towns to TownDifference, offices to applyOffices. Town changes are gathered in
 * memory city by city and stored at the end by write(), while office rows are changed record by
 * record. Both ways give compareData the items before and after, and its result goes into the
 * change log just before the commit.
 */
#include "changes/DifferenceApplication.h"

#include "base/AppError.h"
#include "changes/ChangeLog.h"
#include "changes/DataComparison.h"
#include "changes/RecordedImport.h"
#include "db/DataDates.h"
#include "db/DataDigest.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/JapaneseCollation.h"
#include "db/Transaction.h"
#include "import/DateStamp.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "lookup/TownJoining.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>

namespace {

// Gives up the whole refresh by throwing. Each call comes before applyDifferences commits, so
// changes already made in the transaction are not kept.
[[noreturn]] void refuse(const QString& what) {
    throw AppError(ErrorNumber::BadInputItem, what + u' ' + nothingChanged());
}

QString quoted(const QString& value) {
    return u'\'' + Dialect::quoteText(value) + u'\'';
}

// A record in the words of a refusal: its code and its address.
QString described(const PostRecord& town) {
    return QStringLiteral("(〒%1 %2%3%4)")
        .arg(town.NewPostCD, town.AdDivName, town.CitiesName, town.TownName);
}

QString described(const OfficeRecord& office) {
    return QStringLiteral("(〒%1 %2 %3%4%5%6)")
        .arg(office.NewPostCD, office.OfficeName, office.AdDivName, office.CitiesName,
             office.TownName, office.AddressRest);
}

// An error of the engine about a value (one too long for its column) names
// the row it came from.
template <typename Write> void writeNaming(const QString& row, Write write) {
    try {
        write();
    } catch (const AppError& e) {
        throw AppError(e.number(), QStringLiteral("%1 を書き込めません。%2 %3")
                                       .arg(row, e.description(), nothingChanged()));
    }
}

// One record of Town within its city. The comparison takes in the removed flag, so a row already
// taken out never equals one built by rowOf: a second removal of it finds nothing, and the same
// record can be added again.
struct TownRow {
    QString oldCode;
    QString newCode;
    QString kana;
    QString name;
    // Taken out by a removal; it keeps its place for a record of its code
    // that the month adds, since Japan Post lists a corrected town where it
    // stood.
    bool removed = false;
    bool operator==(const TownRow&) const = default;
};

TownRow rowOf(const PostRecord& record) {
    return {record.OldPostCD, record.NewPostCD, record.TownKanaName, record.TownName, false};
}

// A city whose towns a difference changes: its rows as they were and as they
// become, in the order the city lists them.
struct CityTowns {
    QString prefectureCode;
    QString kana;
    QString name;
    // Its number in Cities; 0 for a city the difference brings.
    int number = 0;
    // The rows as loaded stay untouched for the comparison; the edits go to the second list, which
    // holds the removed rows too until write() drops them.
    std::vector<TownRow> before;
    std::vector<TownRow> after;
};

// The separator keeps the parts from running together, so "ab" with "c" and "a" with "bc" give
// different keys. The reading is part of the key, so two cities of one name but different readings
// stay apart.
QString cityKey(const QString& prefectureCode, const QString& kana, const QString& name) {
    return prefectureCode + u'\x1f' + kana + u'\x1f' + name;
}

// Above zero, the town's name goes on in the next record. A name like "Ａ（１、２" gives 1 and its
// continuation "３）" gives -1, which brings the running sum back to 0.
qsizetype openParentheses(const QString& name) {
    return name.count(u'（') - name.count(u'）');
}

int compareKana(const QString& a, const QString& b) {
    return compareJapanese16(
        reinterpret_cast<const char16_t*>(a.constData()), static_cast<int>(a.size()),
        reinterpret_cast<const char16_t*>(b.constData()), static_cast<int>(b.size()));
}

// Where a town goes among its city's towns: in the place of a town of its
// code that the month removed; else before the first town whose reading
// comes after its own, never inside a town split over records, and after the
// city's first record where that stands for the rest of the city.
size_t placeOfNewTown(const std::vector<TownRow>& rows, const PostRecord& town) {
    // The new row goes in before the removed one and pushes it down by one. With a removed row at
    // 4, the first new town of its code lands at 4 and the next finds the removed row at 5, so
    // towns that share a code keep the order of the file.
    const auto vacated = std::find_if(rows.begin(), rows.end(), [&](const TownRow& row) {
        return row.removed && row.newCode == town.NewPostCD;
    });
    if (vacated != rows.end())
        return static_cast<size_t>(vacated - rows.begin());
    // With at set to 1, no reading can put a town before the city's catch-all row. The loop still
    // starts at 0, so that the parentheses are counted from the first row on.
    size_t at = !rows.empty() && rows.front().name == u"以下に掲載がない場合" ? 1 : 0;
    qsizetype open = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A removed row must not count, or a parenthesis left open in its name would make the next
        // town look like its continuation.
        if (rows[i].removed)
            continue;
        // For the rows "Ａ（１", "２）" and "Ｂ" the sum before each is 0, 1 and 0, so a new town can go
        // before the first or the third but not between the two halves. A sum below zero also
        // counts as closed and starts afresh.
        const bool startsTown = open <= 0;
        open = startsTown ? openParentheses(rows[i].name) : open + openParentheses(rows[i].name);
        // The comparison is strict, so a town whose reading equals one already there goes after
        // it.
        if (i >= at && startsTown && compareKana(rows[i].kana, town.TownKanaName) > 0)
            return i;
    }
    return rows.size();
}

// The city's rows but those removed.
std::vector<TownRow> kept(const std::vector<TownRow>& rows) {
    std::vector<TownRow> left;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(left),
                 [](const TownRow& row) { return !row.removed; });
    return left;
}

// Holds the month's town changes until they are written. A city's rows are read from Town when a
// record first names it, so cities that no record names are neither read nor rewritten. The
// removals must come before the additions, which look for the places they left, and write() comes
// last because it drops those places.
class TownDifference {
public:
    TownDifference(Database& db, ImportState& state)
        : db_(db)
        , state_(state) {
        for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT AdDivCD FROM Areas"));
             !rs.Eof(); rs.MoveNext())
            areas_.insert(rs.Text(0));
        for (Recordset rs = db.OpenRecordset(
                 QStringLiteral("SELECT AdDivCD, AdDivName, AdDivKanaName FROM AdDiv"));
             !rs.Eof(); rs.MoveNext())
            if (!prefectures_.contains(rs.Text(0)))
                prefectures_.insert(rs.Text(0), rs.Text(1));
        for (Recordset rs = db.OpenRecordset(QStringLiteral(
                 "SELECT AdDivCD, CitiesCD, CiTiesKanaName, CitiesName FROM Cities"));
             !rs.Eof(); rs.MoveNext()) {
            const int number = rs.Text(1).toInt();
            // Every row counts towards the largest number, even one whose key is already known;
            // for the key itself the first number stays.
            largestCity_ = std::max(largestCity_, number);
            const QString key = cityKey(rs.Text(0), rs.Text(2), rs.Text(3));
            if (!cityNumbers_.contains(key))
                cityNumbers_.insert(key, number);
        }
    }

    void remove(const DifferenceRecords& file) {
        for (size_t r = 0; r < file.towns.size(); ++r) {
            const PostRecord& record = file.towns[r];
            std::vector<TownRow>& rows = city(file, r).after;
            // Code, old code, reading and name must all agree, so a record that differs only in
            // its reading is refused. One record marks one row: two equal rows need two records to
            // go.
            const auto found = std::find(rows.begin(), rows.end(), rowOf(record));
            if (found == rows.end())
                refuse(QStringLiteral("%1 %2 は郵便番号データにありません。")
                           .arg(file.place(r), described(record)));
            found->removed = true;
        }
    }

    void add(const DifferenceRecords& file) {
        // A town split over records is placed whole, as its first record's.
        std::vector<std::pair<size_t, int>> towns;
        // The joiner may hold a town back until it sees the next record, so finish() is needed to
        // give out the last one. Each town is kept as a range of records: (3, 2) means records 3
        // and 4.
        SplitTownJoiner joiner;
        const auto keep = [&](const JoinedTown& town) {
            towns.emplace_back(town.firstRecord, town.recordCount);
        };
        for (const PostRecord& record : file.towns) {
            const QString key =
                cityKey(record.GovCD.left(2), record.CitiesKanaName, record.CitiesName);
            joiner.add(
                {record.NewPostCD, record.GovCD.left(2), key, record.TownName, record.TownKanaName},
                keep);
        }
        joiner.finish(keep);
        for (const auto& [first, count] : towns) {
            std::vector<TownRow>& rows = city(file, first).after;
            // The town's records are all checked before the first is inserted. Rows added for
            // earlier towns are in the list by now, so a town the file gives again is refused as
            // well, while one removed this month passes.
            for (size_t r = first; r < first + static_cast<size_t>(count); ++r)
                if (std::find(rows.begin(), rows.end(), rowOf(file.towns[r])) != rows.end())
                    refuse(QStringLiteral("%1 %2 はすでに郵便番号データにあります。")
                               .arg(file.place(r), described(file.towns[r])));
            auto at =
                rows.begin() + static_cast<std::ptrdiff_t>(placeOfNewTown(rows, file.towns[first]));
            // insert returns the new row's position, and the step past it puts the next record
            // right behind, so a split town stays together in the order of the file.
            for (size_t r = first; r < first + static_cast<size_t>(count); ++r)
                at = rows.insert(at, rowOf(file.towns[r])) + 1;
        }
    }

    // Writes the cities' rows anew and gives the towns before and after, as
    // the lookup reads them.
    std::vector<DataChange> write() {
        std::vector<ComparedItem> before;
        std::vector<ComparedItem> after;
        for (auto& [key, city] : cities_) {
            // The removed rows go only now that all additions have been placed. The items for the
            // comparison are gathered before anything is written.
            city.after = kept(city.after);
            joined(city, city.before, before);
            joined(city, city.after, after);
        }
        // The writing goes through the import's shared state, so its current prefecture is
        // remembered here and put back afterwards.
        const QString previousPrefecture = state_.CurAdDivCD;
        // All three are opened before any is moved into the state, so an error in opening one
        // leaves the state's own result sets as they were.
        Recordset adDiv = db_.OpenRecordset(QStringLiteral("SELECT * FROM AdDiv"));
        Recordset cities = db_.OpenRecordset(QStringLiteral("SELECT * FROM Cities"));
        Recordset towns = db_.OpenRecordset(QStringLiteral("SELECT * FROM Town"));
        state_.AdDivRS = std::move(adDiv);
        state_.CitiesRS = std::move(cities);
        state_.TownRS = std::move(towns);
        // New cities must be numbered above those the table holds. A counter of 0 with a largest
        // number of 1900 becomes 1900, and a higher counter stays. The counter is 16 bits wide, so
        // the table's number is held to 32767 before the cast.
        state_.CitiesCount = static_cast<qint16>(
            std::max<int>(state_.CitiesCount, std::min<int>(largestCity_, 32767)));
        for (auto& [key, city] : cities_)
            writeCity(city);
        state_.CloseResultSets();
        state_.CurAdDivCD = previousPrefecture;
        // This has to wait until all cities are written, since a prefecture that loses one city
        // may gain another in the same month.
        removeEmptyPrefectures();
        return compareData(ChangeSubject::Town, before, after);
    }

private:
    // Gives the city that record r belongs to, loading it on first use. The prefecture is the
    // first two characters of GovCD, so 13101 belongs to 13, and a code that Areas lacks refuses
    // the refresh.
    CityTowns& city(const DifferenceRecords& file, size_t r) {
        const PostRecord& record = file.towns[r];
        const QString prefecture = record.GovCD.left(2);
        if (!areas_.contains(prefecture))
            refuse(QStringLiteral("%1 の都道府県のコード '%2' は地方の表にありません。")
                       .arg(file.place(r), prefecture));
        const QString key = cityKey(prefecture, record.CitiesKanaName, record.CitiesName);
        const auto found = cities_.find(key);
        if (found != cities_.end())
            return found->second;
        CityTowns& city = cities_[key];
        city.prefectureCode = prefecture;
        city.kana = record.CitiesKanaName;
        city.name = record.CitiesName;
        // A key that Cities lacks gives 0; both lists then start empty, and writeCity has the city
        // made.
        city.number = cityNumbers_.value(key, 0);
        if (city.number > 0)
            for (Recordset rs = db_.OpenRecordset(
                     QStringLiteral("SELECT OldPostCD, NewPostCD, TownKanaName, TownName FROM "
                                    "Town WHERE CitiesCD='%1'")
                         .arg(city.number));
                 !rs.Eof(); rs.MoveNext())
                city.before.push_back({rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3)});
        city.after = city.before;
        // This test must come before the name is entered below, or a new prefecture would already
        // look known. Its first record is kept because writeCity takes the name and the reading
        // from it.
        if (!prefectures_.contains(prefecture))
            newPrefectures_.insert(prefecture, record);
        prefectures_.insert(prefecture, prefectures_.value(prefecture, record.AdDivName));
        return city;
    }

    // Appends the city's towns to items, split rows joined. The old code is not passed on, so two
    // rows that differ only there give the same item.
    void joined(const CityTowns& city, const std::vector<TownRow>& rows,
                std::vector<ComparedItem>& items) {
        const QString prefecture = prefectures_.value(city.prefectureCode);
        SplitTownJoiner joiner;
        const auto keep = [&](const JoinedTown& town) {
            items.push_back({town.code.toString(),
                             prefecture,
                             city.name,
                             town.name.toString(),
                             town.kana.toString(),
                             {}});
        };
        for (const TownRow& row : rows)
            joiner.add({row.newCode, city.prefectureCode, city.name, row.name, row.kana}, keep);
        joiner.finish(keep);
    }

    // Deletes the city's rows and writes the list anew, which is how an inserted town gets its
    // place between the others. A city left without towns loses its row in Cities too.
    void writeCity(CityTowns& city) {
        if (city.number > 0) {
            db_.Execute(QStringLiteral("DELETE FROM Town WHERE CitiesCD='%1'").arg(city.number));
            if (city.after.empty()) {
                db_.Execute(
                    QStringLiteral("DELETE FROM Cities WHERE CitiesCD=%1").arg(city.number));
                return;
            }
        }
        if (city.after.empty())
            return;
        // The state's writers are driven through this one record: the city's items are set once,
        // the town's for each row. GovCD receives only the prefecture's code, as CityTowns keeps
        // no more of it.
        PostRecord& record = state_.Record;
        record.GovCD = city.prefectureCode;
        record.CitiesKanaName = city.kana;
        record.CitiesName = city.name;
        state_.CurAdDivCD = city.prefectureCode;
        // The prefecture is written with the first of its cities and then taken off the list, so
        // its other cities do not write it again.
        if (const auto newPrefecture = newPrefectures_.find(city.prefectureCode);
            newPrefecture != newPrefectures_.end()) {
            record.AdDivKanaName = newPrefecture->AdDivKanaName;
            record.AdDivName = newPrefecture->AdDivName;
            state_.AdDivSetSub();
            newPrefectures_.erase(newPrefecture);
        }
        // The towns are written under the city's number, which is the counter's
        // while they are; the counter then stays above every number given.
        const qint16 counter = state_.CitiesCount;
        if (city.number > 0)
            state_.CitiesCount = static_cast<qint16>(city.number);
        else
            state_.CitiesSetSub();
        for (const TownRow& row : city.after) {
            record.OldPostCD = row.oldCode;
            record.NewPostCD = row.newCode;
            record.TownKanaName = row.kana;
            record.TownName = row.name;
            writeNaming(
                QStringLiteral("〒%1 %2%3%4")
                    .arg(row.newCode, prefectures_.value(city.prefectureCode), city.name, row.name),
                [&] { state_.TownSetSub(); });
        }
        // With the counter at 1900, the towns of city 250 are written while it stands at 250, and
        // it returns to 1900 here. After a new city the higher number stays, so the next new city
        // does not get the same one.
        state_.CitiesCount = std::max(counter, state_.CitiesCount);
    }

    void removeEmptyPrefectures() {
        // A set, so that a prefecture is tested once however many of its cities changed.
        // Prefectures that the month does not touch are left alone.
        QSet<QString> touched;
        for (const auto& [key, city] : cities_)
            touched.insert(city.prefectureCode);
        for (const QString& prefecture : touched)
            db_.Execute(QStringLiteral("DELETE FROM AdDiv WHERE AdDivCD=%1 AND NOT EXISTS "
                                       "(SELECT * FROM Cities WHERE AdDivCD=%1)")
                            .arg(quoted(prefecture)));
    }

    Database& db_;
    ImportState& state_;
    QSet<QString> areas_;
    QHash<QString, QString> prefectures_;
    // Prefectures that AdDiv lacks, each with the first record that named it, until writeCity has
    // written them.
    QHash<QString, PostRecord> newPrefectures_;
    QHash<QString, int> cityNumbers_;
    int largestCity_ = 0;
    // In the order of their keys, so that the writes are the same every time.
    std::map<QString, CityTowns> cities_;
};

// ---- offices ----

// An office row's items as JIGYOSYO.CSV gives them, but for the correction
// flag, which tells the month's change and not the office.
QStringList officeItems(const OfficeRecord& o) {
    return {o.GovCD,      o.OfficeKanaName, o.OfficeName,  o.AdDivName,
            o.CitiesName, o.TownName,       o.AddressRest, o.NewPostCD,
            o.OldPostCD,  o.PostOfficeName, o.OfficeKind,  o.MultipleFlag};
}

ComparedItem comparedOffice(const OfficeRecord& o) {
    return {o.NewPostCD,  o.AdDivName,      o.CitiesName,
            o.OfficeName, o.OfficeKanaName, o.TownName + o.AddressRest};
}

// The rows of Office under a code, by their row id.
std::vector<std::pair<qint64, OfficeRecord>> officesUnder(Database& db, const QString& code) {
    std::vector<std::pair<qint64, OfficeRecord>> rows;
    for (Recordset rs = db.OpenRecordset(
             QStringLiteral("SELECT rowid, GovCD, OfficeKanaName, OfficeName, AdDivName, "
                            "CitiesName, TownName, AddressRest, NewPostCD, OldPostCD, "
                            "PostOfficeName, OfficeKind, MultipleFlag, CorrectionFlag FROM Office "
                            "WHERE NewPostCD=%1")
                 .arg(quoted(code)));
         !rs.Eof(); rs.MoveNext())
        rows.emplace_back(rs.Text(0).toLongLong(),
                          OfficeRecord{rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4), rs.Text(5),
                                       rs.Text(6), rs.Text(7), rs.Text(8), rs.Text(9), rs.Text(10),
                                       rs.Text(11), rs.Text(12), rs.Text(13)});
    return rows;
}

// Takes the files in the order given, removals first, and compares each record with the rows under
// its code by all items but the correction flag. The table itself is changed at each step, so an
// office whose details were corrected is gone in its old form before the new one is checked.
std::vector<DataChange> applyOffices(Database& db, ImportState& state,
                                     const std::vector<DifferenceRecords>& files) {
    // The data may have been imported without offices; the table is made here because the
    // statements below need one.
    if (!db.HasTable(QStringLiteral("Office"))) {
        db.RenewTable(QStringLiteral("Office"));
        db.DropReplaced(QStringLiteral("Office"));
    }
    // A month's file marks only the offices that month changed.
    db.Execute(QStringLiteral("UPDATE Office SET CorrectionFlag='0' WHERE CorrectionFlag<>'0'"));
    std::vector<ComparedItem> before;
    std::vector<ComparedItem> after;
    for (const DifferenceRecords& file : files) {
        for (size_t r = 0; r < file.offices.size(); ++r) {
            const OfficeRecord& record = file.offices[r];
            const auto rows = officesUnder(db, record.NewPostCD);
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
                return officeItems(row.second) == officeItems(record);
            });
            if (file.name.adds) {
                if (found != rows.end())
                    refuse(QStringLiteral("%1 %2 はすでに郵便番号データにあります。")
                               .arg(file.place(r), described(record)));
                // Opened at the first addition and kept for the following ones; a removal file
                // alone does not need it.
                if (!state.OfficeRS.IsOpen())
                    state.OfficeRS = db.OpenRecordset(QStringLiteral("SELECT * FROM Office"));
                state.Office = record;
                writeNaming(file.place(r), [&] { state.OfficeSetSub(); });
                after.push_back(comparedOffice(record));
            } else {
                if (found == rows.end())
                    refuse(QStringLiteral("%1 %2 は郵便番号データにありません。")
                               .arg(file.place(r), described(record)));
                // Deleting by row id takes out just the row found, though other offices may share
                // its code.
                db.Execute(QStringLiteral("DELETE FROM Office WHERE rowid=%1").arg(found->first));
                before.push_back(comparedOffice(found->second));
            }
        }
    }
    state.CloseResultSets();
    return compareData(ChangeSubject::Office, before, after);
}

// The files must be one month's pair, or one file of it.
void requirePair(const std::vector<DifferenceRecords>& files) {
    // The second file is looked at only when there are exactly two. Once both tests pass there is
    // at least one file, which the calls to front() in applyDifferences rely on.
    if (files.size() == 2 && !files[0].name.pairsWith(files[1].name))
        refuse(QStringLiteral("%1 と %2 は同じ月の追加と削除の対ではありません。")
                   .arg(files[0].shown, files[1].shown));
    if (files.empty() || files.size() > 2)
        refuse(QStringLiteral("差分ファイルは 1 か月の追加と削除の 2 つまでです。"));
}

// A month older than the data would take the data back to a state it never had.
void requireNotOlder(Database& db, const DifferenceRecords& file) {
    // Cut to seven characters, 2024/05/31 becomes 2024/05, the form monthText gives. Month and
    // year have fixed widths there, so the order of the texts is that of time. The same month
    // passes, and data without a date is not tested.
    const QString dataMonth = dataDateOf(db, file.name.subject).left(7);
    if (!dataMonth.isEmpty() && file.name.monthText() < dataMonth)
        refuse(QStringLiteral("%1 は %2 の差分ですが、郵便番号データは %3 のものです。")
                   .arg(file.shown, file.name.monthText(), dataMonth));
}

} // namespace

// The dates, the digest and the log entry are written in the same transaction as the rows, so they
// hold together or not at all. The commit must stay the last step that can change the database.
int applyDifferences(Database& db, ImportState& state, const std::vector<DifferenceRecords>& files,
                     const QString& date, const QString& refreshedAt) {
    requirePair(files);
    Transaction transaction(db);
    requireNotOlder(db, files.front());
    // The removals first, so that a town corrected in the month goes out
    // under its old name before it comes back under the new.
    std::vector<const DifferenceRecords*> ordered;
    for (const DifferenceRecords& file : files)
        ordered.insert(file.name.adds ? ordered.end() : ordered.begin(), &file);
    std::vector<DataChange> changes;
    // The first file speaks for both, since requirePair lets through only two files of the same
    // subject.
    if (files.front().name.subject == ChangeSubject::Town) {
        TownDifference towns(db, state);
        for (const DifferenceRecords* file : ordered)
            file->name.adds ? towns.add(*file) : towns.remove(*file);
        changes = towns.write();
    } else {
        std::vector<DifferenceRecords> inOrder;
        for (const DifferenceRecords* file : ordered)
            inOrder.push_back(*file);
        changes = applyOffices(db, state, inOrder);
    }
    // Without a date the stamp stays as it is.
    if (!date.isEmpty())
        db.Execute(dateStampStatement(date));
    QStringList names;
    QDate made;
    for (const DifferenceRecords* file : ordered) {
        names << file->shown;
        // A null date sorts before any valid one, so this gives the later of the dates told, or
        // stays null when no file tells one.
        made = std::max(made, file->made);
    }
    // The data is of the files' month: of the day Japan Post made them where
    // the files tell one in it, else of the month's first day.
    const DifferenceFileName& month = files.front().name;
    // For files of 2024/05, a date of 2024/05/31 is kept, while 2024/06/03 or a null date becomes
    // 2024/05/01. The recorded date therefore always lies in the month that requireNotOlder
    // compares next time.
    if (made.year() != month.year || made.month() != month.month)
        made = QDate(month.year, month.month, 1);
    const DataPart part =
        month.subject == ChangeSubject::Town ? DataPart::Towns : DataPart::Offices;
    recordDataDate(db, part, made);
    // The rows changed in place no longer follow the digest.
    forgetDataDigest(db, part);
    const QString dataDate = made.toString(QStringLiteral("yyyy/MM/dd"));
    const int id = ChangeLog::record(
        db, {0, refreshedAt, dataDate, names.join(QStringLiteral("、"))}, changes);
    transaction.commit();
    return id;
}

// All files are in memory before applyDifferences opens its transaction, so a second file that is
// misnamed or cannot be read stops the refresh with the database untouched.
int refreshByDifference(Database& db, ImportState& state, const QStringList& paths,
                        const QString& date, const QString& refreshedAt) {
    std::vector<DifferenceRecords> files;
    for (const QString& path : paths) {
        const std::optional<DifferenceFileName> name =
            differenceFileName(QFileInfo(path).fileName());
        if (!name)
            refuse(QStringLiteral("%1 は差分ファイルの名前ではありません。")
                       .arg(QFileInfo(path).fileName()));
        InputChannel input;
        input.Open(path, InputChannel::Encoding::FromContent);
        files.push_back(readDifference(input, *name));
    }
    return applyDifferences(db, state, files, date, refreshedAt);
}
