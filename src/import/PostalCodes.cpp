#include "import/PostalCodes.h"

#include "base/AppError.h"

namespace PostalCodes {

namespace {

bool allDigits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

[[noreturn]] void fail(const Place& where, int item, const QString& what, const QString& value) {
    throw AppError(
        ErrorNumber::BadPostalCode,
        QStringLiteral("%1 の %2 番目の項目: %3 ('%4')").arg(where()).arg(item).arg(what, value));
}

} // namespace

QString oldCode(const QString& item, const Place& where) {
    // The published form: three or five digits, padded with trailing blanks.
    qsizetype digits = item.size();
    while (digits > 0 && item[digits - 1] == u' ')
        --digits;
    if ((digits == 3 || digits == 5) && allDigits(item.first(digits)))
        return item.left(digits);

    QString code = item;
    code.remove(u' ').remove(u'\t');
    if (!allDigits(code) || code.size() > 5)
        fail(where, 2, QStringLiteral("旧郵便番号は 1 桁から 5 桁の数字でなければなりません。"),
             item);
    return code.rightJustified(3, u'0');
}

QString newCode(const QString& item, const Place& where) {
    if (item.size() == 7 && allDigits(item))
        return item;

    const QString code = item.trimmed();
    if (!allDigits(code))
        fail(where, 3, QStringLiteral("郵便番号が整数ではありません。"), item);
    QString digits = code;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > 7)
        fail(where, 3, QStringLiteral("郵便番号が 7 桁を超えています。"), item);
    return digits.rightJustified(7, u'0');
}

} // namespace PostalCodes
