/*
 * Splits a town name by marking each outermost （…） part as removed or kept. splitNotes first
 * settles the names that stand for a whole city, then judges the parts, and only when at least one
 * is removed rebuilds the name from what is left and strips the reading.
 */
#include "lookup/TownNotes.h"

#include "lookup/TownName.h"

#include <QStringList>
#include <vector>

namespace {

using TownName::Enclosed;

const QString notesSeparator = QStringLiteral("　");

QString withoutParts(const QString& text, const std::vector<Enclosed>& parts,
                     const std::vector<bool>& removed) {
    QString kept;
    qsizetype from = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!removed[i])
            continue;
        // The parts come in text order and never overlap, so this length cannot be negative.
        kept += QStringView(text).sliced(from, parts[i].begin - from);
        from = parts[i].end;
    }
    kept += QStringView(text).sliced(from);
    return kept.trimmed();
}

QString readingWithoutParts(const QString& kana) {
    QString reading = kana;
    for (auto [open, close] : {std::pair{u'(', u')'}, std::pair{u'（', u'）'}})
        reading = TownName::withoutEnclosed(reading, open, close).trimmed();
    return reading;
}

} // namespace

TownAddress splitNotes(const QString& townName, const QString& townKana, const QString& cityName) {
    if (TownName::wholeCity(townName, cityName) != TownName::WholeCity::No)
        return {QString(), QString(), townName};

    const std::vector<Enclosed> parts = TownName::read(townName).notes;
    std::vector<bool> removed(parts.size(), true);
    // Runs from the last part to the first, because a part may be kept on account of the one after
    // it: in （高層棟）（９階） the floor at index 1 is kept first, then the wing at index 0 that touches
    // it.
    for (size_t i = parts.size(); i-- > 0;) {
        const bool wingOfAFloor =
            i + 1 < parts.size() && !removed[i + 1] && parts[i + 1].begin == parts[i].end;
        removed[i] = !TownName::floorOf(parts[i].content) && !wingOfAFloor;
    }
    QStringList notes;
    for (size_t i = 0; i < parts.size(); ++i)
        if (removed[i])
            notes << parts[i].content.toString();
    if (notes.isEmpty())
        return {townName.trimmed(), townKana.trimmed(), QString()};
    return {withoutParts(townName, parts, removed), readingWithoutParts(townKana),
            notes.join(notesSeparator)};
}
