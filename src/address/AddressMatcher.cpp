#include "address/AddressMatcher.h"

#include "address/AddressFold.h"
#include "address/AddressIndex.h"
#include "address/AddressNumbers.h"
#include "address/BuildingChoice.h"
#include "address/SharedName.h"
#include "address/TownChoice.h"
#include "address/TownConditions.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

#include <algorithm>

namespace {

// No address is longer; a longer text is read no further.
constexpr qsizetype longestAddress = 400;

using AddressFold::isDigit;

// A postal code written before the address: 〒604-0983, 6040983.
qsizetype afterPostalCode(QStringView key) {
    qsizetype at = 0;
    if (key.startsWith(u'〒'))
        ++at;
    while (at < key.size() && key[at] == u' ')
        ++at;
    qsizetype digits = 0;
    qsizetype end = at;
    while (end < key.size() && (isDigit(key[end]) || (key[end] == u'-' && digits == 3))) {
        if (isDigit(key[end]))
            ++digits;
        ++end;
    }
    if (digits != 7 || (end < key.size() && isDigit(key[end])))
        return 0;
    while (end < key.size() && key[end] == u' ')
        ++end;
    return end;
}

// Whether the text goes on with a number from `at`, or ends there.
bool beforeNumber(QStringView text, qsizetype at) {
    while (at < text.size() && (text[at] == u' ' || text[at] == u'-'))
        ++at;
    return at >= text.size() || isDigit(text[at]);
}

// A candidate as the answer lists it.
struct Found {
    enum class Kind { Town, Office } kind = Kind::Town;
    uint32_t item = 0;
};

struct Reading {
    std::vector<Found> found;
    bool sure = false;
    QString how;
    // How good a reading this is: a town of the city read, then how much of
    // the text it read.
    int level = 0;
    qsizetype length = 0;
};

struct Matcher {
    const AddressIndex& index;
    const TownSource& towns = index.townSource();

    // The town of the longest name at `at`, and where its name ends.
    std::pair<int32_t, qsizetype> townAt(const AddressIndex::City& city, QStringView rest,
                                         qsizetype at) const {
        for (qsizetype n = std::min(city.longestTown, rest.size() - at); n > 0; --n) {
            // A look-up key over the text's own units: nothing is copied.
            const QStringView part = rest.sliced(at, n);
            const QString name = QString::fromRawData(part.data(), part.size());
            auto found = city.towns.constFind(name);
            if (found == city.towns.cend()) {
                // Another way of writing a name stands only before a number:
                // 春日113 for 春日町, not 五辻通 for 五辻町.
                found = city.aliases.constFind(name);
                if (found == city.aliases.cend() || !beforeNumber(rest, at + n))
                    continue;
            }
            // 北1条 is not the start of 北10条.
            if (isDigit(name.back()) && at + n < rest.size() && isDigit(rest[at + n]))
                continue;
            return {static_cast<int32_t>(*found), at + n};
        }
        return {-1, 0};
    }

    void addEntries(Reading& r, const std::vector<uint32_t>& entries) const {
        for (uint32_t e : entries)
            r.found.push_back({Found::Kind::Town, index.item(e)});
    }

