#pragma once

#include "address/AddressAnswer.h"

#include <QString>

class AnswerData;

struct QueryAnswer {
    AddressAnswer found;
    // Asked by a code: every candidate is an answer, all sure, not an
    // alternative.
    bool byCode = false;
};

// The answer to one query of the command. Seven digits (〒604-0983,
// ６０４０９８３) ask for every town and office of that code; a shorter run of
// digits is no code and has no answer. Any other text is read as an address.
QueryAnswer answerQuery(const AnswerData& data, const QString& query);
