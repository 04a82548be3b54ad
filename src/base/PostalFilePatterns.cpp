/*
 * Recognises CSV files and zip archives by name. QDir::match ignores letter case by itself, so
 * matches needs no bracketed patterns.
 */
#include "base/PostalFilePatterns.h"

#include <QDir>

namespace PostalFilePatterns {

QStringList patterns() {
    return {QStringLiteral("*.csv"), QStringLiteral("*.zip")};
}

bool matches(const QString& fileName) {
    return QDir::match(patterns(), fileName);
}

QStringList anyCase() {
    QStringList spelt;
    for (const QString& pattern : patterns()) {
        QString any;
        // The star and the dot are no letters and pass through unchanged.
        for (const QChar c : pattern)
            any += c.isLetter() ? QString(u'[') + c.toLower() + c.toUpper() + u']' : QString(c);
        spelt << any;
    }
    return spelt;
}

} // namespace PostalFilePatterns
