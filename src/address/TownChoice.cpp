#include "address/TownChoice.h"

#include "address/AddressFold.h"
#include "lookup/TownName.h"
#include "lookup/TownSource.h"

#include <algorithm>

using TownConditions::Clause;
using TownConditions::Conditions;
using TownConditions::Number;
using TownConditions::Range;
using TownConditions::Unit;

namespace {

enum class Fit { Yes, No, Unknown };

// What an address lacks when it cannot decide.
enum class Lack { Nothing, Chome, Banchi, Chiwari, Street, Place, Other };

// Compares as far as both are written: 110 against 110-2 is equal.
int comparePrefix(const std::vector<int>& a, const Number& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

bool within(const std::vector<int>& value, const Range& r) {
    if (comparePrefix(value, r.low) < 0)
        return false;
    if (r.open)
        return true;
    // Without 以上, an empty high means the one number low. A longer address number still falls in:
    // 19-3 is within 1 to 19, because just the 19 is compared with the upper end.
    return r.high.empty() ? comparePrefix(value, r.low) == 0 : comparePrefix(value, r.high) <= 0;
}

// Whether the address names a part of the town before its numbers or in
// its note.
bool namesPlace(const AddressNumbers& numbers, const QString& place) {
    return numbers.before.startsWith(place) || numbers.note.startsWith(place);
}

// No 丁目 of the data is larger (西十九条南（３５～３８、４１、４２丁目））: a
// first number above it is a lot number.
constexpr int largestChome = 50;

// How an address that does not write 丁目 gives it, where the town's records
// part its 丁目 from its lot numbers (神鳥谷（丁目） beside 神鳥谷（番地）,
// 栄町（１、２丁目） beside 栄町（その他））.
enum class ChomeFrom {
    Written,     // 3丁目12番5号
    FirstNumber, // 3-12-5: 丁目, 番 and 号
    None,        // 312, 12番地3, 1799-1: a lot number
    Either,      // 1-19: 1丁目19番 or 1番地19
    Unknown      // no number
};

// Whether a town's records part its 丁目 from its lot numbers: one counts
// 丁目, another is its lot numbers (（番地）, （大字）) or the rest (（その他）).
struct LotsApart {
    bool apart = false;
    // The lots have a record of their own: two small numbers may be either.
    bool lotRecord = false;
};

ChomeFrom chomeFrom(const AddressNumbers& n, LotsApart lots) {
    if (n.writtenChome() >= 0)
        return ChomeFrom::Written;
    if (n.numbers.empty())
        return ChomeFrom::Unknown;
    const bool firstBare = n.units[0] == 0;
    if (!lots.apart)
        return firstBare && n.numbers.size() >= 2 ? ChomeFrom::FirstNumber : ChomeFrom::Unknown;
    if (!firstBare || n.numbers.size() == 1 || n.numbers[0] > largestChome)
        return ChomeFrom::None;
    if (n.numbers.size() >= 3 || !lots.lotRecord)
        return ChomeFrom::FirstNumber;
    return ChomeFrom::Either;
}

struct Evaluation {
    const AddressNumbers& numbers;
    const QString& street;
    ChomeFrom chomeFrom = ChomeFrom::Unknown;
    bool lotsApart = false;
    Lack lack = Lack::Nothing;
    // The part being read counts 丁目 too (１丁目１番): an address that
    // does not write its 丁目 gives it first, its 番地 after it.
    bool chomeFirst = false;
    // Of an address that may be read either way, the reading being tried:
    // its numbers as lot numbers.
    bool asLots = false;

    // The 丁目 the address gives: its number, or -1 where it gives none;
    // false where it cannot be told.
    bool chome(int& number) const {
        switch (chomeFrom) {
        case ChomeFrom::Written:
            number = numbers.writtenChome();
            return true;
        case ChomeFrom::FirstNumber:
            number = numbers.numbers[0];
            return true;
        case ChomeFrom::Either:
            number = asLots ? -1 : numbers.numbers[0];
            return true;
        case ChomeFrom::None:
            number = -1;
            return true;
        case ChomeFrom::Unknown:
            break;
        }
        return false;
    }

    // The numbers an address gives for a unit, or none.
    std::vector<int> value(Unit unit) {
        const AddressNumbers& n = numbers;
        switch (unit) {
        case Unit::Chome: {
            int number = -1;
            if (chome(number) && number >= 0)
                return {number};
            lack = Lack::Chome;
            return {};
        }
        case Unit::Chiwari:
        case Unit::Go:
        case Unit::Sen:
        case Unit::Jo:
        case Unit::Ku: {
            const int written = n.numberBefore(AddressWords::unitMark(unit));
            if (written >= 0)
                return {written};
            lack = unit == Unit::Chiwari ? Lack::Chiwari : Lack::Other;
            return {};
        }
        case Unit::None:
        case Unit::Banchi:
            break;
        }
        std::vector<int> banchi = n.banchi();
        int number = -1;
        if (chomeFirst && n.writtenChome() < 0 && chome(number) && number >= 0)
            banchi.erase(banchi.begin());
        if (banchi.empty())
            lack = Lack::Banchi;
        return banchi;
    }

    // The text after a 丁目 that has no number after it.
    QString afterChome() const { return numbers.numbers.size() == 1 ? numbers.after : QString(); }

    Fit range(const Range& r) {
        if (r.any) {
            // "丁目" alone: any 丁目, none of the lot numbers.
            int number = -1;
            if (chomeFrom == ChomeFrom::Unknown && !numbers.numbers.empty() &&
                numbers.units[0] != 0)
                return Fit::No;
            if (!chome(number) || (!lotsApart && chomeFrom == ChomeFrom::FirstNumber)) {
                lack = Lack::Chome;
                return Fit::Unknown;
            }
            return number >= 0 ? Fit::Yes : Fit::No;
        }
        if (r.unit == Unit::Chome && lotsApart) {
            int number = -1;
            if (!chome(number)) {
                lack = Lack::Chome;
                return Fit::Unknown;
            }
            return number >= 0 && within({number}, r) ? Fit::Yes : Fit::No;
        }
        const std::vector<int> v = value(r.unit);
        if (v.empty())
            return Fit::Unknown;
        return within(v, r) ? Fit::Yes : Fit::No;
    }

    Fit clause(const Clause& c) {
        if (c.street) {
            // The street may also be the note after the town (二条油小路町（油小路通二条下る）).
            const QString noted =
                numbers.note.isEmpty() ? QString() : TownConditions::streetForm(numbers.note);
            if (street.isEmpty() && noted.isEmpty()) {
                lack = Lack::Street;
                return Fit::Unknown;
            }
            return street.contains(c.place) || noted.contains(c.place) ? Fit::Yes : Fit::No;
        }
        // A part of the town stands before the numbers or in a note after
        // them (駒込１２３（蛍沢）), or after its 丁目 (南郷通1丁目北1番).
        // A longer name, a 団地's, may also follow the numbers (村上1113-1村上団地).
        if (!c.place.isEmpty() && !namesPlace(numbers, c.place) &&
            !(numbers.writtenChome() >= 0 && afterChome().startsWith(c.place)) &&
            !(c.place.size() >= 3 && numbers.after.contains(c.place)))
            return Fit::No;
        Fit fit = Fit::Yes;
        chomeFirst = std::any_of(c.ranges.begin(), c.ranges.end(),
                                 [](const Range& r) { return r.unit == Unit::Chome; });
        for (const Range& r : c.ranges) {
            const Fit f = range(r);
            if (f == Fit::No)
                return Fit::No;
            if (f == Fit::Unknown)
                fit = Fit::Unknown;
        }
        return fit;
    }

    // An address that may be read either way fits where both readings agree.
    Fit conditions(const Conditions& cond) {
        if (chomeFrom != ChomeFrom::Either)
            return oneReading(cond);
        asLots = false;
        const Fit withChome = oneReading(cond);
        asLots = true;
        const Fit asLotNumbers = oneReading(cond);
        if (withChome == asLotNumbers)
            return withChome;
        lack = Lack::Chome;
        return Fit::Unknown;
    }

    Fit oneReading(const Conditions& cond) {
        // The lot numbers right after the place: none, or another place's name first.
        if (cond.numberNext && (numbers.numbers.empty() || !numbers.before.isEmpty())) {
            lack = Lack::Banchi;
            return Fit::Unknown;
        }
        if (!cond.chiwari.empty()) {
            const std::vector<int> v = value(Unit::Chiwari);
            if (v.empty())
                return Fit::Unknown;
            // The parts of the town that the notes list lie in those 地割.
            return std::any_of(cond.chiwari.begin(), cond.chiwari.end(),
                               [&](const Range& r) { return within(v, r); })
                       ? Fit::Yes
                       : Fit::No;
        }
        if (cond.noChome) {
            if (numbers.numbers.empty())
                return Fit::Unknown;
            int number = -1;
            if (!lotsApart)
                return numbers.writtenChome() >= 0 ? Fit::No : Fit::Yes;
            return chome(number) && number < 0 ? Fit::Yes : Fit::No;
        }
        bool anyPositive = false;
        bool positiveYes = false;
        bool positiveUnknown = false;
        bool exceptUnknown = false;
        for (const Clause& c : cond.clauses) {
            const Fit f = clause(c);
            if (c.except) {
                if (f == Fit::Yes)
                    return Fit::No;
                exceptUnknown = exceptUnknown || f == Fit::Unknown;
            } else {
                anyPositive = true;
                positiveYes = positiveYes || f == Fit::Yes;
                positiveUnknown = positiveUnknown || f == Fit::Unknown;
            }
        }
        if (cond.unread)
            return Fit::Unknown;
        if (anyPositive && !positiveYes)
            return positiveUnknown ? Fit::Unknown : Fit::No;
        return exceptUnknown ? Fit::Unknown : Fit::Yes;
    }
};

bool countsChome(const Conditions& c) {
    return std::any_of(c.clauses.begin(), c.clauses.end(), [](const Clause& clause) {
        return !clause.except && std::any_of(clause.ranges.begin(), clause.ranges.end(),
                                             [](const Range& r) { return r.unit == Unit::Chome; });
    });
}

LotsApart lotsApartIn(const AddressIndex& index, uint32_t town) {
    bool chome = false;
    bool lots = false;
    bool other = false;
    for (uint32_t e : index.entries(town)) {
        const Conditions& c = index.conditions(e);
        chome = chome || countsChome(c);
        lots = lots || c.noChome;
        other = other || c.other;
    }
    return {chome && (lots || other), chome && lots};
}

bool hasConditions(const Conditions& c) {
    return !c.chiwari.empty() || !c.clauses.empty() || c.noChome || c.numberNext || c.unread;
}

// What decided: the unit or the part of the conditions that fitted.
QString decidedBy(const Conditions& c) {
    if (!c.chiwari.empty())
        return QStringLiteral("地割の範囲");
    for (const Clause& clause : c.clauses) {
        if (clause.street)
            return QStringLiteral("通り名");
        if (!clause.ranges.empty()) {
            switch (clause.ranges.front().unit) {
            case Unit::Chome:
                return QStringLiteral("丁目の範囲");
            case Unit::Chiwari:
                return QStringLiteral("地割の範囲");
            default:
                return QStringLiteral("番地の範囲");
            }
        }
        if (!clause.place.isEmpty())
            return QStringLiteral("町域内の地名");
    }
    return c.noChome ? QStringLiteral("番地の町域") : QStringLiteral("町域");
}

QString lacking(Lack lack) {
    switch (lack) {
    case Lack::Chome:
        return QStringLiteral("丁目が必要");
    case Lack::Banchi:
        return QStringLiteral("番地が必要");
    case Lack::Chiwari:
        return QStringLiteral("地割が必要");
    case Lack::Street:
        return QStringLiteral("通り名が必要");
    case Lack::Place:
        return QStringLiteral("地名が必要");
    case Lack::Nothing:
    case Lack::Other:
        break;
    }
    return QStringLiteral("候補が複数");
}

// The town's records as the address meets their conditions.
struct Sorted {
    std::vector<uint32_t> fits, unknown, rest, others, misfits;
};

Sorted sortEntries(const AddressIndex& index, uint32_t town, Evaluation& eval) {
    Sorted s;
    for (uint32_t e : index.entries(town)) {
        const Conditions& c = index.conditions(e);
        if (c.other) {
            s.others.push_back(e);
        } else if (!hasConditions(c)) {
            s.rest.push_back(e);
        } else {
            switch (eval.conditions(c)) {
            case Fit::Yes:
                s.fits.push_back(e);
                break;
            case Fit::Unknown:
                s.unknown.push_back(e);
                break;
            case Fit::No:
                s.misfits.push_back(e);
                break;
            }
        }
    }
    return s;
}

// Of parts of the town that both fit, the longer is named: 田尻野, not 田尻;
// the others do not fit.
void longerPlaceFirst(const AddressIndex& index, const AddressNumbers& numbers, Sorted& s) {
    auto placeLength = [&](uint32_t e) {
        qsizetype longest = 0;
        for (const Clause& c : index.conditions(e).clauses)
            if (!c.except && !c.street && namesPlace(numbers, c.place))
                longest = std::max(longest, c.place.size());
        return longest;
    };
    qsizetype longest = 0;
    for (uint32_t e : s.fits)
        longest = std::max(longest, placeLength(e));
    std::vector<uint32_t> named;
    for (uint32_t e : s.fits)
        (placeLength(e) == longest ? named : s.misfits).push_back(e);
    s.fits = named;
}

// A part of the town that is only a name, which addresses often leave out
// (東藻琴（西区）), leaves the rest of the town open when the address names
// no part of its own.
bool placeLeftOut(const AddressIndex& index, const AddressNumbers& numbers,
                  const std::vector<uint32_t>& misfits) {
    return numbers.before.isEmpty() && std::any_of(misfits.begin(), misfits.end(), [&](uint32_t e) {
               const Conditions& c = index.conditions(e);
               return std::any_of(c.clauses.begin(), c.clauses.end(), [](const Clause& clause) {
                   return !clause.except && !clause.street && !clause.place.isEmpty() &&
                          clause.ranges.empty();
               });
           });
}

// An address of the town alone, no part or number of it written, where the
// data parts the town by its numbers (美栄町（西５～８線７９～１１０番地）
// beside 美栄町（その他）): the rest of the town is only a guess.
bool noNumbersWhereSplit(const AddressIndex& index, const AddressNumbers& numbers,
                         const std::vector<uint32_t>& misfits) {
    return numbers.numbers.empty() && numbers.before.isEmpty() &&
           std::any_of(misfits.begin(), misfits.end(), [&](uint32_t e) {
               const Conditions& c = index.conditions(e);
               return std::any_of(c.clauses.begin(), c.clauses.end(), [](const Clause& clause) {
                   return !clause.except && !clause.ranges.empty();
               });
           });
}

// A street that none of the town's records gives, where each of them names
// its streets (今出川町 of 上京区): the street or the town is written wrong.
bool streetOfNone(const AddressIndex& index, const QString& street,
                  const std::vector<uint32_t>& fallback, const Sorted& s) {
    return !street.isEmpty() && fallback.empty() && s.unknown.empty() && !s.misfits.empty() &&
           std::all_of(s.misfits.begin(), s.misfits.end(), [&](uint32_t e) {
               const Conditions& c = index.conditions(e);
               return std::any_of(c.clauses.begin(), c.clauses.end(),
                                  [](const Clause& clause) { return clause.street; });
           });
}

// Of records none of whose streets the address gives, those along the same
// street come first: 河原町通二条下る for 河原町通御池下る, not 小川通夷川下る.
// A street is written along-street first, and the longest start a record's
// street shares with the address's tells it.
void alongTheStreetFirst(const AddressIndex& index, const QString& street,
                         std::vector<uint32_t>& entries) {
    auto shared = [&](uint32_t e) {
        qsizetype longest = 0;
        for (const Clause& c : index.conditions(e).clauses) {
            if (!c.street)
                continue;
            qsizetype n = 0;
            while (n < std::min(c.place.size(), street.size()) && c.place[n] == street[n])
                ++n;
            longest = std::max(longest, n);
        }
        return longest;
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](uint32_t a, uint32_t b) { return shared(a) > shared(b); });
}

// The town's record whose notes, folded, are the note the address writes:
// -1 for none.
int32_t notedEntry(const AddressIndex& index, uint32_t town, const QString& note) {
    if (note.isEmpty())
        return -1;
    for (uint32_t e : index.entries(town)) {
        const TownName::Parts name = TownName::read(index.townSource().townName(index.item(e)));
        if (name.notes.size() == 1 && AddressFold::fold(name.notes.front().content) == note)
            return static_cast<int32_t>(e);
    }
    return -1;
}

} // namespace

