#include "address/TownReader.h"

#include "address/AddressFold.h"
#include "address/AddressIndex.h"
#include "address/AddressNumbers.h"
#include "address/AddressWords.h"
#include "address/BuildingChoice.h"
#include "address/OfficeChoice.h"
#include "address/TownChoice.h"
#include "address/TownConditions.h"
#include "address/TownOfItsOwn.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

using AddressFold::isDigit;
using City = AddressIndex::City;

// Whether the text goes on with a number from `at`, or ends there.
bool beforeNumber(QStringView text, qsizetype at) {
    while (at < text.size() && (text[at] == u' ' || text[at] == u'-'))
        ++at;
    return at >= text.size() || isDigit(text[at]);
}

// A town's name in the text and where it ends; town -1 for none.
struct TownAt {
    int32_t town = -1;
    qsizetype end = 0;
};

// The town of the longest name at `at`, and where its name ends.
TownAt townAt(const City& city, QStringView rest, qsizetype at) {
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
    return {};
}

// The text after the city as the town is read in it, with the town found
// there, the street before it, and the other reading a 字 leaves open.
struct TownText {
    QString rest;
    TownAt at;
    QString street;
    QString joined;
    TownAt joinedAt;
};

// A town whose name the data writes across a 字 the address writes too. So
// does one that only offices name (保原町 before 保原町字栄町); and a ケ or 之
// the data leaves out (東百合ヶ丘 for 東百合丘).
void withoutLinksAndJi(const AddressIndex& index, const City& city, TownText& t) {
    if (t.at.town >= 0 && !index.entries(static_cast<uint32_t>(t.at.town)).empty())
        return;
    const QString without = AddressFold::withoutLinks(QString(t.rest).remove(u'字'));
    const TownAt other = townAt(city, without, 0);
    if (other.town >= 0 &&
        (t.at.town < 0 || !index.entries(static_cast<uint32_t>(other.town)).empty())) {
        t.rest = without;
        t.at = other;
    }
}

// A 字 or 区 after the town that another town's name of the data leaves out:
// 平字鎌田町 and the town 平鎌田町, 厚田区別狩 and 厚田別狩. A 区 is a merged
// town's, which the data leaves out; a 字 usually parts a town from its 小字
// (秋田市手形字山崎 is 手形), so that other reading stays open when its town
// fits the numbers. The longer name must reach a number, a 字 or the end.
void joinAcrossJiOrKu(const City& city, TownText& t) {
    const qsizetype end = t.at.end;
    if (t.at.town < 0 || end >= t.rest.size() || (t.rest[end] != u'字' && t.rest[end] != u'区'))
        return;
    t.joined = t.rest.first(end) + t.rest.sliced(end + 1);
    t.joinedAt = townAt(city, t.joined, 0);
    const qsizetype joinedEnd = t.joinedAt.end;
    if (joinedEnd <= end || !(beforeNumber(t.joined, joinedEnd) || t.joined[joinedEnd] == u'字'))
        t.joinedAt = {};
    if (t.joinedAt.town >= 0 && t.rest[end] == u'区') {
        t.rest = t.joined;
        t.at = t.joinedAt;
        t.joinedAt = {};
    }
}

// A town of its own after a 大字's name (長野市大字中御所岡田町, 大字南長野字
// 西後町): that town, where its name reaches a number, a 字 or the end.
void townAfterOaza(const AddressIndex& index, const City& city, TownText& t) {
    const qsizetype end = t.at.end;
    if (t.at.town < 0 || t.joinedAt.town >= 0 || end >= t.rest.size())
        return;
    const bool ji = t.rest[end] == u'字';
    const qsizetype from = end + (ji ? 1 : 0);
    if (from >= t.rest.size() || isDigit(t.rest[from]))
        return;
    const TownAt next = townAt(city, t.rest, from);
    if (next.town < 0 || next.town == t.at.town || next.end - from < 2 ||
        index.entries(static_cast<uint32_t>(next.town)).empty() ||
        !(beforeNumber(t.rest, next.end) || t.rest[next.end] == u'字'))
        return;
    if (namesTownOfItsOwn(index, QStringView(t.rest).first(end),
                          index.entries(static_cast<uint32_t>(t.at.town)),
                          QStringView(t.rest).sliced(from, next.end - from), ji))
        t.at = next;
}

// Where the town may begin after a street's direction: past the 丁目 or the
// side of the street that the direction may go on with (河原町通松原上る２丁目,
// 清和院口上る東側), which the street keeps.
qsizetype afterDirection(QStringView rest, qsizetype at) {
    qsizetype digits = at;
    while (digits < rest.size() && isDigit(rest[digits]))
        ++digits;
    if (digits > at && rest.sliced(digits).startsWith(u"丁目"))
        return digits + 2;
    for (std::u16string_view side : AddressWords::streetSides)
        if (rest.sliced(at).startsWith(QStringView(side)))
            return at + static_cast<qsizetype>(side.size());
    return at;
}

