/*
 * Parses the sender's text by position: an optional code first, the name last, the address between
 * them.
 */
#include "print/PrintOptions.h"

#include "print/PostalDigits.h"

#include <QRegularExpression>

Sender Sender::parse(const QString& text) {
    static const QRegularExpression parts(QStringLiteral("\\n| / |\\|"));
    QStringList lines;
    for (const QString& line : text.split(parts, Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    Sender s;
    if (!lines.isEmpty() && !postalDigits(lines.front()).isEmpty())
        s.code = postalDigits(lines.takeFirst());
    // Taken before the address, so a single line left over is the name.
    if (!lines.isEmpty())
        s.name = lines.takeLast();
    s.address = lines;
    return s;
}
