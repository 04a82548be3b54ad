/*
 * Builds the strings shown for found entries; the clipboard line takes its code from displayCode,
 * so both write it alike.
 */
#include "lookup/ResultText.h"

#include <QLocale>
#include <algorithm>

namespace ResultText {

QString displayCode(QStringView code) {
    // Only ASCII digits count: a code in full-width digits, or one already holding a dash, comes
    // back unchanged.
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

QString count(size_t shown, bool more) {
    const QString number = QLocale(QLocale::Japanese, QLocale::Japan).toString(qulonglong{shown});
    return more ? number + QStringLiteral(" 件以上") : number + QStringLiteral(" 件");
}

} // namespace ResultText
