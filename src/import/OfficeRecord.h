#pragma once

#include <QString>

// One record of JIGYOSYO.CSV, the individual postal codes of large offices:
// 13 items in file order.
struct OfficeRecord {
    QString GovCD;
    // The office's name in half-width kana.
    QString OfficeKanaName;
    QString OfficeName;
    QString AdDivName;
    QString CitiesName;
    QString TownName;
    // The block number and the rest of the address after the town.
    QString AddressRest;
    // The office's own postal code, seven digits.
    QString NewPostCD;
    QString OldPostCD;
    // The post office that delivers to it.
    QString PostOfficeName;
    // "0" for an office, "1" for a post-office box.
    QString OfficeKind;
    // "0" for one code, otherwise the office has several.
    QString MultipleFlag;
    // "0", or the kind of correction of this record.
    QString CorrectionFlag;
};
