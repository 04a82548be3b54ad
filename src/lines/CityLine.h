#pragma once

#include <QString>

// A line of the city list: the name in display columns 1 to 32, filled up with
// blanks, and the kana reading from column 33. A name of more than 16
// characters keeps its whole length and is followed by one blank.
QString cityLine(const QString& name, const QString& kana);
