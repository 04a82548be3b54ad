#include "base/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace FileNames {

QString resolve(const QString& path) {
    const QFileInfo info(local(path));
    if (info.exists() || info.isSymLink())
        return path;
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return path.left(path.size() - wanted.size()) + name;
    }
    return path;
}

QString local(const QString& path) {
    const QFileInfo info(path);
    if (info.isAbsolute() && !info.fileName().isEmpty() &&
        QDir::cleanPath(info.path()) == QDir::cleanPath(QDir::currentPath()))
        return info.fileName();
    return path;
}

} // namespace FileNames
