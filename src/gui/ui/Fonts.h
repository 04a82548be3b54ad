#pragma once

#include <QFont>
#include <QString>

// The program's two fonts bear their names on Japanese Windows, the fixed-pitch
// "Terminal" and "ＭＳ Ｐゴシック" (MS PGothic), which the layout was measured
// with; a substitution table set once at start maps each name to installed
// Japanese fonts. Rich text that names a Windows font goes through the table;
// the fonts made here ask for the installed font the table leads to, since
// the font database finds no font of a Windows name and then asks for the
// fallbacks of each script of each text it measures, some milliseconds of the
// start.
namespace Fonts {

inline const QString terminal = QStringLiteral("Terminal");
inline const QString msPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Maps "Terminal" to a fixed-pitch Japanese font whose full-width characters
// are exactly twice as wide as its half-width ones, "ＭＳ Ｐゴシック" to a
// proportional one.
void installSubstitutes();

// The family a font of the Windows name asks for: its first substitute that
// is installed, else the name itself. Looked up once, on first use.
QString terminalFamily();
QString msPGothicFamily();

// "Terminal" at the size given, drawn with its design advances so that every
// half-width character takes exactly one column and a full-width one two.
QFont terminalFont(qreal pointSize = 9.75);
QFont msPGothicFont(qreal pointSize = 9.75);

} // namespace Fonts
