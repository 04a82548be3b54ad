/*
 * Builds the strings that show or copy a found entry, keeping no state: the clipboard line uses
 * the hyphenated code, and the line with typed text extends the clipboard line.
 */
#include "lookup/ResultText.h"

#include <QLocale>
#include <algorithm>

namespace ResultText {

QString displayCode(QStringView code) {
    // Only ASCII digits count, so a code padded with blanks is returned unchanged.
    const bool sevenDigits = code.size() == 7 && std::all_of(code.begin(), code.end(), [](QChar c) {
                                 return c >= u'0' && c <= u'9';
                             });
    if (!sevenDigits)
        return code.toString();
    return code.first(3).toString() + u'-' + code.sliced(3).toString();
}

QString clipboardLine(const LookupEntry& entry) {
    return u'〒' + displayCode(entry.code) + u' ' + entry.address;
}

QString lineWithTyped(const LookupEntry& entry, const QString& city, const QString& town,
                      const QString& typed) {
    const QString line = clipboardLine(entry);
    // An empty name would be found at once and append typed text that follows no town.
    if (town.isEmpty())
        return line;
    // The typed text in the data's width of letters and digits, as the
    // town's name is written.
    for (const QString& text : {typed, typed.normalized(QString::NormalizationForm_KC)}) {
        // In "大阪市北区梅田3丁目" the city is at 0, so the town is sought from 5 and the rest starts at 7.
        const qsizetype cityAt = city.isEmpty() ? -1 : text.indexOf(city);
        const qsizetype at = text.indexOf(town, cityAt < 0 ? 0 : cityAt + city.size());
        if (at >= 0)
            return line + text.sliced(at + town.size()).trimmed();
    }
    return line;
}

QString count(size_t shown, bool more) {
    const QString number = QLocale(QLocale::Japanese, QLocale::Japan).toString(qulonglong{shown});
    return more ? number + QStringLiteral(" 件以上") : number + QStringLiteral(" 件");
}

} // namespace ResultText
