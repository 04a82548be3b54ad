#include "changes/DataComparison.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

namespace {

constexpr QChar separator = u'\x1f';

QString wholeKey(const ComparedItem& item) {
    return item.code + separator + item.prefecture + separator + item.city + separator + item.name +
           separator + item.kana + separator + item.place;
}

// What stays of an item that moves: a town's name in its city, an office's
// name (its reading is corrected now and then as it moves).
QString movedKey(ChangeSubject subject, const ComparedItem& item) {
    return subject == ChangeSubject::Town
               ? item.prefecture + separator + item.city + separator + item.name
               : item.name;
}

// A town of the same name under the same code differs in its reading: that
// is a rename, not a move.
bool moved(ChangeSubject subject, const ComparedItem& before, const ComparedItem& after) {
    return before.code != after.code || (subject == ChangeSubject::Office && before != after);
}

// The items of one list that the pairing has not taken yet, by a key, each
// key's items in their order.
class Unpaired {
public:
    Unpaired(const std::vector<ComparedItem>& items, const std::vector<size_t>& left,
             const std::function<QString(const ComparedItem&)>& key) {
        for (size_t i : left)
            byKey_[key(items[i])].push_back(i);
    }
    // The first item of the key that pairs, taken out.
    template <typename Pairs> std::optional<size_t> take(const QString& key, Pairs pairs) {
        const auto found = byKey_.find(key);
        if (found == byKey_.end())
            return std::nullopt;
        std::deque<size_t>& candidates = *found;
        const auto it = std::find_if(candidates.begin(), candidates.end(), pairs);
        if (it == candidates.end())
            return std::nullopt;
        const size_t item = *it;
        candidates.erase(it);
        return item;
    }

private:
    QHash<QString, std::deque<size_t>> byKey_;
};

void removeTaken(std::vector<size_t>& left, const std::vector<bool>& taken) {
    std::erase_if(left, [&](size_t i) { return taken[i]; });
}

} // namespace

void CityOrder::add(QStringView prefecture, QStringView city) {
    // A city's items stand together: only its first is looked up.
    if (!lastCity_.isNull() && city == lastCity_ && prefecture == lastPrefecture_)
        return;
    lastPrefecture_ = prefecture.toString();
    lastCity_ = city.toString();
    const QString key = lastPrefecture_ + separator + lastCity_;
    if (!places_.contains(key))
        places_.insert(key, static_cast<size_t>(places_.size()));
}

size_t CityOrder::placeOf(const ComparedItem& item) const {
    return places_.value(item.prefecture + separator + item.city);
}

std::vector<DataChange> compareData(ChangeSubject subject, const std::vector<ComparedItem>& before,
                                    const std::vector<ComparedItem>& after,
                                    const CityOrder& cities) {
    // The items alike in both are taken out first, as many of each as both hold.
    QHash<QString, int> unmatched;
    unmatched.reserve(static_cast<qsizetype>(before.size()));
    for (const ComparedItem& item : before)
        ++unmatched[wholeKey(item)];
    std::vector<size_t> newLeft;
    for (size_t i = 0; i < after.size(); ++i) {
        const auto found = unmatched.find(wholeKey(after[i]));
        if (found != unmatched.end() && *found > 0)
            --*found;
        else
            newLeft.push_back(i);
    }
    std::vector<size_t> oldLeft;
    for (size_t i = 0; i < before.size(); ++i) {
        const auto found = unmatched.find(wholeKey(before[i]));
        if (found != unmatched.end() && *found > 0) {
            --*found;
            oldLeft.push_back(i);
        }
    }

    std::vector<DataChange> changes;
    std::vector<bool> oldTaken(before.size()), newTaken(after.size());
    auto pairUp = [&](ChangeKind kind, const std::function<QString(const ComparedItem&)>& key,
                      auto pairs) {
        Unpaired olds(before, oldLeft, key);
        for (size_t n : newLeft) {
            const std::optional<size_t> o =
                olds.take(key(after[n]), [&](size_t i) { return pairs(before[i], after[n]); });
            if (!o)
                continue;
            oldTaken[*o] = newTaken[n] = true;
            changes.push_back({subject, kind, before[*o], after[n]});
        }
        removeTaken(oldLeft, oldTaken);
        removeTaken(newLeft, newTaken);
    };
    pairUp(
        ChangeKind::Moved, [&](const ComparedItem& item) { return movedKey(subject, item); },
        [&](const ComparedItem& b, const ComparedItem& a) { return moved(subject, b, a); });
    pairUp(
        ChangeKind::Renamed, [](const ComparedItem& item) { return item.code; },
        [](const ComparedItem&, const ComparedItem&) { return true; });
    for (size_t n : newLeft)
        changes.push_back({subject, ChangeKind::Added, {}, after[n]});
    for (size_t o : oldLeft)
        changes.push_back({subject, ChangeKind::Removed, before[o], {}});

    // Grouped by city, each change's city looked up once.
    std::vector<std::pair<size_t, size_t>> placed;
    placed.reserve(changes.size());
    for (size_t i = 0; i < changes.size(); ++i)
        placed.emplace_back(cities.placeOf(changes[i].shown()), i);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DataChange> grouped;
    grouped.reserve(changes.size());
    for (const auto& [place, i] : placed)
        grouped.push_back(std::move(changes[i]));
    return grouped;
}

std::vector<DataChange> compareData(ChangeSubject subject, const std::vector<ComparedItem>& before,
                                    const std::vector<ComparedItem>& after) {
    CityOrder cities;
    for (const std::vector<ComparedItem>* items : {&after, &before})
        for (const ComparedItem& item : *items)
            cities.add(item.prefecture, item.city);
    return compareData(subject, before, after, cities);
}
