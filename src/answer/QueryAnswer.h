#pragma once

#include "address/AddressAnswer.h"
#include "lookup/LookupIndex.h"
#include "lookup/LookupQuery.h"

#include <QString>
#include <cstddef>

class PostalData;

// More than any code, or the codes of any prefix, have towns and offices.
inline constexpr size_t everyEntryOfACode = 200000;
// The most candidates an address that the reading does not find is given
// from the term search.
inline constexpr size_t termCandidates = 20;

// What a text asks for and its answer: the one reading of a query that the
// lookup window, the command and the address book share.
struct QueryAnswer {
    LookupQuery query;
    // Asked by a code: every town and office of it, or of the codes that
    // begin with its digits, all sure, none an alternative. Asked by terms:
    // the text read as an address, or else the entries that hold every term,
    // needing a look.
    AddressAnswer found;
    // Asked by a code: the rows of the codes that begin with its digits;
    // asked by terms, when the scope asks for them (TermSearch::Rows): the rows that hold every
    // term, those of found's candidates left out. In the index's order, the
    // towns whose whole name is a term first; at most the scope's cap.
    LookupIndex::Found rows;
    // Nothing found, and the query asks for a prefecture the data lacks:
    // DataCoverage::outsideText says so.
    bool outside = false;

    bool byCode() const { return query.kind == LookupQuery::Kind::CodePrefix; }
};

// What the term search adds to the answer of an address.
enum class TermSearch {
    // An address the reading does not find is answered from it.
    WhenNotFound,
    // Its rows, beside the address's answer.
    Rows,
    // Nothing: the address's answer alone.
    Never
};

struct AnswerScope {
    size_t cap = everyEntryOfACode;
    TermSearch terms = TermSearch::WhenNotFound;
    // A code's rows are its answer as they stand: no candidates are made.
    bool codeRowsOnly = false;
};

// Digits alone (〒604-0983, ６０４０９８３, 604) ask for every town and office of
// the codes that begin with them. Any other text is read as an address.
// `how` always says why an answer has none.
QueryAnswer answerQuery(const PostalData& data, const QString& text, AnswerScope scope = {});
// The text read as an address alone, whatever it holds.
AddressAnswer addressAnswer(const PostalData& data, const QString& text);
// A text that asks for a code of seven digits.
bool isFullCode(const QString& text);
