/*
 * Writes a cell's number as text by its format. The format's code is first stripped to the
 * characters that matter; dates and times are tried next, then patterns of zeros such as those of
 * postal codes. Whatever fits neither is written in the general way.
 */
#include "workbook/NumberShown.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace NumberShown {

namespace {

// The format's code without its quoted texts and its [conditions], escaped
// characters as themselves, the last of its sections.
QString bareCode(const QString& code) {
    QString bare;
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracket = true;
        else if (!quoted && c == u']')
            bracket = false;
        else if (!quoted && !bracket && c == u'\\' && i + 1 < code.size())
            bare += code[++i];
        else if (!quoted && !bracket)
            bare += c;
    }
    // Semicolons in quotes or brackets are gone by now. Without one the index is -1 and the whole
    // code is kept.
    return bare.mid(bare.lastIndexOf(u';') + 1);
}

bool isBuiltInDate(size_t id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

QString dateText(double value, bool day, bool time) {
    const double days = std::floor(value);
    // Day 0 is 30 December 1899 and the fraction is the part of a day: 1.5 is noon on the 31st.
    // Rounding down keeps the fraction positive for negative values, and UTC has no summer time to
    // shift the hour.
    const QDateTime at = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
                             .addDays(static_cast<qint64>(days))
                             .addMSecs(std::llround((value - days) * 86400000.0));
    QStringList parts;
    if (day)
        parts << at.date().toString(QStringLiteral("yyyy/MM/dd"));
    if (time)
        parts << at.time().toString(QStringLiteral("H:mm:ss"));
    return parts.join(u' ');
}

} // namespace

QString general(double value) {
    // Whole numbers below this bound fit the integer exactly and print without an exponent. Others
    // get 15 digits, which hides binary remainders: 0.1 + 0.2 prints as 0.3.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString formatted(double value, size_t id, const QString& code) {
    const QString bare = bareCode(code).toLower();
    const bool day =
        bare.contains(u'y') || bare.contains(u'd') || bare.contains(u'e') || bare.contains(u'g');
    const bool time = bare.contains(u'h') || bare.contains(u's');
    // The bound keeps out values past the year 9999. The id decides only when there is no code: 18
    // to 21 and 45 to 47 are times, 22 is both, the other built-in ones are days.
    if (std::abs(value) < 3e6 && (day || time || (code.isEmpty() && isBuiltInDate(id))))
        return code.isEmpty()
                   ? dateText(value, !(id >= 18 && id <= 21) && !(id >= 45 && id <= 47),
                              id == 22 || (id >= 18 && id <= 21) || (id >= 45 && id <= 47))
                   : dateText(value, day, time);
    const bool digits =
        !bare.isEmpty() && bare.contains(u'0') &&
        std::all_of(bare.begin(), bare.end(), [](QChar c) { return c == u'0' || c == u'-'; });
    if (digits && value >= 0 && value == std::floor(value) && value < 1e15) {
        const QString number = QString::number(static_cast<qint64>(value));
        const auto zeros = static_cast<qsizetype>(bare.count(u'0'));
        // With 000-0000, 640941 is padded to 0640941 and fills the zeros as 064-0941. A number
        // with more digits than zeros is left to the general form.
        if (number.size() <= zeros) {
            const QString padded = number.rightJustified(zeros, u'0');
            QString out;
            qsizetype next = 0;
            for (const QChar c : bare)
                out += c == u'0' ? padded[next++] : c;
            return out;
        }
    }
    return general(value);
}

} // namespace NumberShown
