/*
 * Holds a town whose name has unclosed parentheses while later records extend it. keep starts the
 * town, join lengthens it and finishKept hands it out; an open_ above zero is what tells add and
 * finish that a town is being kept.
 */
#include "lookup/TownJoining.h"

namespace {

// Keeps the capacity the text already has.
void assign(QString& text, QStringView value) {
    text.resize(0);
    text.append(value);
}

} // namespace

qsizetype SplitTownJoiner::openParentheses(QStringView name) {
    qsizetype open = 0;
    for (QChar c : name)
        open += c == u'（' ? 1 : c == u'）' ? -1 : 0;
    return open;
}

// A continuation has the code, prefecture and city of the records before it,
// the first among them.
bool SplitTownJoiner::continues(const TownRecord& record) const {
    return record.code == code_ && record.prefectureCode == prefectureCode_ &&
           record.cityNumber == cityNumber_;
}

void SplitTownJoiner::keep(const TownRecord& record, qsizetype open) {
    assign(code_, record.code);
    assign(prefectureCode_, record.prefectureCode);
    assign(cityNumber_, record.cityNumber);
    assign(name_, record.name);
    assign(kana_, record.kana);
    assign(previousKana_, record.kana);
    firstRecord_ = records_;
    firstNameLength_ = record.name.size();
    recordCount_ = 1;
    open_ = open;
}

void SplitTownJoiner::join(const TownRecord& record) {
    name_ += record.name;
    if (record.kana != previousKana_)
        kana_ += record.kana;
    // The next reading is compared with this record's alone, not with the whole: readings A, A, B
    // give AB.
    assign(previousKana_, record.kana);
    ++recordCount_;
    open_ += openParentheses(record.name);
}

JoinedTown SplitTownJoiner::finishKept() {
    // Only the count is reset, since the returned views point into the kept texts.
    open_ = 0;
    return {code_, prefectureCode_, cityNumber_,  firstRecord_,
            name_, kana_,           recordCount_, firstNameLength_};
}
