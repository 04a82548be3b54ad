#include "addressbook/BookAnswers.h"

#include "address/AddressMatcher.h"
#include "addressbook/BookData.h"
#include "lookup/LookupQuery.h"

namespace BookAnswers {

namespace {

// More candidates than this are told by their number: a cell is read by eye.
constexpr size_t shownCandidates = 10;
const QString candidateSeparator = QStringLiteral(" / ");

QString withCode(const LookupEntry& entry) {
    return codeText(entry.code) + u' ' + entry.address;
}

// A prefecture's name is its address's first three characters, or four for
// 神奈川県, 和歌山県 and 鹿児島県.
QString prefectureOf(const QString& address) {
    return address.left(address.size() > 3 && address[3] == u'県' ? 4 : 3);
}

Place placeOf(const LookupEntry& entry) {
    Place p{
        codeText(entry.code), entry.address, entry.reading, prefectureOf(entry.address), {}, {}};
    if (entry.place && entry.address.mid(p.prefecture.size()).startsWith(entry.place->cityName))
        p.city = entry.place->cityName;
    p.town = entry.address.mid(p.prefecture.size() + p.city.size());
    return p;
}

bool isFullCode(const QString& text) {
    const LookupQuery query = readQuery(text);
    return query.kind == LookupQuery::Kind::CodePrefix && query.codePrefix.size() == 7;
}

} // namespace

QString listed(const QStringList& texts) {
    QStringList shown = texts.mid(0, static_cast<qsizetype>(shownCandidates));
    if (static_cast<size_t>(texts.size()) > shownCandidates)
        shown << QStringLiteral("ほか %1 件").arg(texts.size() - shown.size());
    return shown.join(candidateSeparator);
}

QString codeText(const QString& code) {
    return code.size() == 7 ? code.left(3) + u'-' + code.mid(3) : code;
}

Answer forAddress(const BookData& data, const QString& address) {
    if (address.trimmed().isEmpty())
        return {};
    const AddressAnswer a = matchAddress(data.addresses(), address);
    using C = AddressAnswer::Certainty;
    if (a.candidates.empty() || a.certainty == C::None || a.certainty == C::NotAnAddress)
        return {};
    Answer out;
    out.how = a.how;
    for (const AddressCandidate& c : a.candidates)
        out.places.push_back({codeText(c.entry.code), c.entry.address, c.entry.reading,
                              c.prefecture, c.city, c.town});
    out.found = codeText(a.candidates.front().entry.code);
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

Answer forCode(const BookData& data, const QString& code) {
    if (!isFullCode(code))
        return {};
    return forCodes(data, {readQuery(code).codePrefix});
}

Answer forCodes(const BookData& data, const QStringList& codes) {
    // No code has nearly this many towns and offices.
    constexpr size_t everyEntry = 100000;
    Answer out;
    QStringList addresses;
    for (const QString& code : codes)
        for (const uint32_t row : data.lookup().search(readQuery(code), everyEntry).rows) {
            const LookupEntry entry = data.lookup().entry(row);
            addresses << entry.address;
            out.places.push_back(placeOf(entry));
        }
    if (addresses.isEmpty())
        return {};
    out.verdict = addresses.size() == 1 ? Verdict::Sure : Verdict::NeedsLook;
    out.found = addresses.size() == 1 ? addresses.front() : listed(addresses);
    return out;
}

QString joined(const QStringList& items, const std::vector<qsizetype>& columns) {
    QStringList parts;
    for (const qsizetype c : columns) {
        const QString item = c < items.size() ? items[c].trimmed() : QString();
        if (!item.isEmpty())
            parts << item;
    }
    return parts.join(u' ');
}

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
