#pragma once

#include <QString>

// The message of a file that could not be written. Qt's file classes lose
// the system's reason ("Unknown error"), so a disk without room for what was
// to be written is told by the room left on it: "ディスクがいっぱいです".
namespace WriteError {

QString message(const QString& path, const QString& reason, qint64 bytesToWrite);

} // namespace WriteError
