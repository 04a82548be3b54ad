/*
 * Wraps QString so that positions start at 1 and negative counts for blanks and left give an empty
 * text.
 */
#include "lines/TextPieces.h"

namespace TextPieces {

QString blanks(qsizetype count) {
    return QString(qMax<qsizetype>(count, 0), u' ');
}

QString left(const QString& text, qsizetype count) {
    return text.left(qMax<qsizetype>(count, 0));
}

QString mid(const QString& text, qsizetype position, qsizetype count) {
    // Position 1 is QString's index 0; a position past the end gives an empty text.
    return text.mid(position - 1, count);
}

QString trimLeft(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString trimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

} // namespace TextPieces
