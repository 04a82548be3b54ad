/*
 * Turns the offices' list into addresses whose right answers are known, and grades the address
 * matching on them. read gathers the offices into rows by address, and score runs matchAddress on
 * each row and judges its first candidate by a rule that depends on whether the name was given.
 * Town names and the rows' addresses both pass through withoutJi, so that they can be compared.
 */
#include "OfficeAddresses.h"

#include "address/AddressFold.h"
#include "address/AddressIndex.h"
#include "address/AddressMatcher.h"
#include "lookup/OfficeSource.h"

#include <QHash>

namespace OfficeAddresses {

namespace {

// A town's name folded as the rows' addresses are, without the 字 that the
// data leaves out.
QString withoutJi(const QString& name) {
    return AddressFold::fold(name).remove(u'字');
}

// A building floor's record: its code is the floor's, at that address.
bool isFloor(const AddressCandidate& c) {
    // The second ending is needed because it closes with 不明）, which the test for 階） does not
    // catch.
    return c.town.endsWith(u"階）") || c.town.endsWith(u"地階・階層不明）");
}

} // namespace

std::vector<Row> read(const AddressIndex& index, const QStringList& prefectures) {
    const OfficeSource& offices = index.officeSource();
    std::vector<Row> rows;
    QHash<QString, size_t> byAddress;
    for (size_t o = 0; o < offices.count(); ++o) {
        if (offices.entry(o).notes == QStringLiteral("私書箱"))
            continue;
        const QString prefecture = offices.prefecture(o).toString();
        if (!prefectures.isEmpty() && !prefectures.contains(prefecture))
            continue;
        const QString city = offices.cityName(o).toString();
        const QString rest = offices.townName(o).toString() + offices.addressRest(o).toString();
        const QString address = prefecture + city + rest;
        const QString code = offices.code(o).toString();
        // A second office B at the address of A only adds its code: the row keeps A's name and
        // code, and codesThere becomes A, B.
        if (const auto there = byAddress.constFind(address); there != byAddress.cend()) {
            rows[*there].codesThere << code;
            continue;
        }
        // The size before the push is the index of the row about to be added, so this must stay
        // ahead of push_back. An index also stays valid when the vector grows.
        byAddress.insert(address, rows.size());
        rows.push_back(
            {address, offices.name(o).toString(), code, prefecture, city, {code}, withoutJi(rest)});
    }
    return rows;
}

Score score(const AddressIndex& index, const std::vector<Row>& rows, bool withName) {
    Score s;
    for (const Row& row : rows) {
        ++s.rows;
        const AddressAnswer answer =
            matchAddress(index, withName ? row.address + u'　' + row.name : row.address);
        const bool sure = answer.certainty == AddressAnswer::Certainty::Sure;
        s.needsLook += answer.certainty == AddressAnswer::Certainty::NeedsLook;
        bool right = false;
        if (!answer.candidates.empty()) {
            const AddressCandidate& c = answer.candidates.front();
            // An office's answer to the address alone is right only when it is not sure. A town's
            // answer needs the same prefecture and city, and a floor skips the test of the name.
            if (withName)
                right = c.office && c.entry.code == row.code;
            else if (c.office)
                right = !sure && row.codesThere.contains(c.entry.code);
            else
                right = c.prefecture == row.prefecture && c.city == row.city && !c.town.isEmpty() &&
                        (isFloor(c) || row.afterCity.contains(withoutJi(c.town)));
            // Such an answer is never right, so it is counted in sureWrong as well.
            s.sureOffice += !withName && sure && c.office;
        }
        if (right) {
            ++s.firstRight;
            continue;
        }
        // An answer without candidates also gets here, as a miss with an empty code.
        s.sureWrong += sure;
        s.misses.push_back(
            QStringLiteral("%1\t%2\t%3\t%4\t%5")
                .arg(sure ? QStringLiteral("SURE") : QStringLiteral("look"), row.code,
                     answer.candidates.empty() ? QString() : answer.candidates.front().entry.code,
                     answer.how, withName ? row.address + u'　' + row.name : row.address));
    }
    return s;
}

} // namespace OfficeAddresses
