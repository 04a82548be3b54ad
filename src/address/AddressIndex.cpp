#include "address/AddressIndex.h"

#include "address/AddressFold.h"
#include "address/AddressNumbers.h"
#include "address/AddressWords.h"
#include "address/KanjiVariants.h"
#include "address/SharedName.h"
#include "address/TownOfItsOwn.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownName.h"
#include "lookup/TownSource.h"
#include "lookup/WrittenCode.h"

#include <algorithm>
#include <iterator>
#include <thread>

namespace {

using AddressFold::isDigit;

// An office's address or name without its notes in parentheses (a post-office
// box's number, a building's wing, the part of a body it is).
QString withoutParentheses(const QString& folded) {
    return TownName::withoutEnclosed(folded, u'(', u')');
}

// An office's name as an address may name it: without the kind of company.
QString nameKey(QStringView name) {
    // Its parts in parentheses say which part of it the office is.
    QString key = withoutParentheses(AddressFold::fold(name));
    key.remove(u' ');
    for (std::u16string_view kind : AddressWords::companyKinds)
        if (key.contains(QStringView(kind)))
            key.remove(QStringView(kind).toString());
    return key;
}

// A folded name as people may also write it: with a kanji of two forms in
// its other form (KanjiVariants::localForms), each folded again, as is the
// name itself: 五条 counts as 5条 where the data's 五條, folded to 五条, does
// not.
std::vector<QString> otherWays(const QString& key) {
    std::vector<QString> ways;
    for (const QString& form : KanjiVariants::localForms(key))
        ways.push_back(AddressFold::fold(form));
    ways.push_back(AddressFold::fold(key));
    std::erase(ways, key);
    return ways;
}

// Calls read(i) for every i below count on a few threads, each writing only
// its own results: what each town's and office's texts fold to needs nothing
// of the others.
template <typename Read> void readInParallel(size_t count, Read read) {
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    const size_t share = (count + threads - 1) / threads;
    std::vector<std::thread> running;
    for (size_t from = share; from < count; from += share)
        running.emplace_back([=, &read] {
            for (size_t i = from; i < std::min(count, from + share); ++i)
                read(i);
        });
    for (size_t i = 0; i < std::min(count, share); ++i)
        read(i);
    for (std::thread& t : running)
        t.join();
}

} // namespace

AddressIndex::AddressIndex(const TownSource& towns, const OfficeSource& offices)
    : townSource_(towns)
    , officeSource_(offices) {
    // What each town's and office's texts say needs nothing of the others:
    // all are read on a few threads at once.
    std::vector<TownConditions::Conditions> conditions(townSource_.count());
    std::vector<ReadOffice> readOffices(officeSource_.count());
    readInParallel(conditions.size() + readOffices.size(), [&](size_t i) {
        if (i < conditions.size())
            conditions[i] = TownConditions::read(townSource_.townName(i));
        else
            readOffices[i - conditions.size()] = readOffice(i - conditions.size());
    });
    Collected collected;
    addEntries(collected, conditions);
    addBuildings(collected);
    addOffices(collected, readOffices);
    addAliases();
    layOut(collected);
    addMaskedNames();
    addCodes();
}

