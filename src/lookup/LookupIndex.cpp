#include "lookup/LookupIndex.h"

#include "lookup/TermScan.h"

#include <algorithm>
#include <compare>
#include <tuple>

namespace {

// Terms hold no control characters, so no term matches across entries.
constexpr char16_t afterEntry = u'\x00';

// Four UTF-16 units of a text from `from` on as one number that orders as
// the text does, 0 after its end: codes are told apart by two of them.
uint64_t fourUnits(QStringView text, qsizetype from) {
    uint64_t n = 0;
    for (qsizetype i = from; i < from + 4; ++i)
        n = n << 16 | (i < text.size() ? text[i].unicode() : 0u);
    return n;
}

} // namespace

LookupIndex::LookupIndex(std::vector<std::unique_ptr<EntrySource>> sources)
    : sources_(std::move(sources)) {
    struct Coded {
        uint64_t start;
        uint64_t rest;
        QStringView code;
        Row row;
    };
    size_t total = 0;
    for (const auto& source : sources_)
        total += source->count();
    std::vector<Coded> coded;
    coded.reserve(total);
    for (uint32_t s = 0; s < sources_.size(); ++s)
        for (uint32_t item = 0; item < sources_[s]->count(); ++item) {
            const QStringView code = sources_[s]->code(item);
            coded.push_back({fourUnits(code, 0), fourUnits(code, 4), code, {s, item}});
        }
    // In code order; equal codes in the order of their sources and items.
    std::sort(coded.begin(), coded.end(), [](const Coded& a, const Coded& b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.rest != b.rest)
            return a.rest < b.rest;
        // The first eight units are alike: codes that are longer, or one
        // shorter than the other (ending where the other has a unit 0), differ
        // after them.
        if (a.code.size() > 8 || a.code.size() != b.code.size()) {
            const auto order = std::lexicographical_compare_three_way(
                a.code.utf16(), a.code.utf16() + a.code.size(), b.code.utf16(),
                b.code.utf16() + b.code.size());
            if (order != 0)
                return order < 0;
        }
        return std::tie(a.row.source, a.row.item) < std::tie(b.row.source, b.row.item);
    });
    rows_.reserve(coded.size());
    for (const Coded& c : coded)
        rows_.push_back(c.row);

    keyStart_.reserve(rows_.size() + 1);
    for (const Row& row : rows_) {
        keyStart_.push_back(static_cast<uint32_t>(keys_.size()));
        sources_[row.source]->appendMatchKey(row.item, keys_);
        keys_ += QChar(afterEntry);
    }
    keyStart_.push_back(static_cast<uint32_t>(keys_.size()));
    keys_.squeeze();
    unitCount_.assign(0x10000, 0);
    for (QChar c : keys_)
        ++unitCount_[c.unicode()];
}

QStringView LookupIndex::code(uint32_t row) const {
    return sources_[rows_[row].source]->code(rows_[row].item);
}

LookupEntry LookupIndex::entry(uint32_t row) const {
    return sources_[rows_[row].source]->entry(rows_[row].item);
}

LookupIndex::Found LookupIndex::search(const LookupQuery& query, size_t cap) const {
    switch (query.kind) {
    case LookupQuery::Kind::CodePrefix:
        return findCode(query.codePrefix, cap);
    case LookupQuery::Kind::Terms:
        return findTerms(query.terms, cap);
    case LookupQuery::Kind::Nothing:
        break;
    }
    return {};
}

LookupIndex::Found LookupIndex::findCode(const QString& prefix, size_t cap) const {
    Found found;
    // Codes are in order, so those that start with the prefix stand together.
    uint32_t row = 0;
    for (auto count = static_cast<uint32_t>(rows_.size()); count > 0;) {
        const uint32_t half = count / 2;
        if (code(row + half) < QStringView(prefix)) {
            row += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    for (; row < rows_.size() && code(row).startsWith(prefix); ++row) {
        if (found.rows.size() == cap) {
            found.more = true;
            break;
        }
        found.rows.push_back(row);
    }
    return found;
}

bool LookupIndex::holdsEvery(uint32_t row, const QStringList& terms) const {
    const QStringView key =
        QStringView(keys_).sliced(keyStart_[row], keyStart_[row + 1] - keyStart_[row]);
    return std::all_of(terms.begin(), terms.end(),
                       [&](const QString& t) { return key.contains(t); });
}

LookupIndex::Found LookupIndex::findTerms(const QStringList& terms, size_t cap) const {
    Found found;
    if (terms.isEmpty() || rows_.empty())
        return found;
    // The term with the rarest unit in the keys is looked for through all of
    // them, the others only in the entries where it occurs.
    auto rarest = [&](const QString& term, qsizetype skipped) {
        qsizetype at = skipped == 0 ? 1 : 0;
        for (qsizetype i = 0; i < term.size(); ++i)
            if (i != skipped && unitCount_[term[i].unicode()] < unitCount_[term[at].unicode()])
                at = i;
        return at;
    };
    const QString* scanned = &terms.front();
    qsizetype first = rarest(*scanned, -1);
    for (const QString& term : terms) {
        const qsizetype at = rarest(term, -1);
        if (unitCount_[term[at].unicode()] < unitCount_[(*scanned)[first].unicode()]) {
            scanned = &term;
            first = at;
        }
    }
    const qsizetype second = scanned->size() > 1 ? rarest(*scanned, first) : first;
    const QStringView keys(keys_);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = TermScan::next(keys, from, *scanned, first, second);
        if (at < 0)
            break;
        const auto row = static_cast<uint32_t>(
            std::upper_bound(keyStart_.begin(), keyStart_.end(), static_cast<uint32_t>(at)) -
            keyStart_.begin() - 1);
        const qsizetype end = keyStart_[row + 1];
        if (holdsEvery(row, terms)) {
            if (found.rows.size() == cap) {
                found.more = true;
                break;
            }
            found.rows.push_back(row);
        }
        from = end;
    }
    return found;
}
