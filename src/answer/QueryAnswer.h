#pragma once

#include "address/AddressAnswer.h"
#include "lookup/LookupIndex.h"
#include "lookup/LookupQuery.h"

#include <QString>
#include <cstddef>

class PostalData;

// More than any code has towns and offices.
inline constexpr size_t everyEntryOfACode = 100000;

// What a text asks for and its answer: the one reading of a query that the
// lookup window, the command and the address book share.
struct QueryAnswer {
    LookupQuery query;
    // Asked by a code of seven digits: every town and office of it, all sure,
    // none an alternative. Asked by terms: the text read as an address.
    AddressAnswer found;
    // Asked by a code: the rows of the codes that begin with its digits;
    // asked by terms, when the scope asks for them: the rows that hold every
    // term. In the index's order, at most the scope's cap.
    LookupIndex::Found rows;

    bool byCode() const { return query.kind == LookupQuery::Kind::CodePrefix; }
};

struct AnswerScope {
    size_t cap = everyEntryOfACode;
    bool termRows = false;
};

// Seven digits (〒604-0983, ６０４０９８３) ask for every town and office of
// that code; a shorter run of digits is no code and has no answer. Any other
// text is read as an address. `how` always says why an answer has none.
QueryAnswer answerQuery(const PostalData& data, const QString& text, AnswerScope scope = {});
// The text read as an address alone, whatever it holds.
AddressAnswer addressAnswer(const PostalData& data, const QString& text);
// A text that asks for a code of seven digits.
bool isFullCode(const QString& text);
