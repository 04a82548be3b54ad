/*
 * Turns lookups in the postal data into the verdict, text and places that one address book row
 * gets. An address goes through addressAnswer and a code through answerQuery; the candidates of
 * both become places in the same way, and long lists are shortened by listed. An answer without
 * candidates is left as a default one, whose verdict is None. The remaining helpers prepare input:
 * one joins the chosen columns into an address, the other guesses whether a column holds codes.
 */
#include "addressbook/BookAnswers.h"

#include "answer/PostalData.h"
#include "answer/QueryAnswer.h"
#include "lookup/ResultText.h"

namespace BookAnswers {

namespace {

// More candidates than this are told by their number: a cell is read by eye.
constexpr size_t shownCandidates = 10;
const QString candidateSeparator = QStringLiteral(" / ");

QString withCode(const LookupEntry& entry) {
    return ResultText::displayCode(entry.code) + u' ' + entry.address;
}

Place placeOf(const AddressCandidate& c) {
    return {ResultText::displayCode(c.entry.code),
            c.entry.address,
            c.entry.reading,
            c.prefecture,
            c.city,
            c.town};
}

} // namespace

// With 12 texts, ten are shown and "ほか 2 件" follows; the number is worked out before that note
// joins the list.
QString listed(const QStringList& texts) {
    QStringList shown = texts.mid(0, static_cast<qsizetype>(shownCandidates));
    if (static_cast<size_t>(texts.size()) > shownCandidates)
        shown << QStringLiteral("ほか %1 件").arg(texts.size() - shown.size());
    return shown.join(candidateSeparator);
}

Answer forAddress(const PostalData& data, const QString& address) {
    if (address.trimmed().isEmpty())
        return {};
    const AddressAnswer a = addressAnswer(data, address);
    using C = AddressAnswer::Certainty;
    // Past this point there is at least one candidate, which the front() calls below rely on.
    if (a.candidates.empty() || a.certainty == C::None || a.certainty == C::NotAnAddress)
        return {};
    Answer out;
    out.how = a.how;
    for (const AddressCandidate& c : a.candidates)
        out.places.push_back(placeOf(c));
    // Set for an unsure match too, so the best candidate's code is at hand while the verdict asks
    // for a look.
    out.found = ResultText::displayCode(a.candidates.front().entry.code);
    if (a.certainty == C::Sure) {
        out.verdict = Verdict::Sure;
        out.candidates = a.candidates.front().entry.address;
        return out;
    }
    out.verdict = Verdict::NeedsLook;
    QStringList texts;
    for (const AddressCandidate& c : a.candidates)
        texts << withCode(c.entry);
    out.candidates = listed(texts);
    return out;
}

// Partial codes are turned away here, since forCodes does not test for full length itself.
Answer forCode(const PostalData& data, const QString& code) {
    return isFullCode(code) ? forCodes(data, {code}) : Answer();
}

Answer forCodes(const PostalData& data, const QStringList& codes) {
    Answer out;
    QStringList addresses;
    for (const QString& code : codes) {
        const QueryAnswer asked = answerQuery(data, code);
        // A text not answered as a code is skipped, and the other codes still count.
        if (!asked.byCode())
            continue;
        for (const AddressCandidate& c : asked.found.candidates) {
            addresses << c.entry.address;
            out.places.push_back(placeOf(c));
        }
    }
    if (addresses.isEmpty())
        return {};
    // Counts entries over all codes together: two codes with one town each need a look, and found
    // then holds the shortened list of addresses.
    out.verdict = addresses.size() == 1 ? Verdict::Sure : Verdict::NeedsLook;
    out.found = addresses.size() == 1 ? addresses.front() : listed(addresses);
    return out;
}

QString joined(const QStringList& items, const std::vector<qsizetype>& columns) {
    QStringList parts;
    for (const qsizetype c : columns) {
        // A column past the end of a short row counts as empty, and empty items are dropped, so
        // "東京都", "" and "港区" give "東京都 港区" with a single blank.
        const QString item = c < items.size() ? items[c].trimmed() : QString();
        if (!item.isEmpty())
            parts << item;
    }
    return parts.join(u' ');
}

// One text that is not a full code settles for addresses at once; blank texts do not vote, and all
// blank also means addresses.
Kind guessKind(const std::vector<QString>& texts) {
    bool any = false;
    for (const QString& text : texts) {
        if (text.trimmed().isEmpty())
            continue;
        if (!isFullCode(text))
            return Kind::Addresses;
        any = true;
    }
    return any ? Kind::Codes : Kind::Addresses;
}

} // namespace BookAnswers
