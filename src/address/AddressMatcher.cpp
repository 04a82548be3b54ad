#include "address/AddressMatcher.h"

#include "address/AddressFold.h"
#include "address/AddressIndex.h"
#include "address/AddressWords.h"
#include "address/CityReader.h"
#include "lookup/ResultText.h"
#include "lookup/VisibleText.h"
#include "lookup/WrittenCode.h"

#include <algorithm>

namespace {

// No address is longer; a longer text is read no further.
constexpr qsizetype longestAddress = 400;

using AddressFold::isDigit;

// No label or text before an address is longer; the address is not looked
// for after it.
constexpr qsizetype longestLead = 40;

// A postal code written before the address: 〒604-0983, 6040983; where it
// ends, or `from` where none is.
struct CodeBefore {
    qsizetype end;
    QString digits;
};

CodeBefore afterPostalCode(QStringView key, qsizetype from) {
    const WrittenCode code = readWrittenCode(key.sliced(from));
    const qsizetype end = from + code.end;
    if (code.digits.size() != 7 || (end < key.size() && isDigit(key[end])))
        return {from, QString()};
    return {end, code.digits};
}

struct Read {
    int32_t prefecture = -1;
    std::vector<Reading> readings;
    QString writtenCode;
};

// The readings after a prefecture's name written with one character
// otherwise (大坂府), where one prefecture alone is that close: its towns,
// needing a look, the prefecture named.
std::vector<Reading> inNearPrefecture(const AddressIndex& index, QStringView key, qsizetype at,
                                      int32_t& prefecture) {
    while (at < key.size() && key[at] == u' ')
        ++at;
    const int32_t p = index.prefectureNearly(key, at);
    if (p < 0)
        return {};
    const AddressIndex::Prefecture& near = index.prefectures()[static_cast<size_t>(p)];
    std::vector<Reading> readings = readCities(index, key, at + near.key.size(), p);
    std::erase_if(readings, [](const Reading& r) { return r.level != 2; });
    for (Reading& r : readings) {
        r.sure = false;
        r.how = QStringLiteral("もしかして: ") + near.name;
    }
    if (!readings.empty())
        prefecture = p;
    return readings;
}

Read readFrom(const AddressIndex& index, QStringView key, qsizetype from) {
    const CodeBefore code = afterPostalCode(key, from);
    const PrefectureAt prefecture = readPrefecture(index, key, code.end);
    Read read{prefecture.prefecture, readCities(index, key, prefecture.end, prefecture.prefecture),
              code.digits};
    if (read.readings.empty() && prefecture.prefecture < 0)
        read.readings = inNearPrefecture(index, key, code.end, read.prefecture);
    return read;
}

// Where a written code belongs, as ": 530-0001は大阪府大阪市北区梅田" where
// all its records and offices are of one town, or of one city; else empty.
QString whereCodeBelongs(const AddressIndex& index, const QString& code) {
    QString place;
    QString city;
    bool oneTown = true;
    for (const Found& f : index.withCode(code)) {
        const AddressCandidate c = f.kind == Found::Kind::Office
                                       ? officeCandidate(index.officeSource(), f.item)
                                       : townCandidate(index.townSource(), f.item);
        const QString itsCity = c.prefecture + c.city;
        const QString itsPlace = itsCity + (c.office ? c.officeTown : c.town);
        if (city.isEmpty()) {
            city = itsCity;
            place = itsPlace;
        } else if (itsCity != city) {
            return QString();
        }
        oneTown = oneTown && itsPlace == place;
    }
    if (city.isEmpty())
        return QString();
    return QStringLiteral(": ") + ResultText::displayCode(code) + u'は' + (oneTown ? place : city);
}

// A postal code written with the address decides among its candidates: the
// candidate of that code first, sure; a code of none of them says that the
// address needs a look, and where the code belongs.
void checkWrittenCode(const AddressIndex& index, AddressAnswer& answer, const QString& code) {
    if (code.isEmpty() || answer.candidates.empty())
        return;
    auto& c = answer.candidates;
    const auto found = std::find_if(c.begin(), c.end(), [&](const AddressCandidate& candidate) {
        return candidate.entry.code == code;
    });
    if (found == c.end()) {
        answer.certainty = AddressAnswer::Certainty::NeedsLook;
        answer.how = QStringLiteral("郵便番号が住所と合わない") + whereCodeBelongs(index, code);
        return;
    }
    if (found == c.begin() && answer.certainty == AddressAnswer::Certainty::Sure)
        return;
    std::rotate(c.begin(), found, found + 1);
    answer.certainty = AddressAnswer::Certainty::Sure;
    answer.how = QStringLiteral("郵便番号と住所");
}

bool namesATown(const Read& read) {
    return std::any_of(read.readings.begin(), read.readings.end(),
                       [](const Reading& r) { return r.level == 2; });
}

// Whether a prefecture's or a city's name begins at `at`.
bool placeNameAt(const AddressIndex& index, QStringView key, qsizetype at) {
    for (const AddressIndex::Prefecture& p : index.prefectures())
        if (key.sliced(at).startsWith(p.key))
            return true;
    for (qsizetype n = std::min(index.longestCity(), key.size() - at); n > 0; --n)
        if (index.citiesNamed(key.sliced(at, n)) || index.wardsOf(key.sliced(at, n)))
            return true;
    return false;
}

// The address read from the start of the text, or else after a label that
// ends with a mark (住所：, 【所在地】, Address:, 日本、〒530-0001), or after
// other text where a prefecture or city begins and a town of it follows
// (山田太郎 大阪市北区梅田, 所在地 大阪市…): a term search (札幌 中央区) names
// no town after its city.
Read readAddress(const AddressIndex& index, QStringView key) {
    Read read = readFrom(index, key, 0);
    const qsizetype lead = std::min(key.size(), longestLead);
    for (qsizetype at = 0; read.readings.empty() && at < lead; ++at)
        if (QStringView(AddressWords::leadEnds).contains(key[at])) {
            Read after = readFrom(index, key, at + 1);
            if (!after.readings.empty())
                read = std::move(after);
        }
    for (qsizetype at = 1; read.readings.empty() && at < lead; ++at)
        if (placeNameAt(index, key, at)) {
            Read after = readFrom(index, key, at);
            if (namesATown(after))
                read = std::move(after);
        }
    return read;
}

} // namespace

