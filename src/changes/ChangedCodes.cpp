/*
 * Indexes logged changes by their old code, so that a cell's code can be looked up directly.
 */
#include "changes/ChangedCodes.h"

#include "changes/ChangeLog.h"

namespace ChangedCodes {

QHash<QString, DataChange> since(Database& db, const QString& date) {
    QHash<QString, DataChange> changed;
    // Entries run oldest first and insert replaces, so later changes win; additions have no old
    // code.
    for (const ChangeEntry& entry : ChangeLog::entriesSince(db, date))
        for (const DataChange& change : ChangeLog::changesOf(db, entry.id))
            if (change.kind != ChangeKind::Added)
                changed.insert(change.before.code, change);
    return changed;
}

const DataChange* of(const QHash<QString, DataChange>& changed, const QString& cell) {
    QString digits;
    // Full-width digits become ASCII: 〒６０４-8580 gives 6048580.
    for (const QChar c : cell)
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
    const auto found = changed.constFind(digits);
    return found == changed.cend() ? nullptr : &*found;
}

} // namespace ChangedCodes
