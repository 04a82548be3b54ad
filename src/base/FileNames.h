#pragma once

#include <QString>

// File names in the working directory match regardless of letter case, as
// they do on Windows (NTFS and FAT ignore case), where the stored files and
// the names their users know come from: zanfirel.mdb is Zanfirel.mdb.
namespace FileNames {

// The path of the existing file whose name matches the last part of the given
// path regardless of case (the exact spelling wins); the path itself when no
// such file exists.
QString resolve(const QString& path);

// The path by which the system reaches the file: a file of the working
// directory by its name alone, any other path as it is. The text of the
// working directory may not give the directory back: a name that is no valid
// UTF-8 reads with replacement characters, and a long one passes limits of
// the engine.
QString local(const QString& path);

} // namespace FileNames
