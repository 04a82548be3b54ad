#pragma once

#include <QString>
#include <QStringView>

// One row of Town, as the file listed it. The texts belong to whoever read
// the row and need to last only until the joiner has taken it.
struct TownRecord {
    QStringView code;
    QStringView prefectureCode;
    QStringView cityNumber;
    QStringView name;
    QStringView kana;
};

// A town: one record, or the records over which the file split its long name.
// Its texts last only while it is being handed on.
struct JoinedTown {
    // The first record's code, prefecture and city.
    QStringView code;
    QStringView prefectureCode;
    QStringView cityNumber;
    // The first record's place among all records given, from 0.
    size_t firstRecord = 0;
    QStringView name;
    QStringView kana;
    int recordCount = 1;
    // The length of the first record's name, with which name begins.
    qsizetype firstNameLength = 0;
};

// The postal-code file splits a long town name over consecutive records: a name
// with more （ than ） goes on in the next records of the same postal code,
// prefecture and city until its parentheses balance. A continuation's reading
// is added only where it differs from the record before, since some split
// records repeat the whole reading. Records are given in the file's order, and
// the towns handed on in it, each as soon as it is known to be complete: a
// record whose parentheses balance at once, nearly every one, is handed on as
// it is, without a copy; only a town that may go on is kept, in texts the
// joiner reuses.
class SplitTownJoiner {
public:
    // Hands on the towns that this record shows complete: none, one, or the
    // town before it and then the town it is.
    template <typename Complete> void add(const TownRecord& record, Complete&& complete) {
        if (open_ > 0 && continues(record)) {
            join(record);
            if (open_ <= 0)
                complete(finishKept());
        } else {
            if (open_ > 0)
                complete(finishKept());
            const qsizetype open = openParentheses(record.name);
            if (open > 0)
                keep(record, open);
            else
                complete(JoinedTown{record.code, record.prefectureCode, record.cityNumber, records_,
                                    record.name, record.kana, 1, record.name.size()});
        }
        ++records_;
    }
    // Hands on the last town, when the records ended while it was still open.
    template <typename Complete> void finish(Complete&& complete) {
        if (open_ > 0)
            complete(finishKept());
    }

private:
    static qsizetype openParentheses(QStringView name);
    bool continues(const TownRecord& record) const;
    void keep(const TownRecord& record, qsizetype open);
    void join(const TownRecord& record);
    JoinedTown finishKept();

    // The town kept while its parentheses are open.
    QString code_;
    QString prefectureCode_;
    QString cityNumber_;
    QString name_;
    QString kana_;
    QString previousKana_;
    size_t firstRecord_ = 0;
    qsizetype firstNameLength_ = 0;
    int recordCount_ = 0;
    qsizetype open_ = 0;
    size_t records_ = 0;
};
