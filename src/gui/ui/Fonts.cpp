/*
 * Builds the program's fonts from Windows names by way of Qt's substitution table.
 * installSubstitutes has to run before the first family lookup, because each family is looked up
 * once and then kept for the rest of the run.
 */
#include "gui/ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

namespace {

QString installedFamily(const QString& windowsName) {
    const QStringList installed = QFontDatabase::families();
    // The table's order is the preference: with only "Noto Sans Mono CJK JP" installed,
    // "IPAGothic" is passed over and Noto is returned.
    for (const QString& family : QFont::substitutes(windowsName))
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    return windowsName;
}

} // namespace

void installSubstitutes() {
    QFont::insertSubstitutions(terminal, QStringList() << QStringLiteral("IPAGothic")
                                                       << QStringLiteral("Noto Sans Mono CJK JP"));
    QFont::insertSubstitutions(msPGothic, QStringList() << QStringLiteral("IPAPGothic")
                                                        << QStringLiteral("Noto Sans CJK JP"));
}

QString terminalFamily() {
    // Needs the application object as well, since the lookup queries the font database.
    static const QString family = installedFamily(terminal);
    return family;
}

QString msPGothicFamily() {
    static const QString family = installedFamily(msPGothic);
    return family;
}

QFont terminalFont(qreal pointSize) {
    QFont font(terminalFamily());
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Hinting rounds each advance to whole pixels, which would make a half-width
    // character 7 pixels and a full-width one 13 at 9.75 pt.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont msPGothicFont(qreal pointSize) {
    QFont font(msPGothicFamily());
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace Fonts
