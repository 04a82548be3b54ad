#pragma once

#include <QString>
#include <QStringList>

// The files a refresh reads, by their names: CSV files and the zip archives
// they are downloaded in, whatever the letter case of the name.
namespace PostalFilePatterns {

// "*.csv" and "*.zip", for a matcher that ignores letter case.
QStringList patterns();
bool matches(const QString& fileName);
// The same patterns spelt for a matcher that heeds letter case, as the
// desktop's file dialogs may: "*.[cC][sS][vV]".
QStringList anyCase();

} // namespace PostalFilePatterns
