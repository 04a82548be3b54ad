#pragma once

#include <QFont>
#include <QString>

// The program asks for its two fonts by their desktop names; a substitution
// table set once at start maps them to installed Japanese fonts.
namespace Fonts {

inline const QString terminal = QStringLiteral("Terminal");
inline const QString msPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Maps "Terminal" to a fixed-pitch Japanese font whose full-width characters
// are exactly twice as wide as its half-width ones, "ＭＳ Ｐゴシック" to a
// proportional one.
void installSubstitutes();

// "Terminal" at the size given, drawn with its design advances so that every
// half-width character takes exactly one column and a full-width one two.
QFont terminalFont(qreal pointSize = 9.75);
QFont msPGothicFont(qreal pointSize = 9.75);

} // namespace Fonts
