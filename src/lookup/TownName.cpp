/*
 * Finds the marked parts of a town's name and what its fixed endings mean. One scan counting
 * nesting depth, in enclosedParts, serves both withoutEnclosed, which copies the gaps between the
 * parts, and read, which pairs the parts with the name before the first （. Contents and base names
 * are views into the caller's text, so that text must outlive them.
 */
#include "lookup/TownName.h"

#include <algorithm>

namespace TownName {

std::vector<Enclosed> enclosedParts(QStringView text, QChar open, QChar close) {
    std::vector<Enclosed> parts;
    qsizetype depth = 0;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == open) {
            if (depth++ == 0)
                begin = i;
        } else if (text[i] == close && depth > 0 && --depth == 0) {
            parts.push_back({begin, i + 1, text.sliced(begin + 1, i - begin - 1)});
        }
    }
    if (depth > 0)
        parts.push_back({begin, text.size(), text.sliced(begin + 1)});
    return parts;
}

QString withoutEnclosed(QStringView text, QChar open, QChar close) {
    QString kept;
    qsizetype from = 0;
    for (const Enclosed& part : enclosedParts(text, open, close)) {
        kept += text.sliced(from, part.begin - from);
        from = part.end;
    }
    kept += text.sliced(from);
    return kept;
}

WholeCity wholeCity(QStringView name, QStringView cityName) {
    if (name.endsWith(u"の次に番地がくる場合"))
        return WholeCity::NumberNext;
    if (name == u"以下に掲載がない場合")
        return WholeCity::Rest;
    const QStringView whole = u"一円";
    // The size test keeps a town named just 一円 out, since its remainder would be empty and every
    // city name ends with that. The remainder need only be the tail of the city's name.
    if (name.size() > whole.size() && name.endsWith(whole) &&
        cityName.endsWith(name.chopped(whole.size())))
        return WholeCity::Rest;
    return WholeCity::No;
}

std::optional<Floor> floorOf(QStringView part) {
    if (part == u"地階・階層不明")
        return Floor{0, true};
    if (part.size() < 2 || !part.endsWith(u'階'))
        return std::nullopt;
    int number = 0;
    for (QChar c : part.chopped(1)) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            number = number * 10 + (u - u'0');
        else if (u >= u'０' && u <= u'９')
            number = number * 10 + (u - u'０');
        else
            return std::nullopt;
        // Capped after each digit, so the next step reaches at most 10000009 and a long run of
        // digits cannot overflow the int.
        number = std::min(number, 1000000);
    }
    return Floor{number, false};
}

QStringView withoutNotes(QStringView name) {
    const qsizetype open = name.indexOf(u'（');
    return open < 0 ? name : name.first(open);
}

Parts read(QStringView name) {
    return {withoutNotes(name), enclosedParts(name, u'（', u'）')};
}

} // namespace TownName
