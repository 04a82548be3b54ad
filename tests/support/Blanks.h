#pragma once

#include <QString>

// A run of n blanks, as the fixed-column lines are filled with.
inline QString blanks(int n) {
    return QString(n, u' ');
}
