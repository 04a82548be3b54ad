#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class PostalData;

// What one row of an address book gets: an address gives its code, a code
// its address.
namespace BookAnswers {

enum class Kind { Addresses, Codes };
enum class Verdict { Sure, NeedsLook, None };

// A town or an office an answer gives, with its address's parts.
struct Place {
    // As 604-0983.
    QString code;
    QString address;
    QString kana;
    QString prefecture;
    QString city;
    // The town, or for an office the rest of its address and its name.
    QString town;
};

struct Answer {
    Verdict verdict = Verdict::None;
    // The code as 604-0983, or the address a code gives.
    QString found;
    // The matched address when sure, else the candidates with their codes.
    QString candidates;
    // Every town or office given, the best first.
    std::vector<Place> places;
    // How an address was matched, in a few words ("番地が必要").
    QString how;
};

Answer forAddress(const PostalData& data, const QString& address);
// Every town and office of a seven-digit code: one is sure, several need a
// look and are all given, the first as the address.
Answer forCode(const PostalData& data, const QString& code);
// The same for the towns and offices of several 7-digit codes together.
Answer forCodes(const PostalData& data, const QStringList& codes);

// The chosen columns' items joined in order with a blank between, so that
// one column's numbers do not run into the next's; those a row lacks count
// as empty.
QString joined(const QStringList& items, const std::vector<qsizetype>& columns);
// Codes when every one of the first rows that has text reads as a full code.
Kind guessKind(const std::vector<QString>& texts);

// Texts separated by " / ", those past the tenth told by their number.
QString listed(const QStringList& texts);

} // namespace BookAnswers