TownChoice chooseEntry(const AddressIndex& index, uint32_t town, const AddressNumbers& numbers,
                       const QString& street) {
    TownChoice choice;
    const TownSource& towns = index.townSource();
    auto code = [&](uint32_t e) { return towns.code(index.item(e)); };
    auto oneCode = [&](std::span<const uint32_t> entries) {
        return std::all_of(entries.begin(), entries.end(),
                           [&](uint32_t e) { return code(e) == code(entries.front()); });
    };
    if (index.entries(town).empty())
        return choice;
    const LotsApart lots = lotsApartIn(index, town);
    Evaluation eval{numbers, street, chomeFrom(numbers, lots), lots.apart};
    if (oneCode(index.entries(town))) {
        const uint32_t e = index.entries(town).front();
        const Conditions& c = index.conditions(e);
        const Fit fit = hasConditions(c) ? eval.conditions(c) : Fit::Yes;
        choice.entries = {e};
        // A place's one code for the lot numbers after it is no answer for
        // the place without them.
        choice.sure = !c.numberNext || fit == Fit::Yes;
        choice.fits = fit != Fit::No;
        choice.how = choice.sure ? QStringLiteral("町域") : lacking(eval.lack);
        return choice;
    }
    auto add = [&](std::span<const uint32_t> entries) {
        for (uint32_t e : entries)
            if (std::none_of(choice.entries.begin(), choice.entries.end(),
                             [&](uint32_t chosen) { return code(chosen) == code(e); }))
                choice.entries.push_back(e);
    };
    // A record's own notes, copied with the town's name or after the numbers
    // (大通西（１～１９丁目）５－８, 駒込１２３（蛍沢））, name that record, unless
    // the numbers say otherwise.
    const int32_t noted = notedEntry(index, town, numbers.note);
    if (noted >= 0) {
        const Conditions& c = index.conditions(static_cast<uint32_t>(noted));
        if (eval.conditions(c) != Fit::No) {
            choice.entries = {static_cast<uint32_t>(noted)};
            add(index.entries(town));
            choice.sure = true;
            choice.how = c.other ? QStringLiteral("その他の町域") : decidedBy(c);
            return choice;
        }
    }
    Sorted s = sortEntries(index, town, eval);
    if (!s.fits.empty()) {
        longerPlaceFirst(index, numbers, s);
        for (const std::vector<uint32_t>* entries :
             {&s.fits, &s.unknown, &s.others, &s.rest, &s.misfits})
            add(*entries);
        choice.sure = oneCode(s.fits) && s.unknown.empty() && noted < 0;
        choice.how = choice.sure  ? decidedBy(index.conditions(s.fits.front()))
                     : noted >= 0 ? lacking(Lack::Other)
                                  : lacking(eval.lack);
        return choice;
    }
    const std::vector<uint32_t>& fallback = !s.others.empty() ? s.others : s.rest;
    add(fallback);
    add(s.unknown);
    add(s.misfits);
    const bool leftOut = placeLeftOut(index, numbers, s.misfits);
    const bool numbersLeftOut = noNumbersWhereSplit(index, numbers, s.misfits);
    choice.sure = !fallback.empty() && oneCode(fallback) && s.unknown.empty() && !leftOut &&
                  !numbersLeftOut && noted < 0;
    if (choice.sure)
        choice.how = !s.others.empty() ? QStringLiteral("その他の町域") : QStringLiteral("町域");
    else if (noted >= 0)
        choice.how = lacking(Lack::Other);
    else if (streetOfNone(index, street, fallback, s)) {
        choice.how = QStringLiteral("通り名が合わない");
        alongTheStreetFirst(index, street, choice.entries);
    } else if (numbersLeftOut && s.unknown.empty())
        choice.how = lacking(Lack::Banchi);
    else
        choice.how = lacking(leftOut && s.unknown.empty() ? Lack::Place : eval.lack);
    return choice;
}
