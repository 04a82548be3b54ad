#include "answer/QueryAnswer.h"

#include "address/AddressMatcher.h"
#include "answer/PostalData.h"

namespace {

using Certainty = AddressAnswer::Certainty;

AddressAnswer codeAnswer(const PostalData& data, const QueryAnswer& asked) {
    AddressAnswer answer;
    answer.certainty = Certainty::None;
    if (asked.query.codePrefix.size() != 7) {
        answer.how = QStringLiteral("7桁の郵便番号ではない");
        return answer;
    }
    for (const uint32_t row : asked.rows.rows)
        answer.candidates.push_back(data.candidate(row));
    if (answer.candidates.empty()) {
        answer.how = QStringLiteral("該当する郵便番号がない");
        return answer;
    }
    answer.certainty = Certainty::Sure;
    answer.how = QStringLiteral("郵便番号");
    return answer;
}

} // namespace

AddressAnswer addressAnswer(const PostalData& data, const QString& text) {
    AddressAnswer answer = matchAddress(data.addresses(), text);
    if (answer.certainty == Certainty::NotAnAddress && answer.how.isEmpty())
        answer.how = QStringLiteral("住所として読めない");
    else if (answer.certainty == Certainty::None && answer.how.isEmpty())
        answer.how = QStringLiteral("該当する住所がない");
    return answer;
}

QueryAnswer answerQuery(const PostalData& data, const QString& text, AnswerScope scope) {
    QueryAnswer answer;
    answer.query = readQuery(text);
    switch (answer.query.kind) {
    case LookupQuery::Kind::Nothing:
        answer.found.certainty = Certainty::None;
        answer.found.how = QStringLiteral("空の行");
        break;
    case LookupQuery::Kind::CodePrefix:
        answer.rows = data.lookup().search(answer.query, scope.cap);
        answer.found = codeAnswer(data, answer);
        break;
    case LookupQuery::Kind::Terms:
        answer.found = addressAnswer(data, text);
        if (scope.termRows)
            answer.rows = data.lookup().search(answer.query, scope.cap);
        break;
    }
    return answer;
}

bool isFullCode(const QString& text) {
    const LookupQuery query = readQuery(text);
    return query.kind == LookupQuery::Kind::CodePrefix && query.codePrefix.size() == 7;
}
