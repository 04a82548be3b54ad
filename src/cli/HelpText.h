#pragma once

#include <QString>

// The command's help, in Japanese or in English.
namespace HelpText {

// Japanese when the locale of messages is Japanese: the first of LC_ALL,
// LC_MESSAGES and LANG that is set (in that order, as the C library tells
// the locale of messages) starts with "ja".
bool prefersJapanese(const QString& lcAll, const QString& lcMessages, const QString& lang);

QString help(bool japanese);

} // namespace HelpText
