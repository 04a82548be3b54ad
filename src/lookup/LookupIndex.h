#pragma once

#include "lookup/EntrySource.h"
#include "lookup/LookupQuery.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

// The items of every source in postal-code order, and in their source's order
// where codes are equal, with what the terms are matched against folded into
// one long string: a search is one pass over contiguous memory.
class LookupIndex {
public:
    LookupIndex() = default;
    explicit LookupIndex(std::vector<std::unique_ptr<EntrySource>> sources);

    struct Found {
        std::vector<uint32_t> rows;
        // More entries match than were asked for.
        bool more = false;
    };
    // The first `cap` entries that the query finds, in the index's order.
    Found search(const LookupQuery& query, size_t cap) const;

    // The row's entry holds every one of the (folded) terms, as a search
    // of them would find it.
    bool holdsEvery(uint32_t row, const QStringList& terms) const;

    size_t size() const { return rows_.size(); }
    QStringView code(uint32_t row) const;
    LookupEntry entry(uint32_t row) const;
    // The source and the item of the source that a row is.
    struct Origin {
        const EntrySource* source;
        size_t item;
    };
    Origin origin(uint32_t row) const {
        return {sources_[rows_[row].source].get(), rows_[row].item};
    }

private:
    struct Row {
        uint32_t source;
        uint32_t item;
    };
    Found findCode(const QString& prefix, size_t cap) const;
    Found findTerms(const QStringList& terms, size_t cap) const;

    std::vector<std::unique_ptr<EntrySource>> sources_;
    std::vector<Row> rows_;
    // Row i's key spans keys_[keyStart_[i], keyStart_[i + 1]).
    QString keys_;
    std::vector<uint32_t> keyStart_;
    // How often each UTF-16 unit occurs in the keys: a search looks first for
    // the rarest units of its terms.
    std::vector<uint32_t> unitCount_;
};
