/*
 * Converts with explicit checks, each failure thrown as an AppError with its own error number.
 */
#include "lines/Conversions.h"

#include "base/AppError.h"

#include <limits>

namespace Conversions {

qint32 toLong(const QVariant& value) {
    if (value.isNull())
        throw AppError(ErrorNumber::InvalidUseOfNull, QStringLiteral("Null の使い方が不正です。"));
    bool ok = false;
    const qlonglong n = value.typeId() == QMetaType::QString
                            ? value.toString().trimmed().toLongLong(&ok)
                            : value.toLongLong(&ok);
    if (!ok)
        throw AppError(ErrorNumber::TypeMismatch,
                       QStringLiteral("型が一致しません。('%1')").arg(value.toString()));
    // The range is checked in 64 bits, before the cast could cut the value.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw AppError(ErrorNumber::Overflow, QStringLiteral("オーバーフローしました。"));
    return static_cast<qint32>(n);
}

QString twoDigits(qint32 value) {
    // Widened first, since the smallest qint32 has no positive counterpart in 32 bits; the sign
    // stays outside the padding: -5 gives "-05".
    const QString digits = QString::number(qAbs(qlonglong(value))).rightJustified(2, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace Conversions