namespace {

// A seven-digit code as a number, or -1 for any other text.
int64_t codeNumber(QStringView code) {
    if (code.size() != 7)
        return -1;
    int64_t n = 0;
    for (QChar c : code) {
        if (!AddressFold::isDigit(c))
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

void AddressIndex::addCodes() {
    codes_.reserve(townSource_.count() + officeSource_.count());
    for (size_t i = 0; i < townSource_.count(); ++i)
        if (const int64_t n = codeNumber(townSource_.code(i)); n >= 0)
            codes_.push_back({static_cast<uint32_t>(n), {Found::Kind::Town, uint32_t(i)}});
    for (size_t i = 0; i < officeSource_.count(); ++i)
        if (const int64_t n = codeNumber(officeSource_.code(i)); n >= 0)
            codes_.push_back({static_cast<uint32_t>(n), {Found::Kind::Office, uint32_t(i)}});
    std::stable_sort(codes_.begin(), codes_.end(),
                     [](const Coded& a, const Coded& b) { return a.code < b.code; });
}

std::vector<Found> AddressIndex::withCode(QStringView code) const {
    const int64_t n = codeNumber(code);
    std::vector<Found> found;
    if (n < 0)
        return found;
    auto at = std::lower_bound(codes_.begin(), codes_.end(), static_cast<uint32_t>(n),
                               [](const Coded& c, uint32_t value) { return c.code < value; });
    for (; at != codes_.end() && at->code == static_cast<uint32_t>(n); ++at)
        found.push_back(at->found);
    return found;
}

const TownConditions::Conditions& AddressIndex::conditions(uint32_t entry) const {
    static const TownConditions::Conditions none;
    const int32_t c = entries_[entry].conditions;
    return c < 0 ? none : conditions_[static_cast<size_t>(c)];
}

const std::vector<uint32_t>* AddressIndex::citiesNamed(QStringView key) const {
    // A look-up key over the caller's units: nothing is copied.
    const auto found = cityNames_.constFind(QString::fromRawData(key.data(), key.size()));
    return found == cityNames_.cend() ? nullptr : &*found;
}

const std::vector<uint32_t>* AddressIndex::wardsOf(QStringView key) const {
    const auto found = wards_.constFind(QString::fromRawData(key.data(), key.size()));
    return found == wards_.cend() ? nullptr : &*found;
}

namespace {

// A name with the character at `at` masked; no character of a text is it.
QString masked(QStringView name, qsizetype at) {
    QString m = name.toString();
    m[at] = QChar(0xFFFF);
    return m;
}

// Names shorter than this are too like others to guess from.
constexpr qsizetype shortestGuess = 3;

} // namespace

void AddressIndex::addMaskedNames() {
    for (auto named = cityNames_.cbegin(); named != cityNames_.cend(); ++named) {
        if (named.key().size() < shortestGuess)
            continue;
        for (qsizetype at = 0; at < named.key().size(); ++at) {
            std::vector<uint32_t>& cities = masked_[masked(named.key(), at)];
            for (uint32_t c : *named)
                if (std::find(cities.begin(), cities.end(), c) == cities.end())
                    cities.push_back(c);
        }
    }
}

std::vector<uint32_t> AddressIndex::citiesNearly(QStringView key) const {
    std::vector<uint32_t> cities;
    if (key.size() < shortestGuess)
        return cities;
    for (qsizetype at = 0; at < key.size(); ++at)
        if (const auto found = masked_.constFind(masked(key, at)); found != masked_.cend())
            for (uint32_t c : *found)
                if (std::find(cities.begin(), cities.end(), c) == cities.end())
                    cities.push_back(c);
    return cities;
}

int32_t AddressIndex::prefectureNearly(QStringView key, qsizetype at) const {
    int32_t found = -1;
    for (size_t p = 0; p < prefectures_.size(); ++p) {
        const QString& name = prefectures_[p].key;
        if (name.size() < shortestGuess || at + name.size() > key.size())
            continue;
        const QStringView written = key.sliced(at, name.size());
        qsizetype differ = 0;
        for (qsizetype i = 0; i < name.size(); ++i)
            differ += written[i] != name[i];
        if (differ != 1)
            continue;
        if (found >= 0)
            return -1;
        found = static_cast<int32_t>(p);
    }
    return found;
}

void AddressIndex::addCityName(const QString& key, uint32_t city) {
    if (key.isEmpty())
        return;
    std::vector<uint32_t>& named = cityNames_[key];
    if (std::find(named.begin(), named.end(), city) == named.end())
        named.push_back(city);
    longestCity_ = std::max(longestCity_, key.size());
}

uint32_t AddressIndex::cityOf(size_t townItem, Collected& collected) {
    int32_t& made = collected.cityOfSource[townSource_.cityNumber(townItem)];
    if (made >= 0)
        return static_cast<uint32_t>(made);
    const QString& prefecture = townSource_.prefecture(townItem);
    const QString& city = townSource_.cityName(townItem);
    uint32_t p = 0;
    while (p < prefectures_.size() && prefectures_[p].name != prefecture)
        ++p;
    if (p == prefectures_.size())
        prefectures_.push_back({prefecture, AddressFold::fold(prefecture)});
    const auto c = static_cast<uint32_t>(cities_.size());
    cities_.push_back(City{p, city, {}, {}, 0, -1, -1, 0, {}, {}});
    made = static_cast<int32_t>(c);
    const QString key = AddressFold::fold(city);
    addCityName(key, c);
    // 四條畷市 is also written 四条畷市, where no other city is.
    for (const QString& folded : otherWays(key))
        if (!cityNames_.contains(folded))
            addCityName(folded, c);
    // A town of a 郡 is written without it as often as with it.
    if (const qsizetype gun = key.indexOf(u'郡'); gun > 0 && gun + 1 < key.size())
        addCityName(key.sliced(gun + 1), c);
    // A ward of a designated city: 浜松市中央区.
    if (const qsizetype shi = key.indexOf(u'市');
        shi > 0 && shi + 2 < key.size() && key.endsWith(u'区'))
        wards_[key.first(shi + 1)].push_back(c);
    return c;
}

uint32_t AddressIndex::townOf(uint32_t city, const QString& name, Collected& collected) {
    // 字 before a town's name parts it from nothing.
    const QString key = name.startsWith(u'字') ? name.sliced(1) : name;
    QHash<QString, uint32_t>& named = cities_[city].towns;
    if (const auto found = named.constFind(key); found != named.cend())
        return *found;
    const auto t = static_cast<uint32_t>(collected.entries.size());
    collected.entries.emplace_back();
    collected.buildings.emplace_back();
    collected.offices.emplace_back();
    collected.city.push_back(city);
    named.insert(key, t);
    return t;
}

void AddressIndex::addEntries(Collected& collected, std::vector<TownConditions::Conditions>& read) {
    entries_.reserve(townSource_.count());
    collected.cityOfSource.assign(townSource_.cityCount(), -1);
    for (size_t item = 0; item < townSource_.count(); ++item) {
        const uint32_t c = cityOf(item, collected);
        City& city = cities_[c];
        // A record without its code, in a broken file, answers nothing.
        if (!isPostalCode(townSource_.code(item)))
            continue;
        ++city.townCount;
        const QStringView name = townSource_.townName(item);
        const auto e = static_cast<uint32_t>(entries_.size());
        const QString base = read[item].base;
        int32_t conditions = -1;
        if (name.contains(u'（') || !read[item].chiwari.empty() || read[item].numberNext) {
            conditions = static_cast<int32_t>(conditions_.size());
            conditions_.push_back(std::move(read[item]));
        }
        entries_.push_back(Entry{static_cast<uint32_t>(item), conditions});
        const TownName::WholeCity whole = TownName::wholeCity(name, city.name);
        if (const TownConditions::Conditions& cond = this->conditions(e);
            cond.numberNext || whole == TownName::WholeCity::NumberNext) {
            // The lot numbers after the city's name are the town of no name's;
            // after a place's name (大島町の次に番地がくる場合 in 西海市), that place's.
            const bool ofCity =
                cond.base.isEmpty() || AddressFold::fold(city.name).endsWith(cond.base);
            const uint32_t t = townOf(c, ofCity ? QString() : cond.base, collected);
            if (ofCity)
                city.numberNext = static_cast<int32_t>(t);
            collected.entries[t].push_back(e);
            continue;
        }
        if (whole == TownName::WholeCity::Rest) {
            if (city.rest < 0)
                city.rest = static_cast<int32_t>(e);
            continue;
        }
        if (this->conditions(e).building)
            continue; // placed at its town by addBuildings
        const uint32_t town = townOf(c, base, collected);
        collected.entries[town].push_back(e);
        // 中ノ町 written without its 町 keeps its ノ before the number
        // (中ノ２０２), where folding keeps it: the town 中 is another.
        if (const QStringView written = TownName::withoutNotes(name);
            written.endsWith(u"ノ町") || written.endsWith(u"の町"))
            if (const QString alias = base.chopped(1) + u'ノ'; !city.aliases.contains(alias))
                city.aliases.insert(alias, town);
    }
}

void AddressIndex::addBuildings(Collected& collected) {
    for (uint32_t e = 0; e < entries_.size(); ++e) {
        const TownConditions::Conditions& cond = conditions(e);
        if (!cond.building)
            continue;
        const uint32_t c = cityOf(entries_[e].item, collected);
        // The building stands in the town of the longest name that begins its
        // own and leaves out its buildings, else of the longest name that
        // begins its own.
        int32_t owner = -1;
        qsizetype ownerLength = 0;
        int32_t longest = -1;
        qsizetype longestLength = 0;
        for (qsizetype n = cond.base.size() - 1; n > 0 && owner < 0; --n) {
            const auto found = cities_[c].towns.constFind(cond.base.first(n));
            if (found == cities_[c].towns.cend())
                continue;
            if (longest < 0) {
                longest = static_cast<int32_t>(*found);
                longestLength = n;
            }
            for (uint32_t other : collected.entries[*found])
                if (conditions(other).exceptBuildings) {
                    owner = static_cast<int32_t>(*found);
                    ownerLength = n;
                }
        }
        if (owner < 0) {
            owner = longest;
            ownerLength = longestLength;
        }
        if (owner < 0) {
            collected.entries[townOf(c, cond.base, collected)].push_back(e);
            continue;
        }
        std::vector<Building>& buildings = collected.buildings[static_cast<size_t>(owner)];
        const QString key = cond.base.sliced(ownerLength);
        auto building = std::find_if(buildings.begin(), buildings.end(),
                                     [&](const Building& b) { return b.key == key; });
        if (building == buildings.end()) {
            buildings.push_back(Building{key, distinctBuildingName(key), {}, -1});
            building = buildings.end() - 1;
        }
        if (cond.basementOrUnknown)
            building->basementOrUnknown = static_cast<int32_t>(e);
        else
            building->floors.push_back(e);
    }
}

AddressIndex::ReadOffice AddressIndex::readOffice(size_t item) const {
    const QString folded = AddressFold::fold(officeSource_.addressRest(item));
    const QString without = withoutParentheses(folded);
    const AddressNumbers rest = AddressNumbers::read(QString(without).remove(u'字'));
    return {AddressFold::fold(officeSource_.townName(item)),
            Office{static_cast<uint32_t>(item), rest.numbers, rest.before + rest.after,
                   nameKey(officeSource_.name(item)),
                   without.size() < folded.size() ? folded : QString(), QString(), false},
            rest.before.size(), without.startsWith(u'字')};
}

void AddressIndex::placeAfterStreet(uint32_t city, ReadOffice& read,
                                    const Collected& collected) const {
    const QString& street = read.town;
    if (street.isEmpty() || !street.contains(AddressWords::streetWord) ||
        !QStringView(AddressWords::directionEnds).contains(street.back()))
        return;
    const City& c = cities_[city];
    QString& rest = read.office.restText;
    for (qsizetype n = rest.size(); n > 0; --n) {
        const auto found = c.towns.constFind(rest.first(n));
        if (found == c.towns.cend() || collected.entries[*found].empty())
            continue;
        read.town = rest.first(n);
        rest.remove(0, n);
        read.beforeNumbers = std::max<qsizetype>(0, read.beforeNumbers - n);
        read.afterJi = false;
        return;
    }
}

void AddressIndex::placeInLongestTown(uint32_t city, ReadOffice& read,
                                      const Collected& collected) const {
    const City& c = cities_[city];
    const QString town = QString(read.town).remove(u'字');
    QString& rest = read.office.restText;
    for (qsizetype n = std::min(read.beforeNumbers, rest.size()); n >= 0; --n) {
        const auto found = c.towns.constFind(town + rest.first(n));
        if (found == c.towns.cend() || collected.entries[*found].empty())
            continue;
        read.town = town + rest.first(n);
        rest.remove(0, n);
        read.beforeNumbers -= n;
        read.afterJi = read.afterJi && n == 0;
        return;
    }
}

void AddressIndex::placeInTownOfItsOwn(uint32_t city, ReadOffice& read,
                                       const Collected& collected) const {
    const City& c = cities_[city];
    const auto oaza = c.towns.constFind(read.town);
    if (oaza == c.towns.cend() || collected.entries[*oaza].empty())
        return;
    QString& rest = read.office.restText;
    const qsizetype n = read.beforeNumbers;
    if (n < 2 || n > rest.size())
        return;
    const auto next = c.towns.constFind(rest.first(n));
    if (next == c.towns.cend() || *next == *oaza || collected.entries[*next].empty() ||
        !namesTownOfItsOwn(*this, read.town, collected.entries[*oaza], rest.first(n), read.afterJi))
        return;
    read.town = rest.first(n);
    rest.remove(0, n);
}

void AddressIndex::addOffices(Collected& collected, std::vector<ReadOffice>& read) {
    for (size_t item = 0; item < read.size(); ++item) {
        const int32_t sourceCity = officeSource_.townCity(item);
        if (sourceCity < 0 || !isPostalCode(officeSource_.code(item)))
            continue;
        const int32_t found = collected.cityOfSource[static_cast<size_t>(sourceCity)];
        if (found < 0)
            continue;
        const auto c = static_cast<uint32_t>(found);
        // The offices' list and the towns' may write one town with and
        // without its 町 (大字富塚 for 富塚町): the offices' name is the
        // town's too.
        placeAfterStreet(c, read[item], collected);
        placeInLongestTown(c, read[item], collected);
        placeInTownOfItsOwn(c, read[item], collected);
        const QString& town = read[item].town;
        QHash<QString, uint32_t>& named = cities_[c].towns;
        if (!named.contains(town)) {
            const auto other =
                named.constFind(town.endsWith(u'町') ? town.chopped(1) : town + u'町');
            // Copied first: the insert may move the hash's nodes.
            if (other != named.cend()) {
                const uint32_t same = *other;
                named.insert(town, same);
            }
        }
        Office& office = read[item].office;
        if (officeSource_.name(item).contains(QStringView(AddressWords::corporationWord)))
            office.corporation = withoutPlaceNames(office.name, town, cities_[c].name);
        collected.offices[townOf(c, town, collected)].push_back(std::move(office));
    }
}

void AddressIndex::addAliases() {
    // Each city's aliases are its own: the cities are read on a few threads.
    readInParallel(cities_.size(), [&](size_t city) {
        City& c = cities_[city];
        std::vector<std::pair<QString, uint32_t>> otherForms;
        for (auto t = c.towns.cbegin(); t != c.towns.cend(); ++t) {
            const QString& key = t.key();
            auto add = [&](const QString& other) {
                if (!c.towns.contains(other) && !c.aliases.contains(other))
                    c.aliases.insert(other, *t);
            };
            // A town whose name ends in its 丁目 is also written with 丁 or a dash.
            if (key.endsWith(u"丁目") && key.size() > 2 && isDigit(key[key.size() - 3])) {
                add(key.chopped(2));
                add(key.chopped(1));
            }
            // 赤字X is also written without its 字.
            if (key.contains(u'字'))
                add(QString(key).remove(u'字'));
            // 緑ケ丘 is also written 緑丘.
            if (const QString without = AddressFold::withoutLinks(key); without != key)
                add(without);
            // 南8条西 is also written 南8西.
            for (qsizetype at = key.indexOf(u'条'); at > 0; at = key.indexOf(u'条', at + 1))
                if (isDigit(key[at - 1]) && at + 1 < key.size() &&
                    QStringView(u"東西南北").contains(key[at + 1]))
                    add(QString(key).remove(at, 1));
            // 春日町 is also written 春日.
            if (key.endsWith(u'町') && key.size() >= 3 && !isDigit(key[key.size() - 2]))
                add(key.chopped(1));
            for (const QString& folded : otherWays(key))
                if (!c.towns.contains(folded))
                    otherForms.emplace_back(folded, *t);
            for (std::u16string_view word : AddressWords::institutionWords)
                if (key.size() > qsizetype(word.size()) && key.endsWith(QStringView(word)))
                    c.institutions.emplace_back(key, *t);
        }
        // Written otherwise, a town's name is its name anywhere in the text,
        // where it is no other town's of the city.
        for (const auto& [form, town] : otherForms)
            if (!c.towns.contains(form))
                c.towns.insert(form, town);
        for (const QHash<QString, uint32_t>* names : {&c.towns, &c.aliases})
            for (auto t = names->cbegin(); t != names->cend(); ++t)
                c.longestTown = std::max(c.longestTown, t.key().size());
    });
}

void AddressIndex::markTowerTenants(uint32_t town) {
    QList<QStringView> runs;
    for (const Building& b : buildings(town))
        for (uint32_t floor : b.floors)
            if (const QStringView code = townSource_.code(entries_[floor].item); code.size() == 7)
                runs << code.first(5);
    if (runs.isEmpty())
        return;
    const Part p = towns_[town].offices;
    for (uint32_t o = p.from; o < p.from + p.count; ++o) {
        const QStringView code = officeSource_.code(offices_[o].item);
        offices_[o].towerTenant = code.size() == 7 && runs.contains(code.first(5));
    }
}

void AddressIndex::layOut(Collected& collected) {
    const size_t count = collected.entries.size();
    towns_.resize(count);
    auto lay = [](auto& flat, auto& lists, size_t t) {
        Part p{static_cast<uint32_t>(flat.size()), static_cast<uint32_t>(lists[t].size())};
        std::move(lists[t].begin(), lists[t].end(), std::back_inserter(flat));
        lists[t] = {};
        return p;
    };
    for (size_t t = 0; t < count; ++t) {
        towns_[t].entries = lay(townEntries_, collected.entries, t);
        towns_[t].buildings = lay(buildings_, collected.buildings, t);
        towns_[t].offices = lay(offices_, collected.offices, t);
        for (uint32_t o = towns_[t].offices.from; o < offices_.size(); ++o)
            cities_[collected.city[t]].offices.push_back(o);
        markTowerTenants(static_cast<uint32_t>(t));
    }
    entries_.shrink_to_fit();
    conditions_.shrink_to_fit();
    townEntries_.shrink_to_fit();
    buildings_.shrink_to_fit();
    offices_.shrink_to_fit();
}
