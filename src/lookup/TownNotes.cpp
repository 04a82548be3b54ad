/*
 * Parts a town name into address text, reading and notes. splitNotes first sets aside names that
 * stand for the whole city, then finds the outermost parts in parentheses, decides for each
 * whether it stays in the address, and joins what lies around the removed ones. The parts hold
 * views into the text they were found in, so that text has to stay unchanged while they are used.
 */
#include "lookup/TownNotes.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

const QString notesSeparator = QStringLiteral("　");

bool standsForTheCity(const QString& name, const QString& cityName) {
    if (name == u"以下に掲載がない場合" || name.endsWith(u"の次に番地がくる場合"))
        return true;
    const QString whole = QStringLiteral("一円");
    // The size check keeps a town named just 一円 out: its empty rest would match the end of every
    // city name.
    return name.size() > whole.size() && name.endsWith(whole) &&
           cityName.endsWith(QStringView(name).chopped(whole.size()));
}

bool isFloor(QStringView part) {
    if (part == u"地階・階層不明")
        return true;
    // A lone 階 has no number, yet all_of would accept the empty rest.
    if (part.size() < 2 || !part.endsWith(u'階'))
        return false;
    const QStringView number = part.chopped(1);
    return std::all_of(number.begin(), number.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
    });
}

// A part in parentheses: where it starts and ends (after its closing mark, or
// the end of the name when it is never closed), and what it holds.
struct Part {
    qsizetype begin;
    qsizetype end;
    QStringView content;
};

std::vector<Part> partsInParentheses(const QString& text, QChar open, QChar close) {
    std::vector<Part> parts;
    qsizetype depth = 0;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == open) {
            // Only an outermost mark begins a part: a（b（c）d） gives one part, holding b（c）d.
            if (depth++ == 0)
                begin = i;
        } else if (text[i] == close && depth > 0 && --depth == 0) {
            parts.push_back({begin, i + 1, QStringView(text).sliced(begin + 1, i - begin - 1)});
        }
    }
    if (depth > 0)
        parts.push_back({begin, text.size(), QStringView(text).sliced(begin + 1)});
    return parts;
}

QString withoutParts(const QString& text, const std::vector<Part>& parts,
                     const std::vector<bool>& removed) {
    QString kept;
    qsizetype from = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!removed[i])
            continue;
        kept += QStringView(text).sliced(from, parts[i].begin - from);
        from = parts[i].end;
    }
    kept += QStringView(text).sliced(from);
    return kept.trimmed();
}

QString readingWithoutParts(const QString& kana) {
    QString reading = kana;
    for (auto [open, close] : {std::pair{u'(', u')'}, std::pair{u'（', u'）'}}) {
        const std::vector<Part> parts = partsInParentheses(reading, open, close);
        reading = withoutParts(reading, parts, std::vector<bool>(parts.size(), true));
    }
    return reading;
}

} // namespace

TownAddress splitNotes(const QString& townName, const QString& townKana, const QString& cityName) {
    if (standsForTheCity(townName, cityName))
        return {QString(), QString(), townName};

    const std::vector<Part> parts = partsInParentheses(townName, u'（', u'）');
    std::vector<bool> removed(parts.size(), true);
    // Runs from the last part to the first, because a part counts as a wing only when the part
    // touching its end is kept: in （高層棟）（９階） the floor is kept first, then the wing before it.
    for (size_t i = parts.size(); i-- > 0;) {
        const bool wingOfAFloor =
            i + 1 < parts.size() && !removed[i + 1] && parts[i + 1].begin == parts[i].end;
        removed[i] = !isFloor(parts[i].content) && !wingOfAFloor;
    }
    QStringList notes;
    for (size_t i = 0; i < parts.size(); ++i)
        if (removed[i])
            notes << parts[i].content.toString();
    // With nothing removed, the reading keeps its parentheses too, since they may name the floor
    // that stays in the address.
    if (notes.isEmpty())
        return {townName.trimmed(), townKana.trimmed(), QString()};
    return {withoutParts(townName, parts, removed), readingWithoutParts(townKana),
            notes.join(notesSeparator)};
}
