#pragma once

#include <QString>

// Small text helpers with the meaning the list lines give them: a blank is the
// ASCII space, and counts are in characters.
namespace TextPieces {

QString blanks(qsizetype count);
QString left(const QString& text, qsizetype count);
// Characters from the 1-based position on, at most count of them.
QString mid(const QString& text, qsizetype position, qsizetype count);
QString trimLeft(const QString& text);
QString trimRight(const QString& text);

} // namespace TextPieces
