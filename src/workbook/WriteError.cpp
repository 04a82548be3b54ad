/*
 * Words a failed write as a full disk or as the caller's reason, by the room left on the volume.
 */
#include "workbook/WriteError.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace WriteError {

QString message(const QString& path, const QString& reason, qint64 bytesToWrite) {
    // The folder is asked, since the file itself may not exist yet.
    QStorageInfo disk(QFileInfo(path).absolutePath());
    disk.refresh();
    const bool full = disk.isValid() && disk.bytesAvailable() < bytesToWrite;
    return QStringLiteral("ファイル %1: %2")
        .arg(QDir::toNativeSeparators(path),
             full ? QStringLiteral("ディスクがいっぱいです。空きを作ってから書き出してください。")
                  : QStringLiteral("書き込めません (%1)").arg(reason));
}

} // namespace WriteError
