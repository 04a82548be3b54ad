#pragma once

#include <QString>

// A name of a table, column or index as SQL text: in double quotes, each
// double quote in it doubled, so that any name stays one name.
inline QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}
