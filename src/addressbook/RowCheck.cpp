/*
 * Judges one row from its code cell and its address, and offers places to choose from. check()
 * reads the code and takes one of three ways: address alone, code alone, or both compared. Each
 * choice says whether taking it writes the code, the address or both, so the side a place was
 * found from is normally left as the user wrote it. A code read otherwise than as written is put
 * forward for a look even when it leads to a single place.
 */
#include "addressbook/RowCheck.h"

#include "addressbook/BookData.h"
#include "addressbook/CodeCell.h"

namespace RowCheck {

namespace {

using BookAnswers::Answer;
using BookAnswers::Place;

// The flags are the same for all places of an answer, since they depend on which side of the row
// the answer came from.
std::vector<Choice> choices(const Answer& answer, bool writesCode, bool writesAddress) {
    std::vector<Choice> out;
    for (const Place& place : answer.places)
        out.push_back({place, writesCode, writesAddress});
    return out;
}

QString labels(const std::vector<Choice>& choices) {
    QStringList texts;
    for (const Choice& c : choices)
        texts << c.label();
    return BookAnswers::listed(texts);
}

// "番地が必要: 604-0983 … / 604-8187 …".
QString because(const QString& why, const QString& what) {
    return why.isEmpty() ? what : why + QStringLiteral(": ") + what;
}

// Meant for proposals only: whatever is not LostZero is worded as an old code.
QString readAs(const CodeCell& cell) {
    return cell.kind == CodeCell::Kind::LostZero
               ? QStringLiteral("%1 は先頭の 0 が欠けた番号").arg(cell.digits)
               : QStringLiteral("%1 は旧郵便番号").arg(cell.digits);
}

Outcome forAddressOnly(const Answer& a) {
    Outcome out;
    if (a.places.empty())
        return out;
    out.choices = choices(a, true, false);
    // The first place is chosen beforehand even when the row needs a look.
    out.chosen = 0;
    if (a.verdict == BookAnswers::Verdict::Sure) {
        out.verdict = Verdict::Sure;
        out.note = a.places.front().address;
        // A sure answer is cut to its first place, the one the note names.
        out.choices.resize(1);
    } else {
        out.verdict = Verdict::NeedsLook;
        out.note = because(a.how, labels(out.choices));
    }
    return out;
}

Outcome forCodeOnly(const BookData& data, const CodeCell& cell) {
    Outcome out;
    if (cell.kind == CodeCell::Kind::Unreadable) {
        out.note = QStringLiteral("郵便番号として読めません");
        return out;
    }
    const Answer a = BookAnswers::forCodes(data.postal(), cell.codes);
    if (a.places.empty())
        return out;
    // The address is written because the row has none; the code only when it was completed or
    // replaced, as a full one already stands in the cell.
    out.choices = choices(a, cell.isProposal(), true);
    out.chosen = 0;
    // A full code shared by several places still needs a look, since the code alone cannot tell
    // them apart.
    if (a.places.size() == 1 && !cell.isProposal()) {
        out.verdict = Verdict::Sure;
        return out;
    }
    out.verdict = Verdict::NeedsLook;
    out.note = cell.isProposal() ? because(readAs(cell), labels(out.choices)) : a.found;
    return out;
}

Outcome forBoth(const BookData& data, const CodeCell& cell, const Answer& a) {
    Outcome out;
    // Places carry codes with a hyphen and the cell's are bare digits, so 604-0983 is compared as
    // 6040983. The code is copied first because remove() changes the string it is called on.
    const auto agreeing = std::find_if(a.places.begin(), a.places.end(), [&](const Place& p) {
        return cell.codes.contains(QString(p.code).remove(u'-'));
    });
    if (agreeing != a.places.end()) {
        // One agreeing place settles the row, even if the address alone matched several; the
        // others are not offered.
        out.choices.push_back({*agreeing, cell.isProposal(), false});
        out.chosen = 0;
        if (cell.isProposal()) {
            out.verdict = Verdict::NeedsLook;
            out.note = because(readAs(cell), out.choices.front().label());
        } else {
            out.verdict = Verdict::Agrees;
            out.note = agreeing->address;
        }
        return out;
    }
    // An unreadable cell has no codes, so it adds no places and the address is left to speak
    // alone.
    const Answer byCode =
        cell.codes.isEmpty() ? Answer() : BookAnswers::forCodes(data.postal(), cell.codes);
    if (a.places.empty() && byCode.places.empty())
        return out;
    // Places found from the address would correct the code and those found from the code would
    // replace the address, so choosing one decides which side is right. No choice is made
    // beforehand here.
    out.choices = choices(a, true, false);
    for (Choice& c : choices(byCode, cell.isProposal(), true))
        out.choices.push_back(c);
    // At least one side has places by now. Differs needs places from the address, and covers a
    // code that found nothing as well as one that points elsewhere.
    out.verdict = a.places.empty() ? Verdict::NeedsLook : Verdict::Differs;
    QStringList why;
    // The note tells both sides, joined by "、". The reason in a.how is dropped when the address
    // was sure, leaving just the places.
    if (!a.places.empty())
        why << QStringLiteral("住所からは ") +
                   because(a.verdict == BookAnswers::Verdict::Sure ? QString() : a.how,
                           labels(choices(a, true, false)));
    else
        why << QStringLiteral("住所が見つかりません");
    if (!byCode.places.empty())
        why << QStringLiteral("郵便番号からは ") + byCode.found;
    out.note = why.join(QStringLiteral("、"));
    return out;
}

} // namespace

QString verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Sure:
        return QStringLiteral("確定");
    case Verdict::Agrees:
        return QStringLiteral("一致");
    case Verdict::NeedsLook:
        return QStringLiteral("要確認");
    case Verdict::Differs:
        return QStringLiteral("不一致");
    case Verdict::None:
        break;
    }
    return QStringLiteral("該当なし");
}

QString Choice::label() const {
    return place.code + u' ' + place.address;
}

Outcome check(const BookData& data, const QString& code, const QString& address) {
    const CodeCell cell = CodeCell::read(data, code);
    const bool hasAddress = !address.trimmed().isEmpty();
    // With the address blank too, an empty answer goes in and the outcome comes back without
    // choices.
    if (cell.kind == CodeCell::Kind::Empty)
        return forAddressOnly(hasAddress ? BookAnswers::forAddress(data.postal(), address)
                                         : Answer());
    if (!hasAddress)
        return forCodeOnly(data, cell);
    return forBoth(data, cell, BookAnswers::forAddress(data.postal(), address));
}

} // namespace RowCheck
