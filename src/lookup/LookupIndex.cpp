#include "lookup/LookupIndex.h"

#include <algorithm>

namespace {

// Terms hold no control characters, so no term matches across entries.
constexpr char16_t afterEntry = u'\x00';

// The first four UTF-16 units of a text as one number that orders as the text
// does: most codes are told apart by it without comparing text.
uint64_t leadingUnits(QStringView text) {
    uint64_t n = 0;
    for (qsizetype i = 0; i < 4; ++i)
        n = n << 16 | (i < text.size() ? text[i].unicode() : 0u);
    return n;
}

} // namespace

LookupIndex::LookupIndex(std::vector<std::unique_ptr<EntrySource>> sources)
    : sources_(std::move(sources)) {
    size_t total = 0;
    for (const auto& source : sources_)
        total += source->count();
    struct Coded {
        uint64_t start;
        QStringView code;
        Row row;
    };
    std::vector<Coded> coded;
    coded.reserve(total);
    for (uint32_t s = 0; s < sources_.size(); ++s)
        for (uint32_t item = 0; item < sources_[s]->count(); ++item) {
            const QStringView code = sources_[s]->code(item);
            coded.push_back({leadingUnits(code), code, {s, item}});
        }
    std::stable_sort(coded.begin(), coded.end(), [](const Coded& a, const Coded& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return std::lexicographical_compare(a.code.utf16(), a.code.utf16() + a.code.size(),
                                            b.code.utf16(), b.code.utf16() + b.code.size());
    });
    rows_.reserve(total);
    for (const Coded& c : coded)
        rows_.push_back(c.row);

    keyStart_.reserve(total + 1);
    for (const Row& row : rows_) {
        keyStart_.push_back(static_cast<uint32_t>(keys_.size()));
        sources_[row.source]->appendMatchKey(row.item, keys_);
        keys_ += QChar(afterEntry);
    }
    keyStart_.push_back(static_cast<uint32_t>(keys_.size()));
    keys_.squeeze();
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

LookupIndex::Found LookupIndex::findTerms(const QStringList& terms, size_t cap) const {
    Found found;
    if (terms.isEmpty() || rows_.empty())
        return found;
    // The longest term is likely the rarest: it is looked for through all the
    // keys, the others only in the entries where it occurs.
    const QString& scanned =
        *std::max_element(terms.begin(), terms.end(),
                          [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const QStringView keys(keys_);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = keys.indexOf(scanned, from);
        if (at < 0)
            break;
        const auto row = static_cast<uint32_t>(
            std::upper_bound(keyStart_.begin(), keyStart_.end(), static_cast<uint32_t>(at)) -
            keyStart_.begin() - 1);
        const qsizetype end = keyStart_[row + 1];
        const QStringView key = keys.sliced(keyStart_[row], end - keyStart_[row]);
        if (std::all_of(terms.begin(), terms.end(),
                        [&](const QString& t) { return key.contains(t); })) {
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
