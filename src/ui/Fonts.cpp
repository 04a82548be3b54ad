#include "ui/Fonts.h"

#include <QStringList>

namespace Fonts {

void installSubstitutes() {
    QFont::insertSubstitutions(terminal, QStringList() << QStringLiteral("IPAGothic")
                                                       << QStringLiteral("Noto Sans Mono CJK JP"));
    QFont::insertSubstitutions(msPGothic, QStringList() << QStringLiteral("IPAPGothic")
                                                        << QStringLiteral("Noto Sans CJK JP"));
}

QFont terminalFont(qreal pointSize) {
    QFont font(terminal);
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Hinting rounds each advance to whole pixels, which would make a half-width
    // character 7 pixels and a full-width one 13 at 9.75 pt.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont msPGothicFont(qreal pointSize) {
    QFont font(msPGothic);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace Fonts
