#pragma once

#include <QString>

// How much of a name (an office's, a building's) a text gives: the longest
// run of characters they share, when it is the whole name or at least four
// characters; else 0.
qsizetype sharedNameLength(const QString& name, const QString& text);
