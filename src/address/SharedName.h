#pragma once

#include <QString>

// How much of a name (an office's, a building's) a text gives: the longest
// run of characters they share, when it is the whole name or at least four
// characters; else 0.
qsizetype sharedNameLength(const QString& name, const QString& text);

// A building's name without what any building's name may have: the words
// ビルディング, ビル and タワー, blanks and punctuation.
QString distinctBuildingName(QString name);

// A name or a text without the names of its town and city (the city's
// without its 市, 町 or 村), which many names hold: 池袋サンシャイン通り皮膚科
// is no part of a 池袋 corporation.
QString withoutPlaceNames(QString text, const QString& town, const QString& city);
