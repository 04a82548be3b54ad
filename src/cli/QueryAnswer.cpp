/*
 * Decides whether a query is a postal code, an address or blank, and gives each its candidates and
 * certainty, with a reason in how also where the certainty is None.
 */
#include "cli/QueryAnswer.h"

#include "address/AddressMatcher.h"
#include "cli/AnswerData.h"
#include "lookup/LookupQuery.h"

namespace {

// More than any code has towns and offices.
constexpr size_t entriesOfOneCode = 100000;

QueryAnswer codeAnswer(const AnswerData& data, const LookupQuery& query) {
    QueryAnswer code{{}, true};
    AddressAnswer& answer = code.found;
    // Seven digits name one code; 604 is only the start of many and gets no candidates, just the
    // reason.
    if (query.codePrefix.size() != 7) {
        answer.certainty = AddressAnswer::Certainty::None;
        answer.how = QStringLiteral("7桁の郵便番号ではない");
        return code;
    }
    const LookupIndex::Found found = data.lookup().search(query, entriesOfOneCode);
    for (uint32_t row : found.rows)
        answer.candidates.push_back(data.candidate(row));
    // The search was for a whole code, so being found is enough for Sure, however many towns and
    // offices share it.
    answer.certainty =
        answer.candidates.empty() ? AddressAnswer::Certainty::None : AddressAnswer::Certainty::Sure;
    answer.how = answer.candidates.empty() ? QStringLiteral("該当する郵便番号がない")
                                           : QStringLiteral("郵便番号");
    return code;
}

} // namespace

QueryAnswer answerQuery(const AnswerData& data, const QString& query) {
    const LookupQuery read = readQuery(query);
    if (read.kind == LookupQuery::Kind::CodePrefix)
        return codeAnswer(data, read);
    QueryAnswer address;
    AddressAnswer& answer = address.found;
    if (read.kind == LookupQuery::Kind::Nothing) {
        answer.certainty = AddressAnswer::Certainty::None;
        answer.how = QStringLiteral("空の行");
        return address;
    }
    answer = matchAddress(data.addresses(), query);
    // A reason given by matchAddress is kept. The certainty is left as it is, so NotAnAddress
    // stays distinct from None here, though certaintyWord gives "none" for both.
    if (answer.certainty == AddressAnswer::Certainty::NotAnAddress && answer.how.isEmpty())
        answer.how = QStringLiteral("住所として読めない");
    else if (answer.certainty == AddressAnswer::Certainty::None && answer.how.isEmpty())
        answer.how = QStringLiteral("該当する住所がない");
    return address;
}
