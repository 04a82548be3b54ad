/*
 * Reads one difference file into memory, record by record, and refuses it whole at the first
 * record that breaks a rule. readDifference checks that the file has records and that they are of
 * the kind its name tells, then passes them to takeTown or takeOffice, which check a record,
 * convert its postal codes and append it. One Checks object serves the whole loop, as order and
 * repeats are judged against the records before. Refusals travel as AppError to readDifference,
 * which sees that they end with nothingChanged().
 */
#include "changes/DifferenceRecords.h"

#include "base/AppError.h"
#include "base/DirectionControl.h"
#include "import/InputChannel.h"
#include "import/PostalCodes.h"
#include "import/PostalFile.h"

#include <QSet>
#include <algorithm>
#include <initializer_list>

namespace {

[[noreturn]] void refuse(const QString& what) {
    throw AppError(ErrorNumber::BadInputItem, what + u' ' + nothingChanged());
}

QString sideOf(const DifferenceFileName& name) {
    return name.adds ? QStringLiteral("追加") : QStringLiteral("削除");
}

bool isPrefectureCode(const QString& code) {
    // QChar's isDigit would take full-width digits too, hence the plain range. The first two
    // digits are the prefecture: "13101" gives 13 and passes, "48101" gives 48 and does not.
    if (code.size() != 5 ||
        !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int prefecture = code.left(2).toInt();
    return prefecture >= 1 && prefecture <= 47;
}

// Remembers the records so far, so an object serves one file, its records given in their order. It
// refers to the file and must not outlive it.
class Checks {
public:
    Checks(const DifferenceRecords& file)
        : file_(file) {}

    void governmentCode(size_t record, const QString& code) {
        if (!isPrefectureCode(code))
            refuse(QStringLiteral("%1 の 1 番目の項目、全国地方公共団体コード '%2' が都道府県の"
                                  "コードで始まる 5 桁の数字ではありません。")
                       .arg(file_.place(record), code));
        // Both codes are five digits by now, so comparing the texts compares the numbers. An equal
        // code passes, as a municipality may have many records; 13101 after 13102 is refused.
        if (code < previousCode_)
            refuse(QStringLiteral("%1 は全国地方公共団体コードの順に並んでいません (%2 が %3 の"
                                  "後にあります)。")
                       .arg(file_.place(record), code, previousCode_));
        previousCode_ = code;
    }
    void plainNames(size_t record, std::initializer_list<std::pair<int, const QString*>> names) {
        for (const auto& [item, name] : names)
            if (std::any_of(name->begin(), name->end(), isDirectionControl))
                refuse(QStringLiteral("%1 の %2 番目の項目に、文字の向きを変える制御文字が"
                                      "あります。")
                           .arg(file_.place(record))
                           .arg(item));
    }
    void once(size_t record, const QStringList& items) {
        // The separator keeps the items apart: "ab", "c" and "a", "bc" give different keys.
        const QString key = items.join(u'\x1f');
        const auto found = seen_.constFind(key);
        if (found != seen_.cend())
            refuse(QStringLiteral("%1 はレコード %2 と同じです。")
                       .arg(file_.place(record))
                       .arg(*found + 1));
        seen_.insert(key, record);
    }

private:
    const DifferenceRecords& file_;
    QString previousCode_;
    QHash<QString, size_t> seen_;
};

// The record's index is the count of the towns before it, so the town is appended last, after its
// checks.
void takeTown(DifferenceRecords& file, PostalFileReader& reader, Checks& checks) {
    const size_t record = file.towns.size();
    PostRecord town;
    reader.swapTown(town);
    const QString mark = file.name.adds ? QStringLiteral("1") : QStringLiteral("2");
    if (town.Flag5 != mark)
        refuse(QStringLiteral("%1 の 14 番目の項目が '%2' です。%3の差分のレコードでは %4 です。")
                   .arg(file.place(record), town.Flag5, sideOf(file.name), mark));
    checks.governmentCode(record, town.GovCD);
    checks.plainNames(record, {{4, &town.AdDivKanaName},
                               {5, &town.CitiesKanaName},
                               {6, &town.TownKanaName},
                               {7, &town.AdDivName},
                               {8, &town.CitiesName},
                               {9, &town.TownName}});
    const PostalCodes::Place where = [&] { return file.place(record); };
    QString code;
    PostalCodes::oldCode(town.OldPostCD, where, code);
    town.OldPostCD = code;
    PostalCodes::newCode(town.NewPostCD, where, code);
    town.NewPostCD = code;
    // The codes are compared as converted, so this follows both conversions. Items left out of the
    // key, such as the prefecture's name, do not make a record another one.
    checks.once(record, {town.GovCD, town.OldPostCD, town.NewPostCD, town.CitiesKanaName,
                         town.TownKanaName, town.CitiesName, town.TownName});
    file.towns.push_back(std::move(town));
}

// Unlike a town, an office is not checked for a mark of its side: the file's name alone tells
// whether it is added or removed.
void takeOffice(DifferenceRecords& file, PostalFileReader& reader, Checks& checks) {
    const size_t record = file.offices.size();
    OfficeRecord office;
    reader.swapOffice(office);
    checks.governmentCode(record, office.GovCD);
    checks.plainNames(record, {{2, &office.OfficeKanaName},
                               {3, &office.OfficeName},
                               {4, &office.AdDivName},
                               {5, &office.CitiesName},
                               {6, &office.TownName},
                               {7, &office.AddressRest},
                               {10, &office.PostOfficeName}});
    QString code;
    PostalCodes::oldCode(
        office.OldPostCD, [&] { return file.place(record); }, code);
    office.OldPostCD = code;
    checks.once(record, {office.GovCD, office.NewPostCD, office.OfficeName, office.OfficeKanaName,
                         office.CitiesName, office.TownName, office.AddressRest});
    file.offices.push_back(std::move(office));
}

// Errors from refuse() end with the sentence already, those of the reader or the channel may not;
// the test keeps it from standing twice.
AppError withNothingChanged(const AppError& e) {
    return e.description().endsWith(nothingChanged())
               ? e
               : AppError(e.number(), e.description() + u' ' + nothingChanged());
}

} // namespace

QString nothingChanged() {
    return QStringLiteral("郵便番号データは変更していません。");
}

QString DifferenceRecords::place(size_t record) const {
    return QStringLiteral("%1 のレコード %2").arg(shown).arg(record + 1);
}

DifferenceRecords readDifference(InputChannel& input, const DifferenceFileName& name) {
    DifferenceRecords file{name, input.name(), input.dataDate(), {}, {}};
    try {
        // Tested before the reader is made, so that an empty file is refused as empty and not for
        // its kind.
        if (input.Eof())
            refuse(QStringLiteral("%1 にはレコードがありません。").arg(input.name()));
        PostalFileReader reader(input);
        if (reader.kind() != name.kind)
            refuse(QStringLiteral("%1 は %2 のレコードを持つ差分ファイルの名前ですが、レコード 1 "
                                  "は %3 のレコードです。")
                       .arg(input.name(), fileNameOf(name.kind), fileNameOf(reader.kind())));
        Checks checks(file);
        while (reader.next()) {
            if (reader.kind() == PostalFileKind::Jigyosyo)
                takeOffice(file, reader, checks);
            else
                takeTown(file, reader, checks);
        }
        input.Close();
    } catch (const AppError& e) {
        // A damaged archive is named as such rather than by the garbage it
        // inflated to.
        try {
            input.requireWholeArchive();
        } catch (const AppError& archive) {
            throw withNothingChanged(archive);
        }
        throw withNothingChanged(e);
    }
    return file;
}