// Whether a street's name stands before the direction that ends at `mark`
// (松原下る, 堀川西入, 四条上がる): a 下 or 上 that begins the text is a
// name's (下松屋町通松原下る).
bool streetBefore(QStringView rest, qsizetype mark) {
    qsizetype start = mark - 1;
    while (start > 0 && (rest[start] == u'ル' || rest[start] == u'ケ'))
        --start;
    if (start > 0 && rest[start] == u'入' && (rest[start - 1] == u'東' || rest[start - 1] == u'西'))
        --start;
    return start >= 2;
}

// Kyoto writes the street before the town: 油小路通二条下ル二条油小路町. A
// town's name followed by 通 is a street's (松屋町通出水下ル一町目).
void afterStreet(const City& city, TownText& t) {
    const TownAt first = t.at;
    if (t.at.town >= 0 && t.at.end < t.rest.size() && t.rest[t.at.end] == AddressWords::streetWord)
        t.at = {};
    for (qsizetype mark = 1; t.at.town < 0 && mark + 1 < t.rest.size(); ++mark) {
        if (!QStringView(AddressWords::directionEnds).contains(t.rest[mark - 1]) ||
            !streetBefore(t.rest, mark))
            continue;
        // A town after the direction's 丁目 (上る２丁目富永町), else one that
        // the 丁目 begins (上る六丁目, a town of Kyoto).
        for (const qsizetype at : {afterDirection(t.rest, mark), mark}) {
            t.at = townAt(city, t.rest, at);
            if (t.at.town >= 0 && t.at.end - at < 2)
                t.at = {};
            if (t.at.town >= 0) {
                t.street = TownConditions::streetForm(QStringView(t.rest).first(at));
                break;
            }
        }
    }
    if (t.at.town < 0 && first.town >= 0)
        t.at = first;
}

// Whether an institution's name found in the text ends there: the text ends,
// or a blank, 内, a parenthesis or a floor follows; not more of another name
// (市立病院前薬局, 厚木航空基地前郵便局).
bool endsInstitution(const QString& text, qsizetype end) {
    if (end >= text.size())
        return true;
    const QChar c = text[end];
    return c == u' ' || c == u'内' || c == u'(' || AddressFold::isDigit(c);
}

// A town named after an institution (山陽小野田市の労災病院) is where the
// text names that institution, wherever its name stands after the city:
// the hospital's own address names its lot in another town.
void institutionNamed(const AddressIndex& index, const City& city, TownText& t) {
    for (const auto& [name, town] : city.institutions) {
        const qsizetype at = t.rest.indexOf(name);
        if (at > 0 && endsInstitution(t.rest, at + name.size()) &&
            static_cast<int32_t>(town) != t.at.town && !index.entries(town).empty()) {
            t.at = {static_cast<int32_t>(town), at + name.size()};
            t.street.clear();
            return;
        }
    }
}

TownText findTown(const AddressIndex& index, const City& city, QStringView rest) {
    while (!rest.isEmpty() &&
           (rest.front() == u' ' || rest.front() == u'-' || rest.front() == u'字'))
        rest = rest.sliced(1);
    TownText t;
    t.rest = rest.toString();
    t.at = townAt(city, t.rest, 0);
    withoutLinksAndJi(index, city, t);
    joinAcrossJiOrKu(city, t);
    townAfterOaza(index, city, t);
    afterStreet(city, t);
    institutionNamed(index, city, t);
    return t;
}

void addEntries(const AddressIndex& index, Reading& r, std::span<const uint32_t> entries) {
    for (uint32_t e : entries)
        r.found.push_back({Found::Kind::Town, index.item(e)});
}

void addOffices(Reading& r, const std::vector<uint32_t>& offices) {
    for (uint32_t o : offices)
        r.found.push_back({Found::Kind::Office, o});
}

// An address of the city that names none of its towns: the city's code for
// the rest of it, or for its addresses that go on with a number, after an
// office whose address names no town, only its numbers (南箕輪村8304).
Reading wholeCity(const AddressIndex& index, const City& city, QStringView rest, Reading r) {
    const bool number = !rest.isEmpty() && isDigit(rest.front());
    const AddressNumbers numbers = AddressNumbers::read(rest);
    TownChoice choice;
    if (number && city.numberNext >= 0)
        choice = chooseEntry(index, static_cast<uint32_t>(city.numberNext), numbers, QString());
    if (choice.entries.empty() && city.rest >= 0) {
        choice.entries = {static_cast<uint32_t>(city.rest)};
        choice.sure = city.townCount == 1;
    }
    if (choice.entries.empty())
        return r;
    r.level = 1;
    if (const auto noTown = city.towns.constFind(QString()); noTown != city.towns.cend()) {
        if (const std::optional<OfficeChoice> o = chooseOffice(
                index, *noTown, numbers, QString(numbers.before + numbers.after).remove(u'字'))) {
            addOffices(r, {o->office});
            r.sure = o->sure;
            r.how = o->how;
            addEntries(index, r, choice.entries);
            return r;
        }
    }
    addEntries(index, r, choice.entries);
    r.sure = choice.sure;
    // The lot numbers after the city's name decide between its records.
    const bool byNumbers = number && city.numberNext >= 0 && choice.how != u"町域";
    r.how = byNumbers ? choice.how
            : r.sure  ? QStringLiteral("市区町村")
                      : QStringLiteral("町域が見つからない");
    return r;
}

