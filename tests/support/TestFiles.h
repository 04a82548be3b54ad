#pragma once

#include <QByteArray>
#include <QString>

// Files that tests write and read back, byte for byte.
namespace TestFiles {

// Writes the bytes to the file, replacing it; throws when it cannot.
void write(const QString& path, const QByteArray& bytes);
// The bytes of the file, or "(unreadable)" when there is no file to read, so
// that a missing file differs from an empty one.
QByteArray read(const QString& path);

} // namespace TestFiles
