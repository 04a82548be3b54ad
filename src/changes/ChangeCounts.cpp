/*
 * Tallies changes into a grid of subject by kind and words the non-zero cells as one line;
 * lastChangeText does so for the newest log entry.
 */
#include "changes/ChangeCounts.h"

#include "changes/ChangeLog.h"
#include "changes/ChangeNames.h"

#include <QLocale>
#include <QStringList>

ChangeCounts ChangeCounts::of(const std::vector<DataChange>& changes) {
    ChangeCounts c;
    // The enum values serve as indexes, so a new subject or kind needs a larger array in the
    // header.
    for (const DataChange& change : changes)
        ++c.counts[static_cast<size_t>(change.subject)][static_cast<size_t>(change.kind)];
    return c;
}

int ChangeCounts::total() const {
    int n = 0;
    for (const auto& kinds : counts)
        for (int k : kinds)
            n += k;
    return n;
}

// Kinds are joined within their subject first and subjects after that, so a subject with no
// changes leaves neither its name nor a separator behind.
QString ChangeCounts::text() const {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QStringList subjects;
    for (size_t s = 0; s < counts.size(); ++s) {
        QStringList kinds;
        for (size_t k = 0; k < counts[s].size(); ++k)
            if (counts[s][k] > 0)
                kinds << ChangeNames::kind(static_cast<ChangeKind>(k)) + u' ' +
                             japanese.toString(counts[s][k]);
        if (!kinds.isEmpty())
            subjects << ChangeNames::subject(static_cast<ChangeSubject>(s)) + QStringLiteral(": ") +
                            kinds.join(u'、');
    }
    return subjects.isEmpty() ? QStringLiteral("変更はありません")
                              : subjects.join(QStringLiteral(" / "));
}

QString lastChangeText(Database& db) {
    const std::vector<ChangeEntry> entries = ChangeLog::entries(db);
    // Entries come oldest first, so the last one is the latest refresh.
    if (entries.empty())
        return {};
    return ChangeCounts::of(ChangeLog::changesOf(db, entries.back().id)).text();
}
