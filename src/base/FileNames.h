#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The bytes by which the system reaches the path's file: those of local(),
// or, where no file has that name but the directory holds one whose name is
// no UTF-8 and shows as it (see readableFiles), that file's bytes.
QByteArray systemName(const QString& path);

// The files of the directory that can be read, each by its name as a list
// shows it: a name whose bytes are no UTF-8 is read as code page 932, in which
// Japanese systems wrote names, and where that fails too each byte that
// neither reads is U+FFFD. systemName() reaches each file by its shown name.
QStringList readableFiles(const QString& directory);

} // namespace FileNames
