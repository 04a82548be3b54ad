/*
 * Turns the records of a postal file into table rows, one record at a time. A loop takes each
 * record from the reader, checks its government code and names, and has the row writers store it.
 * Opening the result sets comes first, since that step also loads the prefecture codes the check
 * relies on. A town row takes its prefecture code and city number from members that the last
 * prefecture and city rows left behind, while an office row needs nothing from earlier records.
 * The file name and record number are kept as members so that an error can say where it arose.
 */
#include "import/ImportState.h"

#include "base/AppError.h"
#include "base/DirectionControl.h"
#include "base/InvisibleCharacters.h"
#include "db/Database.h"
#include "import/PostalCodes.h"
#include "import/PostalFile.h"

#include <algorithm>
#include <limits>

namespace {

// Only ASCII digits count, so a full-width digit fails. An empty text passes, which is why the
// callers test the length too.
bool isDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// The table is cleared first, so a code no longer in Areas is not accepted from an earlier import.
void ImportState::readPrefectureCodes(Database& db) {
    prefectureCodes_.fill(false);
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT AdDivCD FROM Areas")); !rs.Eof();
         rs.MoveNext()) {
        const QString code = rs.Text(0);
        // Two ASCII digits give 0 to 99, which keeps the index within the array; a code of another
        // form is skipped.
        if (code.size() == 2 && isDigits(code))
            prefectureCodes_[static_cast<size_t>(code.toInt())] = true;
    }
}

// A record's local-government code: five digits, the first two a prefecture
// of Areas. Any other would give a prefecture that no area group lists.
void ImportState::requireGovernmentCode(const QString& code) const {
    // The length and digit tests must stand before the lookup, as they keep its index in range.
    // For "13101" the index is 1 * 10 + 3 = 13.
    if (code.size() == 5 && isDigits(code) &&
        prefectureCodes_[static_cast<size_t>((code[0].unicode() - u'0') * 10 +
                                             (code[1].unicode() - u'0'))])
        return;
    const QString why =
        code.size() != 5 || !isDigits(code)
            ? QStringLiteral("5 桁の数字ではありません")
            : QStringLiteral("先頭の 2 桁 '%1' がどの都道府県のコードでもありません")
                  .arg(code.left(2));
    throw AppError(ErrorNumber::BadInputItem,
                   QStringLiteral("%1 の 1 番目の項目、全国地方公共団体コード '%2' は%3。")
                       .arg(recordPlace(), shownVisibly(code), why));
}

// Each name comes with its item number, counted from 1, which serves only the message. The first
// name in the list with such a character ends the check.
void ImportState::requirePlainNames(
    std::initializer_list<std::pair<int, const QString*>> names) const {
    for (const auto& [item, name] : names) {
        const auto control = std::find_if(name->begin(), name->end(), isDirectionControl);
        if (control != name->end())
            throw AppError(ErrorNumber::BadInputItem,
                           QStringLiteral("%1 の %2 番目の項目に、文字の向きを変える制御文字 "
                                          "(%3) があります。")
                               .arg(recordPlace())
                               .arg(item)
                               .arg(codePointName(control->unicode())));
    }
}

// An error of the engine about a value names the column; the record it came
// from is said before it.
template <typename Write> void ImportState::writeNamingTheRecord(Write write) {
    try {
        write();
    } catch (const AppError& e) {
        // Only these two errors gain the record's place, and they keep their number, so a caller
        // can still tell them apart by it.
        if (e.number() != ErrorNumber::FieldTooSmall && e.number() != ErrorNumber::NumericOverflow)
            throw;
        throw AppError(
            e.number(),
            QStringLiteral("%1 を取り込めません。%2").arg(recordPlace(), e.description()));
    }
}

void ImportState::OpenResultSets(Database& db) {
    readPrefectureCodes(db);
    // Asked for before the first row is written, so that no row of the import updates the indexes
    // singly.
    for (const char* table : {"AdDiv", "Cities", "Town"})
        db.DeferIndexes(QLatin1String(table));
    AdDivRS = db.OpenRecordset(QStringLiteral("SELECT * From AdDiv"));
    CitiesRS = db.OpenRecordset(QStringLiteral("SELECT * From Cities"));
    TownRS = db.OpenRecordset(QStringLiteral("SELECT * From Town"));
}

void ImportState::OpenOfficeResultSet(Database& db) {
    readPrefectureCodes(db);
    OfficeRS = db.OpenRecordset(QStringLiteral("SELECT * From Office"));
}

// CurAdDivCD and CitiesCount are left alone: the next import numbers its cities on from there.
void ImportState::CloseResultSets() {
    TownRS.Close();
    CitiesRS.Close();
    AdDivRS.Close();
    OfficeRS.Close();
}

void ImportState::ImportLoop(PostalFileReader& reader) {
    // Both start empty in each call, so a first record with kana names writes its prefecture and
    // city even if the last import ended on the same ones. Only neighbouring records are compared:
    // cities A, A, B, A give three city rows, the last A under a new number.
    QString PrevAdDivKana;
    QString PrevCitiesKana;
    source_ = reader.fileName();
    while (reader.next()) {
        // Set before the checks, whose errors name the record by it.
        recordNumber_ = reader.recordNumber();
        reader.swapTown(Record);
        requireGovernmentCode(Record.GovCD);
        requirePlainNames({{4, &Record.AdDivKanaName},
                           {5, &Record.CitiesKanaName},
                           {6, &Record.TownKanaName},
                           {7, &Record.AdDivName},
                           {8, &Record.CitiesName},
                           {9, &Record.TownName}});
        writeNamingTheRecord([&] {
            // The order matters: the prefecture row sets CurAdDivCD, which the city and town rows
            // store, and the city row sets the number that the town row stores.
            if (Record.AdDivKanaName != PrevAdDivKana) {
                AdDivSetSub();
                PrevAdDivKana = Record.AdDivKanaName;
            }
            if (Record.CitiesKanaName != PrevCitiesKana) {
                CitiesSetSub();
                PrevCitiesKana = Record.CitiesKanaName;
            }
            TownSetSub();
        });
    }
}

