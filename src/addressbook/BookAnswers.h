#pragma once

#include <QString>
#include <QStringList>

class PostalData;

// What one row of an address book gets: an address gives its code, a code
// its address.
namespace BookAnswers {

enum class Kind { Addresses, Codes };
enum class Verdict { Sure, NeedsLook, None };

struct Answer {
    Verdict verdict = Verdict::None;
    // The code as 604-0983, or the address a code gives.
    QString found;
    // The matched address when sure, else the candidates with their codes.
    QString candidates;
};

// 確定, 要確認, 該当なし.
QString verdictText(Verdict verdict);
// The names of the columns added after the row's own.
QStringList addedColumns(Kind kind);

Answer forAddress(const PostalData& data, const QString& address);
// Every town and office of a seven-digit code: one is sure, several need a
// look and are all given, the first as the address.
Answer forCode(const PostalData& data, const QString& code);
Answer answer(const PostalData& data, Kind kind, const QString& text);

// The chosen columns' items joined in order with a blank between, so that
// one column's numbers do not run into the next's; those a row lacks count
// as empty.
QString joined(const QStringList& items, const std::vector<qsizetype>& columns);
// Codes when every one of the first rows that has text reads as a full code.
Kind guessKind(const std::vector<QString>& texts);

} // namespace BookAnswers
