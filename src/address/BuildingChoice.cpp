#include "address/BuildingChoice.h"

#include "address/AddressFold.h"
#include "address/AddressWords.h"
#include "address/SharedName.h"

#include <algorithm>

namespace {

using AddressFold::isDigit;

// Whether a name found in the text ends at `end`: the text goes on with a
// number, a floor or a blank, not with more of another name (東京日本橋タワー
// is not 東京日本橋タワーアネックス).
bool endsName(const QString& text, qsizetype end) {
    if (end >= text.size())
        return true;
    const QChar c = text[end];
    // A floor: 5f, b1, 地下1階, 階.
    if (isDigit(c) || c == u' ' || c == AddressWords::basementLetter || c == u'(' || c == u'-' ||
        c.isPunct() || AddressWords::isFloorMark(c) || c == AddressWords::basementWord.front())
        return true;
    const QStringView rest = QStringView(text).sliced(end);
    return std::any_of(std::begin(AddressWords::buildingEndings),
                       std::end(AddressWords::buildingEndings),
                       [&](std::u16string_view w) { return rest.startsWith(QStringView(w)); });
}

// Where the offices of the town place a building: their addresses give its
// name after its numbers (西新宿1丁目25-1新宿センタービル36F), or in
// parentheses (中央1丁目3-1(アエルビル30F)). Here: one gives the address's
// numbers; elsewhere: each gives numbers that differ from them.
enum class Place { Unknown, Here, Elsewhere };

Place placeOf(const AddressIndex& index, const AddressIndex::Building& b, uint32_t town,
              const AddressNumbers& n) {
    bool elsewhere = false;
    bool near = false;
    for (const AddressIndex::Office& o : index.offices(town)) {
        if (o.numbers.empty() || !(o.restText.startsWith(b.key) || o.withEnclosed.contains(b.key)))
            continue;
        if (o.numbers == n.numbers)
            return Place::Here;
        if (agreeAsFarAsWritten(o.numbers, n.numbers))
            near = true;
        else
            elsewhere = true;
    }
    return elsewhere && !near ? Place::Elsewhere : Place::Unknown;
}

// The building's code for the floor the text gives after its name, or before
// it (…25番1号 5階 …新宿センタービル); the basement and unknown floors' code
// without one.
BuildingChoice onFloor(const AddressIndex& index, const AddressIndex::Building& b,
                       const QString& after, const QString& before) {
    AddressNumbers text;
    text.after = after;
    int floor = 0;
    AddressNumbers::Floor found = text.floor(floor);
    if (found == AddressNumbers::Floor::None) {
        text.after = before;
        found = text.floor(floor);
    }
    if (found == AddressNumbers::Floor::Above)
        for (uint32_t e : b.floors)
            if (index.conditions(e).floor == floor)
                return {{e}, QStringLiteral("ビルの階")};
    if (b.basementOrUnknown < 0)
        return {};
    return {{static_cast<uint32_t>(b.basementOrUnknown)}, QStringLiteral("ビル (地階・階層不明)")};
}

// A floor at the numbers where the offices place one building: that building,
// though the text names it otherwise (丸ビル).
BuildingChoice placedHere(const AddressIndex& index, uint32_t town, const AddressNumbers& n) {
    int floor = 0;
    if (n.numbers.empty() || n.floor(floor) == AddressNumbers::Floor::None)
        return {};
    const AddressIndex::Building* here = nullptr;
    for (const AddressIndex::Building& b : index.buildings(town))
        if (placeOf(index, b, town, n) == Place::Here) {
            if (here)
                return {};
            here = &b;
        }
    return here ? onFloor(index, *here, n.after, QString()) : BuildingChoice{};
}

} // namespace

BuildingChoice chooseBuilding(const AddressIndex& index, uint32_t town, const AddressNumbers& n) {
    for (const AddressIndex::Building& b : index.buildings(town)) {
        const qsizetype at = n.after.indexOf(b.key);
        if (b.key.isEmpty() || at < 0 || !endsName(n.after, at + b.key.size()))
            continue;
        BuildingChoice chosen =
            onFloor(index, b, n.after.sliced(at + b.key.size()), n.after.first(at));
        if (!chosen.entries.empty())
            return chosen;
    }
    return placedHere(index, town, n);
}

BuildingChoice buildingAfterTown(const AddressIndex& index, uint32_t town, QStringView townName,
                                 QStringView rest) {
    const QString text = rest.toString();
    for (const AddressIndex::Building& b : index.buildings(town)) {
        // A building named after its town is written once with it
        // (六本木ヒルズ森タワー in 六本木, not 六本木六本木ヒルズ森タワー).
        const QStringView key = b.key.size() > townName.size() + 1 && b.key.startsWith(townName) &&
                                        !text.startsWith(b.key)
                                    ? QStringView(b.key).sliced(townName.size())
                                    : QStringView(b.key);
        if (key.isEmpty() || !text.startsWith(key) || !endsName(text, key.size()))
            continue;
        BuildingChoice chosen = onFloor(index, b, text.sliced(key.size()), QString());
        if (!chosen.entries.empty())
            return chosen;
    }
    return {};
}

std::vector<uint32_t> buildingsMaybeAt(const AddressIndex& index, uint32_t town,
                                       const AddressNumbers& n) {
    std::vector<uint32_t> entries;
    int floor = 0;
    qsizetype floorAt = 0;
    const AddressNumbers::Floor written = n.floor(floor, &floorAt);
    if (written == AddressNumbers::Floor::None)
        return entries;
    // A text that names a building like none of the town's is at none of them.
    const QString named = distinctBuildingName(n.after.first(floorAt));
    for (const AddressIndex::Building& b : index.buildings(town)) {
        if (placeOf(index, b, town, n) == Place::Elsewhere ||
            (named.size() >= 2 && sharedNameLength(b.distinct, named) == 0))
            continue;
        const auto onTheFloor = std::find_if(b.floors.begin(), b.floors.end(), [&](uint32_t e) {
            return written == AddressNumbers::Floor::Above && index.conditions(e).floor == floor;
        });
        if (onTheFloor != b.floors.end())
            entries.push_back(*onTheFloor);
        if (b.basementOrUnknown >= 0)
            entries.push_back(static_cast<uint32_t>(b.basementOrUnknown));
    }
    return entries;
}
