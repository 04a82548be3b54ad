#pragma once

#include <QString>

// The program's name: the application title of its boxes, the name its
// settings and its data directory go by.
inline QString programName() {
    return QStringLiteral("Zanfirel");
}
