#pragma once

#include "lookup/LookupEntry.h"

#include <QString>
#include <QStringView>

// A kind of thing the lookup finds: the towns of the postal data, the offices
// with codes of their own. A source holds its items compactly and
// makes an item's texts only when they are asked for.
class EntrySource {
public:
    virtual ~EntrySource() = default;

    virtual size_t count() const = 0;
    // The seven-digit postal code of an item.
    virtual QStringView code(size_t item) const = 0;
    // Appends what the query's terms are matched against: the item's name
    // folded (SearchFold), nameReadingSeparator, its reading folded.
    virtual void appendMatchKey(size_t item, QString& keys) const = 0;
    virtual LookupEntry entry(size_t item) const = 0;

    // Terms hold no control characters, so no term matches across it.
    static constexpr char16_t nameReadingSeparator = u'\x01';
};
