/*
 * Checks a recipient's code against the one the address leads to, then makes the barcode's codes
 * from the outcome. checkRecipient looks up address and building joined, settles on one candidate
 * and records the code, whether the address was found and where its town ends; barcodeCodes reads
 * the numbers after that point. The town's end is an index into the address field alone, so the
 * address must not change between the two calls.
 */
#include "print/CheckedRecipient.h"

#include "address/AddressFold.h"
#include "answer/PostalData.h"
#include "answer/QueryAnswer.h"
#include "lookup/ResultText.h"
#include "print/CustomerBarcode.h"
#include "print/PostalDigits.h"

#include <algorithm>

namespace {

// The shortest part of the text from `from` whose folding holds `folded`, as
// the index after it, or -1.
qsizetype endOfFolded(QStringView text, qsizetype from, const QString& folded) {
    if (folded.isEmpty())
        return from;
    // Each longer piece is folded afresh, so the result is an index into the text as written even
    // where folding changes its length.
    for (qsizetype end = from + 1; end <= text.size(); ++end)
        if (AddressFold::fold(text.mid(from, end - from)).contains(folded))
            return end;
    return -1;
}

} // namespace

qsizetype townEnd(QStringView address, const QString& city, const QString& town) {
    // A city that is not found gives -1, which becomes 0 here, so the town is then sought from the
    // start of the address.
    const qsizetype afterCity =
        std::max<qsizetype>(0, endOfFolded(address, 0, AddressFold::fold(city)));
    const qsizetype afterTown = endOfFolded(address, afterCity, AddressFold::fold(town));
    return afterTown < 0 ? afterCity : afterTown;
}

CheckedRecipient checkRecipient(const PostalData& data, const Recipient& recipient) {
    using Check = CheckedRecipient::Check;
    using C = AddressAnswer::Certainty;
    CheckedRecipient out;
    out.recipient = recipient;
    const QString given = postalDigits(recipient.postalCode);
    const QString full = (recipient.address + u' ' + recipient.building).trimmed();
    const AddressAnswer answer = addressAnswer(data, full);
    const bool found = !answer.candidates.empty() && answer.certainty != C::None &&
                       answer.certainty != C::NotAnAddress;
    if (!found) {
        out.code = given;
        out.check = given.isEmpty() ? Check::NoCode : Check::NeedsLook;
        out.note = given.isEmpty() ? QStringLiteral("郵便番号がなく、住所からもわからない")
                                   : QStringLiteral("住所が見つからない");
        return out;
    }
    // The candidate whose code is printed: the book's where the address allows it.
    auto chosen = std::find_if(answer.candidates.begin(), answer.candidates.end(),
                               [&](const AddressCandidate& c) { return c.entry.code == given; });
    // A sure answer agrees only through its first candidate, an unsure one through any: if the
    // book's code belongs to the second candidate, it passes only when the answer is unsure.
    const bool agrees = chosen != answer.candidates.end() &&
                        (answer.certainty == C::Sure ? chosen == answer.candidates.begin() : true);
    // The first candidate supplies the town and office when none has the book's code; a code given
    // in the book is still the one printed.
    if (chosen == answer.candidates.end() || given.isEmpty())
        chosen = answer.candidates.begin();
    out.found = true;
    out.code = given.isEmpty() ? chosen->entry.code : given;
    out.office = chosen->office;
    out.townEnd = townEnd(recipient.address, chosen->city, chosen->town);
    if (answer.certainty == C::Sure && (given.isEmpty() || agrees)) {
        out.check = Check::Sure;
    } else if (answer.certainty != C::Sure && agrees) {
        out.check = Check::Sure;
    } else {
        out.check = Check::NeedsLook;
        out.note = given.isEmpty() || answer.certainty != C::Sure
                       ? QStringLiteral("住所から決まらない: ") + answer.how
                       : QStringLiteral("住所の郵便番号は ") +
                             ResultText::displayCode(answer.candidates.front().entry.code);
    }
    return out;
}

std::vector<int> barcodeCodes(const CheckedRecipient& r) {
    if (r.code.isEmpty() || !r.found)
        return {};
    if (r.office)
        return CustomerBarcode::officeCodes(r.code);
    // Only the address is cut at the town's end, and the building follows whole: "3丁目30-8" and
    // "郵便ビル403号" together give 3-30-8-403.
    const QString full = (r.recipient.address.mid(r.townEnd) + u' ' + r.recipient.building);
    return CustomerBarcode::codes(r.code, CustomerBarcode::addressNumber(full));
}
