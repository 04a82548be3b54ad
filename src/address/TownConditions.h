#pragma once

#include "address/AddressWords.h"

#include <QString>
#include <QStringView>
#include <vector>

// What a town name of the postal data says about the addresses that its code
// is for, read from the notes that the data writes into the name:
// "大通西（１〜１９丁目）", "（３８３番地以上）", "（２、３丁目）", "（丁目）",
// "川井（第９地割〜第１１地割）", "（１１０−２、１１０−７番地を除く）",
// "（その他）", "（次のビルを除く）", a building's floor "（９階）",
// "（地階・階層不明）", a part of the town "（新町）", Kyoto's streets
// "（出水通油小路西入、…）", and the lot numbers after a place's name
// "琴平町の次に１～４２６番地がくる場合". Texts are folded (AddressFold).
namespace TownConditions {

// What a number of a condition counts.
using AddressWords::Unit;

// A number as written, 110-2 as {110, 2}.
using Number = std::vector<int>;

// From `low` to `high` (high empty: no upper end), or one number.
struct Range {
    Unit unit = Unit::None;
    Number low;
    Number high;
    bool open = false; // 以上: from low on
    bool any = false;  // "丁目" alone: any number of that unit
};

// One part of the notes, between their commas: a place in the town (the
// part's name, or a street), the numbers it covers, or both.
struct Clause {
    QString place;
    bool street = false;
    std::vector<Range> ranges;
    bool except = false; // を除く, 以外
};

struct Conditions {
    // The town's name without its notes, folded; without its 地割 where the
    // name gives them (種市第22地割~第23地割, 湯本29地割、湯本30地割).
    QString base;
    // The 地割 the name gives, one of which the address must be in.
    std::vector<Range> chiwari;
    std::vector<Clause> clauses;
    bool other = false;           // その他: the rest of the town
    bool exceptBuildings = false; // 次のビルを除く
    // （番地）, and （大字） beside the town's other parts: the town's
    // addresses of lot numbers, without 丁目.
    bool noChome = false;
    // …の次に番地がくる場合 (小菅村の次に１～６６３番地がくる場合): the addresses
    // of the place `base` names that go on with a lot number, within the
    // ranges of the clauses where the name gives them.
    bool numberNext = false;
    // A floor of a building: its number, or the basement and unknown floors.
    bool building = false;
    int floor = 0;
    bool basementOrUnknown = false;
    // Notes that this reading does not understand.
    bool unread = false;
};

Conditions read(QStringView townName);

// A street's text as Kyoto writes it, in one form to compare: 上ル, 上る and
// 上がる as 上, 入ル and 入る as 入, without 通 and 通り.
QString streetForm(QStringView folded);

} // namespace TownConditions