void ImportState::OfficeLoop(PostalFileReader& reader) {
    source_ = reader.fileName();
    while (reader.next()) {
        recordNumber_ = reader.recordNumber();
        reader.swapOffice(Office);
        requireGovernmentCode(Office.GovCD);
        // The numbers are places in the record, so they jump over items not checked here.
        requirePlainNames({{2, &Office.OfficeKanaName},
                           {3, &Office.OfficeName},
                           {4, &Office.AdDivName},
                           {5, &Office.CitiesName},
                           {6, &Office.TownName},
                           {7, &Office.AddressRest},
                           {10, &Office.PostOfficeName}});
        writeNamingTheRecord([&] { OfficeSetSub(); });
    }
}

QString ImportState::recordPlace() const {
    return QStringLiteral("%1 のレコード %2").arg(source_).arg(recordNumber_);
}

void ImportState::AdDivSetSub() {
    AdDivRS.AddNew();
    AdDivRS.SetField(QStringLiteral("AdDivCD"), Record.GovCD.left(2));
    // Read back from the field, so that the city and town rows carry the code as the field gives
    // it.
    CurAdDivCD = AdDivRS.Field(QStringLiteral("AdDivCD")).toString();
    AdDivRS.SetField(QStringLiteral("AdDivKanaName"), Record.AdDivKanaName);
    AdDivRS.SetField(QStringLiteral("AdDivName"), Record.AdDivName);
    AdDivRS.Update();
}

void ImportState::CitiesSetSub() {
    // Tested before the increment, so 32767 is still handed out and the next city is refused
    // rather than given a negative number. Earlier imports of the run count too: at 2000 cities
    // each, sixteen reach 32000 and the seventeenth fails.
    if (CitiesCount == std::numeric_limits<qint16>::max())
        throw AppError(ErrorNumber::Overflow,
                       QStringLiteral("オーバーフローしました。%1 で市町村の番号が %2 を"
                                      "超えます。プログラムを起動し直してください。")
                           .arg(recordPlace())
                           .arg(std::numeric_limits<qint16>::max()));
    ++CitiesCount;
    CitiesRS.AddNew();
    CitiesRS.SetField(QStringLiteral("AdDivCD"), CurAdDivCD);
    CitiesRS.SetField(QStringLiteral("CitiesCD"), CitiesCount);
    CitiesRS.SetField(QStringLiteral("CiTiesKanaName"), Record.CitiesKanaName);
    CitiesRS.SetField(QStringLiteral("CitiesName"), Record.CitiesName);
    CitiesRS.Update();
}

void ImportState::TownSetSub() {
    // Passed as a function, so the text need not be built for every record.
    const PostalCodes::Place where = [this] { return recordPlace(); };
    // Both codes are made before AddNew, so an error there leaves no row begun.
    PostalCodes::oldCode(Record.OldPostCD, where, oldCode_);
    PostalCodes::newCode(Record.NewPostCD, where, newCode_);
    TownRS.AddNew();
    TownRS.SetField(QStringLiteral("OldPostCD"), oldCode_);
    TownRS.SetField(QStringLiteral("NewPostCD"), newCode_);
    TownRS.SetField(QStringLiteral("AdDivCD"), CurAdDivCD);
    TownRS.SetField(QStringLiteral("CitiesCD"), CitiesCount);
    TownRS.SetField(QStringLiteral("TownKanaName"), Record.TownKanaName);
    TownRS.SetField(QStringLiteral("TownName"), Record.TownName);
    TownRS.Update();
    // Called after Update, so a row that failed to be written is not reported.
    if (townWritten)
        townWritten(Record, newCode_);
}

void ImportState::OfficeSetSub() {
    const PostalCodes::Place where = [this] { return recordPlace(); };
    PostalCodes::oldCode(Office.OldPostCD, where, oldCode_);
    OfficeRS.AddNew();
    OfficeRS.SetField(QStringLiteral("GovCD"), Office.GovCD);
    // Taken from the record itself, not from CurAdDivCD, which belongs to the town import.
    OfficeRS.SetField(QStringLiteral("AdDivCD"), Office.GovCD.left(2));
    OfficeRS.SetField(QStringLiteral("OfficeKanaName"), Office.OfficeKanaName);
    OfficeRS.SetField(QStringLiteral("OfficeName"), Office.OfficeName);
    OfficeRS.SetField(QStringLiteral("AdDivName"), Office.AdDivName);
    OfficeRS.SetField(QStringLiteral("CitiesName"), Office.CitiesName);
    OfficeRS.SetField(QStringLiteral("TownName"), Office.TownName);
    OfficeRS.SetField(QStringLiteral("AddressRest"), Office.AddressRest);
    // Stored as read, unlike the old code, which goes through PostalCodes first.
    OfficeRS.SetField(QStringLiteral("NewPostCD"), Office.NewPostCD);
    OfficeRS.SetField(QStringLiteral("OldPostCD"), oldCode_);
    OfficeRS.SetField(QStringLiteral("PostOfficeName"), Office.PostOfficeName);
    OfficeRS.SetField(QStringLiteral("OfficeKind"), Office.OfficeKind);
    OfficeRS.SetField(QStringLiteral("MultipleFlag"), Office.MultipleFlag);
    OfficeRS.SetField(QStringLiteral("CorrectionFlag"), Office.CorrectionFlag);
    OfficeRS.Update();
    if (officeWritten)
        officeWritten(Office);
}
