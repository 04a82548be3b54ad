/*
 * Answers one line of text as a postal code or its beginning, as an address, or as search terms.
 * readQuery decides between code and terms; a code goes straight to the lookup's index, while
 * other text is first tried as an address and then, as the scope asks, searched by its terms. The
 * answer carries the matched rows, the address's candidates with their certainty, and whether the
 * text seems to ask for a part of the country the data lacks.
 */
#include "answer/QueryAnswer.h"

#include "address/AddressMatcher.h"
#include "answer/DataCoverage.h"
#include "answer/PostalData.h"

#include <algorithm>

namespace {

using Certainty = AddressAnswer::Certainty;

void addCandidates(const PostalData& data, const std::vector<uint32_t>& rows,
                   AddressAnswer& answer) {
    for (const uint32_t row : rows)
        answer.candidates.push_back(data.candidate(row));
}

AddressAnswer codeAnswer(const PostalData& data, const QueryAnswer& asked, AnswerScope scope) {
    AddressAnswer answer;
    answer.certainty = Certainty::None;
    if (asked.rows.rows.empty()) {
        answer.how = QStringLiteral("該当する郵便番号がない");
        return answer;
    }
    // With codeRowsOnly the candidates stay empty although the certainty is Sure; the matches are
    // then found in asked.rows alone.
    if (!scope.codeRowsOnly)
        addCandidates(data, asked.rows.rows, answer);
    answer.certainty = Certainty::Sure;
    answer.how = asked.query.codePrefix.size() == 7 ? QStringLiteral("郵便番号")
                                                    : QStringLiteral("郵便番号の前方一致");
    return answer;
}

// Whether the code asks for codes the data has none near: not one of them
// shares its first two digits, those of a prefecture's region.
bool codeOutside(const PostalData& data, const LookupQuery& query) {
    // For 6049999 this searches 60. One row is enough, as only emptiness counts. A prefix of one
    // or two digits is searched unchanged.
    LookupQuery region = query;
    region.codePrefix.truncate(2);
    return data.lookup().search(region, 1).rows.empty();
}

// The rows without the entries the address's answer already shows.
void withoutCandidates(const PostalData& data, const AddressAnswer& answer,
                       std::vector<uint32_t>& rows) {
    if (answer.candidates.empty())
        return;
    // A candidate is compared by code and address together, since one code can belong to several
    // entries.
    std::erase_if(rows, [&](uint32_t row) {
        const QStringView code = data.lookup().code(row);
        for (const AddressCandidate& c : answer.candidates)
            if (c.entry.code == code && c.entry.address == data.lookup().entry(row).address)
                return true;
        return false;
    });
}

// The towns whose whole name, without its notes, is one of the terms come
// first, in the index's order, 梅田 before 梅田町 and the offices: also those
// that the search's cap left out, so that they lead however many rows match.
// The entries the address's answer shows are left out.
void wholeNamesFirst(const PostalData& data, const QStringList& terms, const AddressAnswer& shown,
                     size_t cap, LookupIndex::Found& found) {
    // Must be in ascending order for the binary search below; leaving out the shown entries keeps
    // that order.
    std::vector<uint32_t> rows = data.wholeTownNames().rowsNamed(terms);
    if (rows.empty())
        return;
    withoutCandidates(data, shown, rows);
    // Marks the end of the sorted part, as found rows are appended behind it. Named rows 3 and 9
    // with found rows 3 and 5 give 3, 9, 5: the search stops the second 3. The iterators are taken
    // anew each time because push_back may move the rows.
    const size_t whole = rows.size();
    for (const uint32_t row : found.rows)
        if (!std::binary_search(rows.begin(), rows.begin() + static_cast<ptrdiff_t>(whole), row))
            rows.push_back(row);
    // The cap applies again to the joined list, and cutting it means there is more to show.
    if (rows.size() > cap) {
        rows.resize(cap);
        found.more = true;
    }
    found.rows = std::move(rows);
}

void answerTerms(const PostalData& data, const QString& text, AnswerScope scope,
                 QueryAnswer& answer) {
    answer.found = addressAnswer(data, text);
    if (scope.terms == TermSearch::Rows) {
        // The rows stand beside the address's candidates, so entries shown there are taken out of
        // both the search's rows and the named towns.
        answer.rows = data.lookup().search(answer.query, scope.cap);
        withoutCandidates(data, answer.found, answer.rows.rows);
        wholeNamesFirst(data, answer.query.terms, answer.found, scope.cap, answer.rows);
    } else if (scope.terms == TermSearch::WhenNotFound && answer.found.candidates.empty()) {
        // Searches with the wide cap and cuts to termCandidates only after the whole names are in
        // front, so the few that remain are the leading ones.
        LookupIndex::Found found = data.lookup().search(answer.query, everyEntryOfACode);
        wholeNamesFirst(data, answer.query.terms, {}, everyEntryOfACode, found);
        if (found.rows.size() > termCandidates)
            found.rows.resize(termCandidates);
        if (!found.rows.empty()) {
            // Replaces the failed address answer altogether, its reason included. Without any rows
            // that answer stays, and its text still says why nothing was found.
            answer.found = {};
            addCandidates(data, found.rows, answer.found);
            answer.found.certainty = Certainty::NeedsLook;
            answer.found.how = QStringLiteral("語で検索");
        }
    }
    // Asked last, since candidates from the term search count as found: a missing prefecture in
    // the text matters only when nothing matched.
    answer.outside = answer.found.candidates.empty() && answer.rows.rows.empty() &&
                     data.coverage().namesMissingPrefecture(text);
}

} // namespace

AddressAnswer addressAnswer(const PostalData& data, const QString& text) {
    // A reason given by matchAddress is kept; the general texts below only fill an empty one.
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
        // The rows have to be in the answer before codeAnswer, which reads them and the query from
        // it.
        answer.rows = data.lookup().search(answer.query, scope.cap);
        answer.found = codeAnswer(data, answer, scope);
        // A code without rows counts as outside only if the data lacks prefectures and its whole
        // region is absent; a mistyped code within a held region does not.
        answer.outside = answer.rows.rows.empty() && !data.coverage().isWhole() &&
                         codeOutside(data, answer.query);
        break;
    case LookupQuery::Kind::Terms:
        answerTerms(data, text, scope, answer);
        break;
    }
    return answer;
}

bool isFullCode(const QString& text) {
    const LookupQuery query = readQuery(text);
    // A beginning such as 604 is a code query too, but not a full code.
    return query.kind == LookupQuery::Kind::CodePrefix && query.codePrefix.size() == 7;
}
