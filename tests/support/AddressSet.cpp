#include "support/AddressSet.h"

#include "address/AddressIndex.h"
#include "address/AddressMatcher.h"
#include "addressbook/CsvRecord.h"
#include "import/ZipMember.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownName.h"
#include "lookup/TownSource.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

namespace AddressSet {

std::vector<Row> read(const QString& zip) {
    const QByteArray bytes = ZipMember::readAll(zip, zip);
    std::vector<Row> rows;
    bool header = true;
    for (qsizetype at = 0; at < bytes.size();) {
        const CsvRecord record = CsvRecord::read(bytes, at);
        at = record.next();
        // The exchange stands first so that the first record clears the flag even if it is short;
        // items up to index 4 are read below.
        if (std::exchange(header, false) || record.items.size() < 5)
            continue;
        auto item = [&](size_t i) {
            return QString::fromUtf8(CsvRecord::itemBytes(bytes, record.items[i]));
        };
        rows.push_back({item(0), item(2), item(3), item(4)});
    }
    return rows;
}

namespace {

// What is known of the data's codes for telling an answer right.
struct Codes {
    QSet<QString> all;
    // The towns of each code: its city and its name without notes.
    QHash<QString, std::vector<std::pair<QString, QString>>> towns;
    // The codes of the records for the rest of a city (以下に掲載がない場合).
    QSet<QString> cityRest;
};

Codes codesOf(const AddressIndex& index) {
    Codes codes;
    const TownSource& towns = index.townSource();
    for (size_t t = 0; t < towns.count(); ++t) {
        const QString code = towns.code(t).toString();
        codes.all.insert(code);
        const QString& city = towns.cityName(t);
        if (TownName::wholeCity(towns.townName(t), city) == TownName::WholeCity::Rest)
            codes.cityRest.insert(code);
        codes.towns[code].emplace_back(towns.prefecture(t) + city,
                                       TownName::withoutNotes(towns.townName(t)).toString());
    }
    for (size_t o = 0; o < index.officeSource().count(); ++o)
        codes.all.insert(index.officeSource().code(o).toString());
    return codes;
}

// Whether a town of the code is the one the candidate (an office, or a
// building's floor) stands in: of its city, its name the start of the
// candidate's town.
bool inTownOf(const Codes& codes, const QString& code, const AddressCandidate& c) {
    const auto found = codes.towns.constFind(code);
    if (found == codes.towns.cend())
        return false;
    return std::any_of(found->begin(), found->end(), [&](const auto& town) {
        return town.first == c.prefecture + c.city && !town.second.isEmpty() &&
               c.town.startsWith(town.second);
    });
}

// Whether a town of the code is in the candidate's city.
bool inCityOf(const Codes& codes, const QString& code, const AddressCandidate& c) {
    const auto found = codes.towns.constFind(code);
    return found != codes.towns.cend() &&
           std::any_of(found->begin(), found->end(),
                       [&](const auto& town) { return town.first == c.prefecture + c.city; });
}

bool isFloor(const AddressCandidate& c) {
    return !c.office && (c.town.endsWith(u"階）") || c.town.endsWith(u"地階・階層不明）"));
}

} // namespace

Score score(const AddressIndex& index, const std::vector<Row>& rows, bool withName) {
    const Codes codes = codesOf(index);
    Score s;
    for (const Row& row : rows) {
        ++s.rows;
        if (!codes.all.contains(row.code))
            continue;
        const AddressAnswer answer =
            matchAddress(index, withName ? row.address + u'　' + row.name : row.address);
        const auto& c = answer.candidates;
        // The city's code for the rest of it is no truth for an address that
        // names one of its towns.
        if (codes.cityRest.contains(row.code) && !c.empty() && !c[0].office &&
            !c[0].town.isEmpty() && c[0].entry.code != row.code && inCityOf(codes, row.code, c[0]))
            continue;
        ++s.answerable;
        const bool sure = answer.certainty == AddressAnswer::Certainty::Sure;
        const bool right =
            !c.empty() && (c[0].entry.code == row.code ||
                           ((c[0].office || isFloor(c[0])) &&
                            (inTownOf(codes, row.code, c[0]) ||
                             (c.size() > 1 && !c[1].office && c[1].entry.code == row.code))));
        bool among = false;
        for (const AddressCandidate& candidate : c)
            among = among || candidate.entry.code == row.code;
        if (answer.certainty == AddressAnswer::Certainty::NeedsLook)
            ++s.needsLook;
        if (right) {
            ++s.firstRight;
            continue;
        }
        s.amongAlternatives += among;
        s.sureWrong += sure;
        s.misses.push_back({row, c.empty() ? QString() : c[0].entry.code, sure, among,
                            c.empty() ? QString() : c[0].entry.notes});
    }
    return s;
}

} // namespace AddressSet
