#pragma once

#include <QString>
#include <QStringList>

// What the text of the search box asks for: the start of a postal code, or
// terms that must all occur in an entry's name or reading.
struct LookupQuery {
    enum class Kind { Nothing, CodePrefix, Terms };
    Kind kind = Kind::Nothing;
    // One to seven ASCII digits.
    QString codePrefix;
    // Folded for matching (see SearchFold); none is empty.
    QStringList terms;

    bool operator==(const LookupQuery&) const = default;
};

// After NFKC, with 〒, blanks and dashes removed, one to seven digits are a
// code prefix ("〒604-0983", "６０４ ０９８３"); anything else is split into
// terms at blanks.
LookupQuery readQuery(const QString& text);
