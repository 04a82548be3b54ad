#include "address/AddressMatcher.h"

#include "address/AddressFold.h"
#include "address/AddressIndex.h"
#include "address/CityReader.h"
#include "lookup/VisibleText.h"
#include "lookup/WrittenCode.h"

#include <algorithm>

namespace {

// No address is longer; a longer text is read no further.
constexpr qsizetype longestAddress = 400;

using AddressFold::isDigit;

// A postal code written before the address: 〒604-0983, 6040983.
qsizetype afterPostalCode(QStringView key) {
    const WrittenCode code = readWrittenCode(key);
    if (code.digits.size() != 7 || (code.end < key.size() && isDigit(key[code.end])))
        return 0;
    return code.end;
}

} // namespace

AddressAnswer matchAddress(const AddressIndex& index, QStringView text) {
    AddressAnswer answer;
    const QString key =
        AddressFold::fold(visibleText(text.first(std::min(text.size(), longestAddress))));
    const PrefectureAt prefecture = readPrefecture(index, key, afterPostalCode(key));
    std::vector<Reading> readings = readCities(index, key, prefecture.end, prefecture.prefecture);
    if (readings.empty()) {
        answer.certainty = prefecture.prefecture >= 0 ? AddressAnswer::Certainty::None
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
