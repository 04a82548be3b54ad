#pragma once

#include <QChar>

// The characters that change the direction of the text after them: in a name
// they would show other text than the name holds.
inline bool isDirectionControl(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}
