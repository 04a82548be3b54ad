/*
 * Replaces characters that a reader could not see, told by their Unicode category, with their code
 * points.
 */
#include "base/InvisibleCharacters.h"

#include <QChar>
#include <QList>

QString codePointName(char32_t c) {
    // Padded to at least four digits, never cut: a tab gives U+0009, 0xE0001 gives U+E0001.
    return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

namespace {

bool showsNothing(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString shownVisibly(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    // Goes by code points, not UTF-16 units, so that a surrogate pair is judged and named as one
    // character.
    for (const char32_t c : text.toUcs4()) {
        if (showsNothing(c))
            shown += u'<' + codePointName(c) + u'>';
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}
