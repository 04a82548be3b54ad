/*
 * Turns a town name of the postal data into Conditions. TownName parts the name from its notes;
 * the name gives the base, its 地割 or the lot numbers that follow a place, while a note sets flags,
 * is passed over or is cut into parts that become clauses. A Reader walks the numbers and units of
 * a part, and units are then shared within one note. A part whose numbers cannot be read sets
 * unread, and the reading goes on.
 */
#include "address/TownConditions.h"

#include "address/AddressFold.h"
#include "lookup/TownName.h"

#include <QStringList>

namespace TownConditions {

namespace {

using AddressFold::isDigit;

// A cursor over the text. When take or number fails, `at` is where it was before, so a caller can
// try one form after another.
struct Reader {
    QStringView text;
    qsizetype at = 0;

    bool done() const { return at >= text.size(); }
    bool take(QStringView word) {
        if (!text.sliced(at).startsWith(word))
            return false;
        at += word.size();
        return true;
    }
    // Reads 第9 as {9} and 110-2 as {110, 2}. A - or ノ is passed over when a digit follows it, so a
    // trailing one is left unread.
    bool number(Number& n) {
        const qsizetype from = at;
        take(u"第");
        n.clear();
        while (!done() && isDigit(text[at])) {
            int value = 0;
            // The bound keeps a value to seven digits, at most 9999999, so the int cannot
            // overflow.
            while (!done() && isDigit(text[at]) && value < 1000000)
                value = value * 10 + (text[at++].unicode() - u'0');
            n.push_back(value);
            if (at + 1 < text.size() && (text[at] == u'-' || text[at] == u'ノ') &&
                isDigit(text[at + 1]))
                ++at;
            else
                break;
        }
        if (n.empty())
            at = from;
        return !n.empty();
    }
    Unit unit() { return AddressWords::unitOfMark(AddressWords::readUnit(text, at)); }
};

// "1~19丁目", "383番地以上", "第9地割~第11地割", "110-2": the ranges of a
// part, each of which must hold; false where the part says more than that.
bool readRanges(QStringView text, std::vector<Range>& ranges) {
    // Each pass takes a number or gives up, so the loop ends. Ranges read before a failure stay in
    // the list, and the caller must drop them.
    Reader r{text};
    while (!r.done()) {
        Range range;
        if (!r.number(range.low))
            return false;
        range.unit = r.unit();
        if (r.take(u"~")) {
            if (!r.number(range.high))
                return false;
            const Unit high = r.unit();
            // In 1~19丁目 the unit stands after the upper end alone, and the range takes it from
            // there.
            if (range.unit == Unit::None)
                range.unit = high;
        } else if (r.take(u"以上")) {
            range.open = true;
        }
        if (r.take(u"以降"))
            range.open = true;
        ranges.push_back(range);
    }
    return true;
}

// The parts of the notes between their commas, and the places of a part
// that ・ joins ("甲・乙", "逆巻・前倉・結東"); ・ between numbers
// ("４の２・４・６") or before a letter ("白滝Ｂ・Ｃ") stays in its part.
QStringList placesApart(const QString& text) {
    QStringList parts;
    for (const QString& part : text.split(u'、', Qt::SkipEmptyParts)) {
        qsizetype from = 0;
        // A ・ at the start or end of the part ends the search, which keeps at - 1 and at + 1
        // inside the text.
        for (qsizetype at = part.indexOf(u'・'); at > 0 && at + 1 < part.size();
             at = part.indexOf(u'・', at + 1)) {
            const QChar next = part[at + 1];
            if (!isDigit(part[at - 1]) && AddressFold::isKanji(next.unicode())) {
                parts.push_back(part.sliced(from, at - from));
                from = at + 1;
            }
        }
        parts.push_back(part.sliced(from));
    }
    return parts;
}

// Either half may be empty: 383番地以上 has no place, 川東 no ranges. `unread` is set but not cleared
// here, so one flag serves a whole name.
Clause readClause(QStringView text, bool& unread) {
    Clause clause;
    const QString street = streetForm(text);
    // Asked of the text as given, since streetForm has taken the 通 out of `street`.
    const bool named = text.contains(AddressWords::streetWord);
    // Kyoto's streets: 油小路通丸太町下ル, 出水通堀川東入, and a direction
    // that goes on with its 丁目 (河原町通松原上る２丁目).
    QStringView direction(street);
    if (direction.endsWith(u"丁目")) {
        // Cutting the view leaves `street` whole: 河原町松原上2丁目 is tested by its 上 and kept with its
        // 2丁目.
        direction.chop(2);
        while (!direction.isEmpty() && isDigit(direction.back()))
            direction.chop(1);
    }
    if (named && !direction.isEmpty() &&
        QStringView(AddressWords::directionForms).contains(direction.back())) {
        clause.place = street;
        clause.street = true;
        return clause;
    }
    qsizetype digits = 0;
    // A 第 before a digit belongs to the number; any other 第 stays in the place.
    while (digits < text.size() && !isDigit(text[digits]) &&
           !(text[digits] == u'第' && digits + 1 < text.size() && isDigit(text[digits + 1])))
        ++digits;
    clause.place = text.first(digits).toString();
    if (digits < text.size() && !readRanges(text.sliced(digits), clause.ranges)) {
        clause.ranges.clear();
        unread = true;
    }
    return clause;
}

// A number without a unit counts what the next part that names one counts
// ("２、３丁目"), or else the part before.
void shareUnits(std::vector<Clause>& clauses) {
    // Backwards first: in 2、3丁目 the 3 sets 丁目 and the 2 then takes it.
    Unit next = Unit::None;
    for (auto c = clauses.rbegin(); c != clauses.rend(); ++c)
        for (Range& r : c->ranges) {
            if (r.unit == Unit::None)
                r.unit = next;
            else
                next = r.unit;
        }
    // Forwards for what is still without a unit: in 5丁目、7 the 7 takes 丁目.
    Unit before = Unit::None;
    for (Clause& c : clauses)
        for (Range& r : c.ranges) {
            if (r.unit == Unit::None)
                r.unit = before;
            else
                before = r.unit;
        }
}

} // namespace

QString streetForm(QStringView folded) {
    QString s = folded.toString();
    for (const AddressWords::StreetForm& f : AddressWords::streetForms)
        s.replace(QStringView(f.written).toString(), QStringView(f.form).toString());
    // 通 and 通り, which people write or leave out (西中筋六条下る).
    s.remove(QStringLiteral("通リ"));
    // This must come after 通リ, or the リ of 通リ would be left behind.
    s.remove(AddressWords::streetWord);
    return s;
}

// 種市第22地割~第23地割 as 種市 with its range, 湯本29地割、湯本30地割 as 湯本
// with both; a name of one place only.
void readChiwari(Conditions& c) {
    if (!c.base.contains(u"地割"))
        return;
    // Gathered apart from `c`, which stays as it was unless every part can be read.
    QString place;
    std::vector<Range> ranges;
    for (const QString& part : c.base.split(u'、')) {
        qsizetype digits = 0;
        while (digits < part.size() && !isDigit(part[digits]))
            ++digits;
        QString name = part.first(digits);
        if (name.endsWith(u'第'))
            name.chop(1);
        if (name.isEmpty() || (!place.isEmpty() && name != place))
            return;
        place = name;
        // Cut by the name without its 第, so 第22地割 keeps it for Reader to pass over. A name
        // repeated after ~ goes next, as it would stop the reading.
        QString numbers = part.sliced(name.size());
        numbers.replace(QString(u'~') + name, QStringLiteral("~"));
        std::vector<Range> read;
        if (!readRanges(numbers, read) || read.size() != 1 || read[0].unit != Unit::Chiwari)
            return;
        ranges.push_back(read[0]);
    }
    c.base = place;
    c.chiwari = ranges;
}

namespace {

// "小菅村の次に１～６６３番地がくる場合", "境町の次に番地がくる場合": the place
// and the lot numbers that follow it; its notes only describe them
// (（川東）). False for any other name.
bool readNumberNext(QStringView base, Conditions& c) {
    // Matched before folding, which would turn the hiragana of these phrases into katakana.
    const QStringView next = u"の次に";
    const QStringView comes = u"がくる場合";
    const qsizetype at = base.indexOf(next);
    // The two phrases must not overlap, or chopped below would be asked for more than is there.
    if (at < 0 || !base.endsWith(comes) || at + next.size() > base.size() - comes.size())
        return false;
    c.numberNext = true;
    c.base = AddressFold::fold(base.first(at));
    const QStringView lots = base.sliced(at + next.size()).chopped(comes.size());
    // A bare 番地 sets no range, so no clause is added; １～６６３番地 gives one clause from 1 to 663.
    if (lots == u"番地")
        return true;
    Clause clause;
    if (readRanges(AddressFold::fold(lots), clause.ranges))
        c.clauses.push_back(clause);
    else
        c.unread = true;
    return true;
}

} // namespace

Conditions read(QStringView townName) {
    Conditions c;
    const TownName::Parts name = TownName::read(townName);
    // Such a name is complete here, and its notes are not read.
    if (readNumberNext(name.base, c))
        return c;
    c.base = AddressFold::fold(name.base);
    readChiwari(c);
    std::vector<Clause> clauses;
    for (const TownName::Enclosed& note : name.notes) {
        const QStringView group = note.content;
        const QString folded = AddressFold::fold(group);
        // Fixed notes are compared as the data writes them; the folded text is for the parts
        // further down.
        if (group == u"その他") {
            c.other = true;
        } else if (group == u"次のビルを除く") {
            c.exceptBuildings = true;
        } else if (const std::optional<TownName::Floor> floor = TownName::floorOf(group)) {
            c.building = true;
            c.floor = floor->number;
            c.basementOrUnknown = floor->basementOrUnknown;
        } else if (group.endsWith(u'棟')) {
            // A note that ends in 棟 adds no condition and does not count as unread.
            continue;
        } else if (group == u"番地" || group == u"大字") {
            c.noChome = true;
        } else if (group == u"丁目") {
            Clause any;
            any.ranges.push_back(Range{Unit::Chome, {}, {}, false, true});
            clauses.push_back(any);
        } else {
            // The parts in 「…」 name exceptions within a part.
            QString text = TownName::withoutEnclosed(folded, u'「', u'」');
            // The ending stands once but holds for the whole note: 110-2、110-7番地ヲ除ク gives two
            // clauses, both except, and the first takes 番地 from the second.
            bool except = false;
            // Folded, を除く is written ヲ除ク.
            for (const char16_t* suffix : {u"を除く", u"以外"}) {
                const QString ending = AddressFold::fold(suffix);
                if (text.endsWith(ending)) {
                    text.chop(ending.size());
                    except = true;
                }
            }
            std::vector<Clause> parts;
            for (const QString& part : placesApart(text)) {
                Clause clause = readClause(part, c.unread);
                clause.except = except;
                parts.push_back(clause);
            }
            // Done note by note, so that a unit does not pass from one note to another.
            shareUnits(parts);
            clauses.insert(clauses.end(), parts.begin(), parts.end());
        }
    }
    c.clauses = std::move(clauses);
    return c;
}

} // namespace TownConditions
