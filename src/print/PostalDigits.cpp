/*
 * Reduces the written forms of a postal code to seven ASCII digits.
 */
#include "print/PostalDigits.h"

#include <algorithm>

QString postalDigits(QStringView code) {
    QString digits = code.toString().normalized(QString::NormalizationForm_KC).trimmed();
    if (digits.startsWith(u'〒'))
        digits = digits.mid(1).trimmed();
    // Only a hyphen in fourth place goes: 604-0983 becomes 6040983, while 60-40983 keeps its own
    // and fails below.
    if (digits.size() == 8 && digits[3] == u'-')
        digits.remove(3, 1);
    const bool allDigits =
        std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits.size() == 7 && allDigits ? digits : QString();
}
