#pragma once

#include "address/AddressAnswer.h"
#include "answer/QueryAnswer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// How the command writes an answer, in UTF-8, every line ending in LF.
namespace AnswerFormat {

enum class Kind {
    // A line of twelve tab-separated fields a candidate: the query, the code
    // (604-0983), prefecture, city, town, kana, notes, how it was matched,
    // sure, look or none, and an office's town, the rest of its address and
    // its name (empty for a town). A code's every town and office is a line of its own,
    // an address's best candidate alone; an answer without a candidate is one
    // line with the query, how and none. Tabs and line breaks within a field
    // are written as blanks, other control characters as U+FFFD.
    Tsv,
    // One JSON object an answer, on one line, its keys in this order: query,
    // code, prefecture, city, town, kana, notes, office, for an office alone
    // office_town, office_rest and office_name (its address apart), how,
    // certainty (null from code to office when there is no candidate), and
    // alternatives: the other candidates, each with code to office_name (for
    // a code, its other
    // towns and offices). The query's control characters other than tabs
    // and line breaks are written as U+FFFD.
    JsonLines,
};

// "sure", "look" or "none".
const char* certaintyWord(AddressAnswer::Certainty certainty);

// With firstOnly, a code's first town or office alone: one line a query.
QByteArray lines(Kind kind, const QString& query, const QueryAnswer& answer,
                 bool firstOnly = false);

// A text as a tab-separated field, its tabs and line breaks as blanks; and as
// a JSON string, in quotes.
QByteArray field(const QString& text);
QByteArray jsonString(const QString& text);

// One line of fields: tab-separated, or a JSON object of the keys given.
QByteArray fieldsLine(Kind kind, const QStringList& keys, const QStringList& fields);

} // namespace AnswerFormat
