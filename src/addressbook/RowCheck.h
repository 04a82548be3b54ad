#pragma once

#include "addressbook/BookAnswers.h"

#include <QString>
#include <optional>
#include <vector>

class BookData;

// What one row of an address book gets, from its code and its address: the
// code where it has none, the address where it has none, and a check where
// it has both.
namespace RowCheck {

enum class Verdict { Sure, Agrees, NeedsLook, Differs, None };
// 確定, 一致, 要確認, 不一致, 該当なし.
QString verdictText(Verdict verdict);

// One way of completing the row: a code written into its code column, an
// address into its address columns, or only the place's reading and parts.
struct Choice {
    BookAnswers::Place place;
    bool writesCode = false;
    bool writesAddress = false;
    // As the review lists it: "604-0051 京都府京都市中京区二条油小路町".
    QString label() const;
};

struct Outcome {
    Verdict verdict = Verdict::None;
    // The alternatives and why, as the 候補 column holds them.
    QString note;
    std::vector<Choice> choices;
    // The choice written, or nothing to keep the row as it was: a row whose
    // code and address disagree is never changed but by the user.
    std::optional<size_t> chosen;

    const Choice* choice() const { return chosen ? &choices[*chosen] : nullptr; }
    // Listed for the user to look at before the file is written.
    bool isDoubtful() const { return verdict == Verdict::NeedsLook || verdict == Verdict::Differs; }
};

// The row's code cell and its address columns joined.
Outcome check(const BookData& data, const QString& code, const QString& address);

} // namespace RowCheck
