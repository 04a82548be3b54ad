#pragma once

#include <QString>
#include <QStringView>

// A character as a message names it: "U+FEFF".
QString codePointName(char32_t c);

// The text with every character that shows nothing, or nothing the user could
// tell apart (format and control characters, line and paragraph separators),
// written as its code point in angle brackets, "<U+FEFF>": for values quoted
// in a message, so that the user sees why the value was refused.
QString shownVisibly(QStringView text);
