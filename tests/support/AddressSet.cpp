/*
 * Turns a zipped CSV into rows and measures how well the matcher finds the code each row states.
 * score first gathers the codes of the index's towns and offices, then matches just the rows whose
 * code is among them. Each of those counts as right at first or is kept as a miss with what the
 * answer gave.
 */
#include "support/AddressSet.h"

#include "address/AddressIndex.h"
#include "address/AddressMatcher.h"
#include "addressbook/CsvRecord.h"
#include "import/ZipMember.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

#include <QSet>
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

Score score(const AddressIndex& index, const std::vector<Row>& rows, bool withName) {
    QSet<QString> codes;
    for (size_t t = 0; t < index.townSource().count(); ++t)
        codes.insert(index.townSource().code(t).toString());
    for (size_t o = 0; o < index.officeSource().count(); ++o)
        codes.insert(index.officeSource().code(o).toString());
    Score s;
    for (const Row& row : rows) {
        ++s.rows;
        if (!codes.contains(row.code))
            continue;
        ++s.answerable;
        const AddressAnswer answer =
            matchAddress(index, withName ? row.address + u'　' + row.name : row.address);
        const auto& c = answer.candidates;
        const bool sure = answer.certainty == AddressAnswer::Certainty::Sure;
        // With an office first and a town second, the row is right if either has the stated code;
        // with a town first, the second candidate doesn't count.
        const bool right =
            !c.empty() &&
            (c[0].entry.code == row.code ||
             (c[0].office && c.size() > 1 && !c[1].office && c[1].entry.code == row.code));
        bool among = false;
        for (const AddressCandidate& candidate : c)
            among = among || candidate.entry.code == row.code;
        if (answer.certainty == AddressAnswer::Certainty::NeedsLook)
            ++s.needsLook;
        if (right) {
            ++s.firstRight;
            continue;
        }
        // The flags add 0 or 1, so one miss can count in both totals.
        s.amongAlternatives += among;
        s.sureWrong += sure;
        s.misses.push_back({row, c.empty() ? QString() : c[0].entry.code, sure, among,
                            c.empty() ? QString() : c[0].entry.notes});
    }
    return s;
}

} // namespace AddressSet
