#pragma once

#include <QString>

// File names in the working directory match regardless of letter case, as on
// the desktop the program was made for.
namespace FileNames {

// The path of the existing file whose name matches the last part of the given
// path regardless of case (the exact spelling wins); the path itself when no
// such file exists.
QString resolve(const QString& path);

} // namespace FileNames