AddressAnswer matchAddress(const AddressIndex& index, QStringView text) {
    AddressAnswer answer;
    const QString key =
        AddressFold::fold(visibleText(text.first(std::min(text.size(), longestAddress))));
    Read read = readAddress(index, key);
    std::vector<Reading>& readings = read.readings;
    if (readings.empty()) {
        answer.certainty = read.prefecture >= 0 ? AddressAnswer::Certainty::None
                                                : AddressAnswer::Certainty::NotAnAddress;
        return answer;
    }
    auto better = [](const Reading& a, const Reading& b) {
        return a.level != b.level ? a.level > b.level : a.length > b.length;
    };
    std::stable_sort(readings.begin(), readings.end(), better);
    const Reading& best = readings.front();
    // Readings as good as the best, in other cities, leave the address open.
    size_t equal = 1;
    while (equal < readings.size() && !better(best, readings[equal]))
        ++equal;
    answer.certainty = best.sure && equal == 1 ? AddressAnswer::Certainty::Sure
                                               : AddressAnswer::Certainty::NeedsLook;
    answer.how = equal > 1 ? QStringLiteral("同名の市区町村") : best.how;
    std::vector<Found> found;
    for (size_t r = 0; r < equal; ++r)
        found.push_back(readings[r].found.front());
    for (size_t r = 0; r < equal; ++r)
        found.insert(found.end(), readings[r].found.begin() + 1, readings[r].found.end());
    for (const Found& f : found)
        answer.candidates.push_back(f.kind == Found::Kind::Office
                                        ? officeCandidate(index.officeSource(), f.item)
                                        : townCandidate(index.townSource(), f.item));
    checkWrittenCode(index, answer, read.writtenCode);
    for (size_t c = 0; c < answer.candidates.size(); ++c)
        answer.candidates[c].entry.notes = matchNote(answer, c);
    return answer;
}

QString matchNote(const AddressAnswer& answer, size_t candidate) {
    if (candidate > 0)
        return QStringLiteral("住所から: 候補");
    if (answer.certainty == AddressAnswer::Certainty::Sure)
        return QStringLiteral("住所から: ") + answer.how;
    return QStringLiteral("住所から: 要確認 (") + answer.how + u')';
}
