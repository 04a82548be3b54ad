#pragma once

#include <QString>

// How the program names files in its working directory. The directory is read
// anew at every use, since it is never cached anywhere in the program.
namespace PathRule {

// The process's current working directory, with the platform's separators.
QString workingDirectory();

// The file name follows directly when the directory text already ends in a
// separator (as at the root), otherwise a separator is put in between.
QString testedJoin(const QString& directory, const QString& fileName);

// A separator and the file name always follow the directory text.
QString unconditionalJoin(const QString& directory, const QString& fileName);

// A file of the current working directory by the tested join.
QString testedPath(const QString& fileName);
// A file of the current working directory by the unconditional join.
QString unconditionalPath(const QString& fileName);

} // namespace PathRule
