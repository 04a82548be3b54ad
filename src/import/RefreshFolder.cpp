#include "import/RefreshFolder.h"

#include "base/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace RefreshFolder {

namespace {

const QString key = QStringLiteral("Refresh/folder");

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString start() {
    const QString remembered = UserSettings().value(key).toString();
    if (isFolder(remembered))
        return remembered;
    // Without a download directory of its own the user gets ~/Downloads from
    // Qt, which may not be there.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (isFolder(downloads))
        return downloads;
    return QDir::homePath();
}

void remember(const QString& chosenFile) {
    UserSettings().setValue(key, QFileInfo(chosenFile).absolutePath());
}

} // namespace RefreshFolder