    // The office of the address: the one at its numbers (or at the part of
    // them that the office's address gives) whose name the text gives, or
    // the one office at its numbers. Sure when the text gives the office's
    // whole name, or when no other office is there and the text names
    // nothing else.
    bool office(Reading& r, uint32_t town, const AddressNumbers& n, const QString& text) const {
        const AddressIndex::Office* named = nullptr;
        qsizetype namedLength = 0;
        // Another office's name shares as much with the text.
        bool tie = false;
        std::vector<const AddressIndex::Office*> there;
        std::vector<const AddressIndex::Office*> same;
        for (const AddressIndex::Office& o : index.offices(town)) {
            if (o.numbers.size() > n.numbers.size() ||
                !std::equal(o.numbers.begin(), o.numbers.end(), n.numbers.begin()) ||
                (!o.restText.isEmpty() && !text.contains(o.restText))) {
                // The text that gives an office's whole name in its town names it,
                // though it writes the numbers otherwise (田向3丁目1-1 for 字毘沙門平1).
                if (o.name.size() >= 4 && text.contains(o.name) && o.name.size() > namedLength) {
                    named = &o;
                    namedLength = o.name.size();
                    there.push_back(&o);
                }
                continue;
            }
            there.push_back(&o);
            // An office at the town alone (不老町) is at an address of no numbers;
            // one whose address gives fewer numbers is at it when the text gives
            // the rest of its address too (2丁目JRタワーオフィスプラザさっぽろ8F).
            if (o.numbers.size() == n.numbers.size() ||
                (o.restText.size() >= 4 && text.contains(o.restText)))
                same.push_back(&o);
            const qsizetype length = sharedNameLength(o.name, text);
            tie = tie || (length > 0 && length == namedLength);
            if (length > namedLength) {
                named = &o;
                namedLength = length;
                tie = false;
            }
        }
        // What the text says besides the address.
        QString tail = n.numbers.empty() ? n.before : n.after;
        tail.remove(u' ');
        for (const AddressIndex::Office* o : same)
            if (!o->restText.isEmpty())
                tail.remove(o->restText);
        bool sure = named && !tie && (namedLength == named->name.size() || there.size() == 1);
        // An office named only by a part of its name needs its numbers, or
        // the rest of its address (字東谷).
        if (named && named->numbers.empty() && named->restText.isEmpty() &&
            namedLength < named->name.size())
            named = nullptr;
        // The one office at the address's numbers: sure when the text names
        // nothing else; else first, as its code is delivered there too.
        if (!named && same.size() == 1) {
            named = same.front();
            sure = tail.isEmpty();
        }
        if (!named)
            return false;
        r.found.push_back({Found::Kind::Office, named->item});
        r.sure = sure;
        r.how = sure ? QStringLiteral("事業所") : QStringLiteral("同じ住所の事業所");
        return true;
    }

    // Offices at the address's numbers, or at numbers that begin or end
    // with them, or at the town alone for an address of no numbers, that the
    // text does not decide between.
    void addOffices(Reading& r, uint32_t town, const AddressNumbers& n, const QString& text) const {
        for (const AddressIndex::Office& o : index.offices(town)) {
            const bool atNumbers = agreeAsFarAsWritten(o.numbers, n.numbers);
            // Offices at the town alone, or at a part of it that the text gives.
            const bool atTown = o.numbers.empty() && n.numbers.empty() &&
                                (o.restText.isEmpty() || text.contains(o.restText));
            if (atNumbers || atTown)
                r.found.push_back({Found::Kind::Office, o.item});
        }
    }

