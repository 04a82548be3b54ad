#pragma once

#include <QString>
#include <QStringView>

// A postal code as people write it at the start of a text: its ASCII digits
// with 〒, blanks, control characters and dashes anywhere among them
// ("〒604-0983 ", "６０４ ０９８３" once normalized).
struct WrittenCode {
    // Up to seven digits.
    QString digits;
    // Where the reading stopped: at the first other character, or at an
    // eighth digit.
    qsizetype end = 0;
};

WrittenCode readWrittenCode(QStringView text);

// Seven ASCII digits, as the data writes every postal code: a record of
// another code (none, blanks) is no answer to give.
bool isPostalCode(QStringView code);

// Blanks and control characters, which part the terms of a query and may
// stand within a code.
bool isBlankOrControl(QChar c);
