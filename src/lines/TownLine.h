#pragma once

#include <QString>

// A line of the town list: the postal code in display columns 1 to 8, two
// blanks, the town name (at most 20 characters) filled up to column 50, the
// kana reading (at most 38 characters) filled up to column 88, and the old
// code from column 89: three digits, then "-" and the rest if there is more.
QString townLine(const QString& newPostCode, const QString& name, const QString& kana,
                 const QString& oldPostCode);
