#pragma once

#include "print/Recipient.h"

#include <QString>
#include <QStringView>

class PostalData;

// A recipient with the code checked against the address, as it is printed.
struct CheckedRecipient {
    enum class Check {
        Sure,      // the address gives the code printed (or the code the book lacked)
        NeedsLook, // the code differs from the address's, or the address does not decide
        NoCode     // no code in the book, and none the address gives
    };
    Recipient recipient;
    Check check = Check::NoCode;
    // The 7 digits printed; empty for NoCode.
    QString code;
    // Where the town ends in the address: the numbers after it are the
    // barcode's and are written in kanji in vertical lines.
    qsizetype townEnd = 0;
    // Whether the address was found at all: the barcode's numbers are read
    // only after a town the data knows.
    bool found = false;
    // The code is an office's own: its barcode carries no address.
    bool office = false;
    // Why it needs a look ("住所の郵便番号は 604-0983").
    QString note;
};

CheckedRecipient checkRecipient(const PostalData& data, const Recipient& recipient);

// Where the town ends in the address: after the first place where the folded
// address holds the city and then the town; after the city where the town is
// not found; 0 where neither is.
qsizetype townEnd(QStringView address, const QString& city, const QString& town);

// The 住所表示番号 and the 21 codes of the barcode, empty without a code or
// where the address was not found.
std::vector<int> barcodeCodes(const CheckedRecipient& r);
