#include "import/DroppedFile.h"

#include "base/PostalFilePatterns.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

DroppedFile DroppedFile::of(const QList<QUrl>& urls) {
    const QString hint = QStringLiteral("郵便番号データのファイル (zip または CSV) を"
                                        "一つだけドロップしてください。");
    if (urls.size() != 1)
        return {{}, hint};
    const QUrl& url = urls.first();
    if (!url.isLocalFile())
        return {{}, QStringLiteral("このコンピューターにあるファイルではありません。") + hint};
    // A file URL may name the host it is on: only this one's files are read
    // here, never a path of another made to look like one of ours.
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0 &&
        host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return {{},
                QStringLiteral("「%1」は別のコンピューター (%2) にあるファイルです。")
                        .arg(url.fileName(), host) +
                    hint};
    QUrl local = url;
    local.setHost(QString());
    const QString path = QDir::cleanPath(local.toLocalFile());
    const QFileInfo info(path);
    if (info.isDir())
        return {{}, QStringLiteral("「%1」はフォルダーです。").arg(info.fileName()) + hint};
    if (!PostalFilePatterns::matches(info.fileName()))
        return {{},
                QStringLiteral("「%1」は zip でも CSV でもありません。").arg(info.fileName()) +
                    hint};
    // A file gone since the drop is the refresh's to report, by its name.
    return {path, {}};
}
