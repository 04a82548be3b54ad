#pragma once

#include <QString>
#include <QStringList>

class BookData;

// The postal code in a cell of a book, as people and spreadsheets leave it:
// 604-0983, 〒６０４０９８３, a number that lost its leading zero (950045 for
// 095-0045), or an old 3- or 5-digit code.
struct CodeCell {
    enum class Kind { Empty, Full, LostZero, Old, Unreadable };
    Kind kind = Kind::Empty;
    // The cell's digits as read.
    QString digits;
    // The 7-digit codes it stands for: the code itself, the code with its
    // zero, or the towns' codes of an old code.
    QStringList codes;

    // A code read otherwise than as written: it needs a look.
    bool isProposal() const { return kind == Kind::LostZero || kind == Kind::Old; }

    static CodeCell read(const BookData& data, const QString& text);
};