// The town's choice made open by what else the address may be at: the other
// reading of a 字, the buildings a floor may be in, the offices at the same
// numbers or named by the text.
void openedBy(const AddressIndex& index, const City& city, const TownText& t, uint32_t town,
              const AddressNumbers& numbers, const QString& text, Reading& r) {
    if (const std::vector<uint32_t> maybe = buildingsMaybeAt(index, town, numbers);
        !maybe.empty()) {
        addEntries(index, r, maybe);
        if (r.sure) {
            r.sure = false;
            r.how = QStringLiteral("ビル名が必要");
        }
    }
    const std::vector<uint32_t> there = officesAt(index, town, numbers, text);
    addOffices(r, there);
    if (!there.empty() && r.sure) {
        r.sure = false;
        r.how = QStringLiteral("同じ住所の事業所");
    }
    // An office the text names, at another address of the city or as a
    // corporation's place: its own code may be the one meant.
    auto namedToo = [&](const std::vector<uint32_t>& named) {
        addOffices(r, named);
        if (!named.empty()) {
            r.sure = false;
            r.how = QStringLiteral("名前の事業所");
        }
    };
    if (r.sure)
        namedToo(officesNamed(index, city, text));
    if (r.sure)
        namedToo(corporationsNamed(index, town, text, t.rest.first(t.at.end), city.name));
}

// A 字 read both ways, each with a town that fits the numbers.
bool readTwoWays(const AddressIndex& index, const TownText& t, const TownChoice& choice,
                 Reading& r) {
    if (t.joinedAt.town < 0 || !r.sure)
        return false;
    const TownChoice other =
        chooseEntry(index, static_cast<uint32_t>(t.joinedAt.town),
                    AddressNumbers::read(QStringView(t.joined).sliced(t.joinedAt.end)), t.street);
    if (!other.sure || !other.fits)
        return false;
    addEntries(index, r, choice.entries);
    addEntries(index, r, other.entries);
    r.sure = false;
    r.how = QStringLiteral("字の読みが二通り");
    return true;
}

Reading inTown(const AddressIndex& index, const City& city, const TownText& t, Reading r) {
    const auto town = static_cast<uint32_t>(t.at.town);
    const AddressNumbers numbers = AddressNumbers::read(QStringView(t.rest).sliced(t.at.end));
    const QString street = t.street + TownConditions::streetForm(numbers.after);
    const QString text = QString(numbers.before + numbers.after).remove(u'字');
    BuildingChoice b = chooseBuilding(index, town, numbers);
    if (b.entries.empty())
        b = buildingAfterTown(index, town, QStringView(t.rest).first(t.at.end),
                              QStringView(t.rest).sliced(t.at.end));
    if (!b.entries.empty()) {
        // An office there that the text names by its whole name keeps its
        // own code, the floor's after it.
        std::optional<OfficeChoice> o = chooseOffice(index, town, numbers, text);
        if (o && !(o->sure && o->wholeName))
            o.reset();
        if (o)
            addOffices(r, {o->office});
        addEntries(index, r, b.entries);
        r.sure = true;
        r.how = o ? o->how : b.how;
        return r;
    }
    const TownChoice choice = chooseEntry(index, town, numbers, street);
    // An office's own code first, the town's after it.
    if (const std::optional<OfficeChoice> o = chooseOffice(index, town, numbers, text)) {
        addOffices(r, {o->office});
        r.sure = o->sure;
        r.how = o->how;
        addEntries(index, r, choice.entries);
        return r;
    }
    r.sure = choice.sure;
    r.how = choice.how;
    if (readTwoWays(index, t, choice, r))
        return r;
    if (choice.entries.empty()) {
        // A town that only offices name: the rest of the city, the offices after it.
        if (city.rest >= 0)
            addEntries(index, r, std::array<uint32_t, 1>{static_cast<uint32_t>(city.rest)});
        for (const AddressIndex::Office& o : index.offices(town))
            r.found.push_back({Found::Kind::Office, o.item});
        r.how = QStringLiteral("町域が見つからない");
        return r;
    }
    addEntries(index, r, choice.entries);
    openedBy(index, city, t, town, numbers, text, r);
    return r;
}

} // namespace

Reading readTown(const AddressIndex& index, uint32_t c, QStringView key, qsizetype from) {
    const City& city = index.city(c);
    Reading r;
    r.length = from;
    const TownText t = findTown(index, city, key.sliced(from));
    if (t.at.town < 0)
        return wholeCity(index, city, t.rest, std::move(r));
    r.level = 2;
    r.length = from + (key.size() - from - t.rest.size()) + t.at.end;
    return inTown(index, city, t, std::move(r));
}
