/*
 * Tests the drop step by step and returns at the first failure, so just one of path and refusal is
 * filled.
 */
#include "import/DroppedFile.h"

#include "base/PostalFilePatterns.h"

#include <QDir>
#include <QFileInfo>

DroppedFile DroppedFile::of(const QList<QUrl>& urls) {
    const QString hint = QStringLiteral("郵便番号データのファイル (zip または CSV) を"
                                        "一つだけドロップしてください。");
    if (urls.size() != 1)
        return {{}, hint};
    const QUrl& url = urls.first();
    if (!url.isLocalFile())
        return {{}, QStringLiteral("このコンピューターにあるファイルではありません。") + hint};
    // Cleaning drops a trailing slash, without which fileName() would be empty and the folder
    // message would name nothing.
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QFileInfo info(path);
    // Tested before the name pattern, so a folder called like a zip file is refused as a folder.
    if (info.isDir())
        return {{}, QStringLiteral("「%1」はフォルダーです。").arg(info.fileName()) + hint};
    if (!PostalFilePatterns::matches(info.fileName()))
        return {{},
                QStringLiteral("「%1」は zip でも CSV でもありません。").arg(info.fileName()) +
                    hint};
    // A file gone since the drop is the refresh's to report, by its name.
    return {path, {}};
}
