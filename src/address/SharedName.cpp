/*
 * Compares names with address text character by character as given, so any folding must come
 * before.
 */
#include "address/SharedName.h"

#include "address/AddressWords.h"

#include <algorithm>
#include <vector>

qsizetype sharedNameLength(const QString& name, const QString& text) {
    if (name.isEmpty() || text.isEmpty())
        return 0;
    // Two rows are enough: a cell holds the length of the run ending at its two characters, which
    // only extends the run ending just before both.
    std::vector<qsizetype> previous(static_cast<size_t>(text.size()) + 1, 0);
    std::vector<qsizetype> current(previous.size(), 0);
    qsizetype longest = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        for (qsizetype j = 0; j < text.size(); ++j) {
            const auto k = static_cast<size_t>(j) + 1;
            current[k] = name[i] == text[j] ? previous[k - 1] + 1 : 0;
            longest = std::max(longest, current[k]);
        }
        std::swap(previous, current);
    }
    // Three shared characters of a five-character name count as 0, but a three-character name
    // found whole counts as 3.
    return longest >= 4 || longest == name.size() ? longest : 0;
}

QString distinctBuildingName(QString name) {
    for (std::u16string_view word : AddressWords::buildingWords)
        name.remove(QStringView(word).toString());
    name.removeIf([](QChar c) { return c == u' ' || c.isPunct(); });
    return name;
}

QString withoutPlaceNames(QString text, const QString& town, const QString& city) {
    // 津市 is cut to 津, which stays in the text: one character may belong to other words.
    for (const QString& place : {town, city.chopped(1)})
        if (place.size() >= 2)
            text.remove(place);
    return text;
}