    Reading inCity(uint32_t c, QStringView key, qsizetype from) const {
        const AddressIndex::City& city = index.city(c);
        Reading r;
        r.length = from;
        QStringView rest = key.sliced(from);
        while (!rest.isEmpty() &&
               (rest.front() == u' ' || rest.front() == u'-' || rest.front() == u'字'))
            rest = rest.sliced(1);
        auto [t, end] = townAt(city, rest, 0);
        // A town whose name the data writes across a 字 the address writes too.
        // So does one that only offices name (保原町 before 保原町字栄町); and
        // a ケ or 之 the data leaves out (東百合ヶ丘 for 東百合丘).
        QString without;
        if (t < 0 || index.entries(static_cast<uint32_t>(t)).empty()) {
            without = AddressFold::withoutLinks(rest.toString().remove(u'字'));
            const auto [other, otherEnd] = townAt(city, without, 0);
            if (other >= 0 && (t < 0 || !index.entries(static_cast<uint32_t>(other)).empty())) {
                rest = without;
                t = other;
                end = otherEnd;
            }
        }
        // A 字 or 区 after the town that another town's name of the data
        // leaves out: 平字鎌田町 and the town 平鎌田町, 厚田区別狩 and 厚田別狩.
        // A 区 is a merged town's, which the data leaves out; a 字 usually
        // parts a town from its 小字 (秋田市手形字山崎 is 手形), so that other
        // reading stays open when its town fits the numbers. The longer name
        // must reach a number, a 字 or the end.
        QString joined;
        int32_t joinedTown = -1;
        qsizetype joinedEnd = 0;
        if (t >= 0 && end < rest.size() && (rest[end] == u'字' || rest[end] == u'区')) {
            joined = rest.first(end).toString() + rest.sliced(end + 1).toString();
            std::tie(joinedTown, joinedEnd) = townAt(city, joined, 0);
            if (joinedEnd <= end ||
                !(beforeNumber(joined, joinedEnd) || joined[joinedEnd] == u'字'))
                joinedTown = -1;
            if (joinedTown >= 0 && rest[end] == u'区') {
                rest = joined;
                t = joinedTown;
                end = joinedEnd;
                joinedTown = -1;
            }
        }
        QString street;
        // Kyoto writes the street before the town: 油小路通二条下ル二条油小路町.
        // A town's name followed by 通 is a street's (松屋町通出水下ル一町目).
        const int32_t first = t;
        const qsizetype firstEnd = end;
        if (t >= 0 && end < rest.size() && rest[end] == u'通')
            t = -1;
        for (qsizetype at = 1; t < 0 && at + 1 < rest.size(); ++at) {
            const QChar mark = rest[at - 1];
            if (mark != u'ル' && mark != u'入' && mark != u'上' && mark != u'下')
                continue;
            std::tie(t, end) = townAt(city, rest, at);
            if (t >= 0 && end - at < 2)
                t = -1;
            if (t >= 0)
                street = TownConditions::streetForm(rest.first(at));
        }
        if (t < 0 && first >= 0) {
            t = first;
            end = firstEnd;
        }
        if (t < 0) {
            const bool number = !rest.isEmpty() && isDigit(rest.front());
            const int32_t e = number && city.numberNext >= 0 ? city.numberNext : city.rest;
            if (e < 0)
                return r;
            r.level = 1;
            // An office whose address names no town, only its numbers (南箕輪村8304).
            if (const auto noTown = city.towns.constFind(QString()); noTown != city.towns.cend()) {
                const AddressNumbers numbers = AddressNumbers::read(rest);
                if (office(r, *noTown, numbers,
                           QString(numbers.before + numbers.after).remove(u'字'))) {
                    addEntries(r, {static_cast<uint32_t>(e)});
                    return r;
                }
            }
            addEntries(r, {static_cast<uint32_t>(e)});
            r.sure = city.townCount == 1 || (number && city.numberNext >= 0);
            r.how = r.sure ? QStringLiteral("市区町村") : QStringLiteral("町域が見つからない");
            return r;
        }
        r.level = 2;
        r.length = from + (key.size() - from - rest.size()) + end;
        const auto town = static_cast<uint32_t>(t);
        const AddressNumbers numbers = AddressNumbers::read(rest.sliced(end));
        street += TownConditions::streetForm(numbers.after);
        const QString text = QString(numbers.before + numbers.after).remove(u'字');
        if (const BuildingChoice b = chooseBuilding(index, town, numbers); !b.entries.empty()) {
            addEntries(r, b.entries);
            r.sure = true;
            r.how = b.how;
            return r;
        }
        const TownChoice choice = chooseEntry(index, town, numbers, street);
        // An office's own code first, the town's after it.
        if (office(r, town, numbers, text)) {
            addEntries(r, choice.entries);
            return r;
        }
        r.sure = choice.sure;
        r.how = choice.how;
        if (joinedTown >= 0 && r.sure) {
            const TownChoice other =
                chooseEntry(index, static_cast<uint32_t>(joinedTown),
                            AddressNumbers::read(QStringView(joined).sliced(joinedEnd)), street);
            if (other.sure && other.fits) {
                addEntries(r, choice.entries);
                addEntries(r, other.entries);
                r.sure = false;
                r.how = QStringLiteral("字の読みが二通り");
                return r;
            }
        }
        if (choice.entries.empty()) {
            // A town that only offices name: the rest of the city, the offices after it.
            if (city.rest >= 0)
                addEntries(r, {static_cast<uint32_t>(city.rest)});
            for (const AddressIndex::Office& o : index.offices(town))
                r.found.push_back({Found::Kind::Office, o.item});
            r.how = QStringLiteral("町域が見つからない");
            return r;
        }
        addEntries(r, choice.entries);
        // A floor, and no building named as the data names it.
        if (const std::vector<uint32_t> maybe = buildingsMaybeAt(index, town, numbers);
            !maybe.empty()) {
            addEntries(r, maybe);
            if (r.sure) {
                r.sure = false;
                r.how = QStringLiteral("ビル名が必要");
            }
        }
        const size_t before = r.found.size();
        addOffices(r, town, numbers, text);
        if (r.found.size() > before && r.sure) {
            r.sure = false;
            r.how = QStringLiteral("同じ住所の事業所");
        }
        // The text names an office of the city at another address (a campus
        // of a university whose code is its head office's): its own code may
        // be the one meant.
        if (r.sure && !text.isEmpty())
            for (uint32_t o : city.offices) {
                const AddressIndex::Office& office = index.office(o);
                if (office.name.size() >= 4 && text.contains(office.name)) {
                    r.found.push_back({Found::Kind::Office, office.item});
                    r.sure = false;
                    r.how = QStringLiteral("名前の事業所");
                }
            }
        // The text names a place of a corporation that has an office of its
        // own code in the town (a hospital group's clinic, a university's
        // campus): the corporation's code may be the one meant. Six
        // characters in a row are its name, apart from the town's and the
        // city's, which many names hold.
        if (r.sure && !text.isEmpty()) {
            QString plain;
            for (const AddressIndex::Office& o : index.offices(town)) {
                if (o.corporation.isEmpty())
                    continue;
                if (plain.isEmpty())
                    plain = withoutPlaceNames(text, rest.first(end).toString(), city.name);
                if (sharedNameLength(o.corporation, plain) >= 6) {
                    r.found.push_back({Found::Kind::Office, o.item});
                    r.sure = false;
                    r.how = QStringLiteral("名前の事業所");
                }
            }
        }
        return r;
    }

