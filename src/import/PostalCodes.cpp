/*
 * Brings the second and third items of a town record into the digits that are stored. Each
 * function first tries the published form, which needs no working copy, and only then the looser
 * one. The result is written last, so a refused item leaves code as it was; code must not be the
 * item itself, since write resizes it while reading a view of the item.
 */
#include "import/PostalCodes.h"

#include "base/AppError.h"
#include "base/InvisibleCharacters.h"

#include <algorithm>

namespace PostalCodes {

namespace {

// False for empty text too, which is how an item of blanks alone gets refused.
bool allDigits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

[[noreturn]] void fail(const Place& where, int item, const QString& what, const QString& value) {
    throw AppError(ErrorNumber::BadPostalCode, QStringLiteral("%1 の %2 番目の項目: %3 ('%4')")
                                                   .arg(where())
                                                   .arg(item)
                                                   .arg(what, shownVisibly(value)));
}

// The digits filled with zeros in front to at least width.
void write(QStringView digits, qsizetype width, QString& code) {
    // For width 3, "12" gets one zero and becomes "012"; width 0 adds none.
    const qsizetype zeros = std::max<qsizetype>(width - digits.size(), 0);
    code.resize(zeros + digits.size());
    QChar* out = code.data();
    std::fill_n(out, zeros, u'0');
    std::copy(digits.begin(), digits.end(), out + zeros);
}

} // namespace

void oldCode(const QString& item, const Place& where, QString& code) {
    // The published form: three or five digits, padded with trailing blanks.
    qsizetype digits = item.size();
    while (digits > 0 && item[digits - 1] == u' ')
        --digits;
    const QStringView published = QStringView(item).first(digits);
    if ((digits == 3 || digits == 5) && allDigits(published))
        return write(published, 0, code);

    QString blanksRemoved = item;
    blanksRemoved.remove(u' ').remove(u'\t');
    // Four digits pass and stay four, as only shorter codes are filled.
    if (!allDigits(blanksRemoved) || blanksRemoved.size() > 5)
        fail(where, 2, QStringLiteral("旧郵便番号は 1 桁から 5 桁の数字でなければなりません。"),
             item);
    write(blanksRemoved, 3, code);
}

void newCode(const QString& item, const Place& where, QString& code) {
    if (item.size() == 7 && allDigits(item))
        return write(item, 0, code);

    QStringView digits = QStringView(item).trimmed();
    if (!allDigits(digits))
        fail(where, 3, QStringLiteral("郵便番号が整数ではありません。"), item);
    // Zeros in front do not count towards the seven digits: "0000600000" shrinks to "600000" and
    // is stored as "0600000". The last digit stays, so "0" gives seven zeros.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits = digits.sliced(1);
    if (digits.size() > 7)
        fail(where, 3, QStringLiteral("郵便番号が 7 桁を超えています。"), item);
    write(digits, 7, code);
}

} // namespace PostalCodes
