#include "lookup/TownJoining.h"

namespace {

qsizetype openParentheses(const QString& name) {
    return name.count(u'（') - name.count(u'）');
}

bool sameTown(const TownRecord& a, const TownRecord& b) {
    return a.code == b.code && a.prefectureCode == b.prefectureCode && a.cityNumber == b.cityNumber;
}

} // namespace

std::optional<JoinedTown> SplitTownJoiner::add(TownRecord record) {
    std::optional<JoinedTown> complete;
    if (town_ && open_ > 0 && sameTown(previous_, record)) {
        town_->name += record.name;
        if (record.kana != previous_.kana)
            town_->kana += record.kana;
        ++town_->recordCount;
        open_ += openParentheses(record.name);
    } else {
        complete = std::move(town_);
        town_ = JoinedTown{record, records_, record.name, record.kana};
        open_ = openParentheses(record.name);
    }
    previous_ = std::move(record);
    ++records_;
    return complete;
}

std::optional<JoinedTown> SplitTownJoiner::finish() {
    open_ = 0;
    return std::exchange(town_, std::nullopt);
}