    AddressCandidate candidate(const Found& f) const {
        return f.kind == Found::Kind::Office ? officeCandidate(index.officeSource(), f.item)
                                             : townCandidate(towns, f.item);
    }
};

} // namespace

AddressAnswer matchAddress(const AddressIndex& index, QStringView text) {
    AddressAnswer answer;
    const QString key = AddressFold::fold(text.first(std::min(text.size(), longestAddress)));
    qsizetype at = afterPostalCode(key);
    while (at < key.size() && key[at] == u' ')
        ++at;
    int32_t prefecture = -1;
    qsizetype prefectureLength = 0;
    for (size_t p = 0; p < index.prefectures().size(); ++p) {
        const QString& name = index.prefectures()[p].key;
        if (name.size() > prefectureLength && QStringView(key).sliced(at).startsWith(name)) {
            prefecture = static_cast<int32_t>(p);
            prefectureLength = name.size();
        }
    }
    at += prefectureLength;
    while (at < key.size() && key[at] == u' ')
        ++at;
    const Matcher matcher{index};
    std::vector<Reading> readings;
    for (qsizetype n = std::min(index.longestCity(), key.size() - at); n > 0; --n) {
        const std::vector<uint32_t>* cities = index.citiesNamed(QStringView(key).sliced(at, n));
        if (!cities)
            continue;
        for (uint32_t c : *cities)
            if (prefecture < 0 || index.city(c).prefecture == static_cast<uint32_t>(prefecture)) {
                Reading r = matcher.inCity(c, key, at + n);
                if (!r.found.empty())
                    readings.push_back(std::move(r));
            }
    }
    // A designated city without its ward, with one the data no longer has
    // (浜松市中区, now 中央区), or with another ward than its town's: its
    // towns are looked for in every ward, and the answer needs a look.
    if (std::none_of(readings.begin(), readings.end(),
                     [](const Reading& r) { return r.level == 2; }))
        for (qsizetype n = std::min(index.longestCity(), key.size() - at); n > 0; --n) {
            const std::vector<uint32_t>* wards = index.wardsOf(QStringView(key).sliced(at, n));
            if (!wards)
                continue;
            qsizetype from = at + n;
            const qsizetype ward = key.indexOf(u'区', from);
            const bool wardWritten = ward > from && ward - from <= 3 &&
                                     std::none_of(key.begin() + from, key.begin() + ward,
                                                  [](QChar c) { return isDigit(c); });
            if (wardWritten)
                from = ward + 1;
            for (uint32_t c : *wards)
                if (prefecture < 0 ||
                    index.city(c).prefecture == static_cast<uint32_t>(prefecture)) {
                    Reading r = matcher.inCity(c, key, from);
                    if (r.level == 2) {
                        r.sure = false;
                        // A ward of the city written, but the town is in another.
                        const bool known =
                            wardWritten &&
                            index.citiesNamed(QStringView(key).sliced(at, from - at));
                        r.how = known         ? QStringLiteral("区が違う")
                                : wardWritten ? QStringLiteral("区が見つからない")
                                              : QStringLiteral("区が必要");
                        readings.push_back(std::move(r));
                    }
                }
            break;
        }
    if (readings.empty()) {
        answer.certainty = prefecture >= 0 ? AddressAnswer::Certainty::None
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
        answer.candidates.push_back(matcher.candidate(f));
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
